// Every picture of the program loads through the program's own loaders with the expected header,
// depth, size, mask greys and keyed background.
#include "tests/support/Gtest.h"

#include "base/GdiObjects.h"
#include "bitmaps/DibSurface.h"
#include "bitmaps/DibView.h"
#include "bitmaps/ResourceBitmap.h"
#include "res/resource.h"

#include <cstring>

namespace {

HINSTANCE Module()
{
    return GetModuleHandleA(nullptr);
}

// The stored header and colour table of a bitmap resource.
const BITMAPINFOHEADER* StoredHeader(WORD id)
{
    // Returns null when the resource cannot be found or loaded. A bitmap resource has no file
    // header, so the locked data starts directly with the BITMAPINFOHEADER and its colour table.
    HRSRC found = FindResourceA(Module(), MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_BITMAP));
    HGLOBAL loaded = found ? LoadResource(Module(), found) : nullptr;
    return loaded ? static_cast<const BITMAPINFOHEADER*>(LockResource(loaded)) : nullptr;
}

// Checks the raw resource, not a loaded bitmap. 40 is the size of a BITMAPINFOHEADER, and BI_RGB
// means uncompressed. The height is compared as an absolute value because a negative height only
// marks a top-down layout. The header must also have a non-empty colour table.
void ExpectStored(WORD id, int bits, int width, int height)
{
    const BITMAPINFOHEADER* header = StoredHeader(id);
    // A fatal assertion in a helper returns only from the helper. The calling test then goes on
    // with its later checks.
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(40u, header->biSize);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), header->biCompression);
    EXPECT_EQ(bits, header->biBitCount);
    EXPECT_EQ(width, header->biWidth);
    EXPECT_EQ(height, std::abs(header->biHeight));
    EXPECT_GT(GetDibColorCount(*header), 0);
}

// Pixel bytes are stored blue, green, red and then alpha, and are repacked as a COLORREF. Alpha
// goes in the top byte only for 4-byte pixels, so a 24-bit grey pixel of bytes C0 C0 C0 compares
// equal to RGB(192, 192, 192).
uint32_t Pixel(const DibView& view, int x, int y)
{
    const uint8_t* p = view.Pixel(x, y);
    return (view.bytesPerPixel == 4 ? uint32_t{p[3]} << 24 : 0) | RGB(p[2], p[1], p[0]);
}

TEST(ProgramArt, ViewButtonsKeyTheirLightGreyBackground)
{
    // Read from the current system colours, so the expectation follows whatever theme the test
    // machine uses.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (WORD id : {IDB_VIEW_DETAILS, IDB_VIEW_LARGEICONS, IDB_VIEW_LIST, IDB_VIEW_SMALLICONS}) {
        SCOPED_TRACE(id);
        ExpectStored(id, 4, 20, 17);
        // The same 4-bit resource is loaded twice at 24 bits, once untouched and once with
        // system-colour recolouring, so the two views can be compared pixel for pixel.
        UniqueBitmap stored(LoadBitmapResource(Module(), id, 24, RecolorNone));
        UniqueBitmap shown(LoadBitmapResource(Module(), id, 24, RecolorSysColors));
        DibView a, b;
        ASSERT_TRUE(ReadDibView(stored.get(), a));
        ASSERT_TRUE(ReadDibView(shown.get(), b));
        int background = 0, picture = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool grey = Pixel(a, x, y) == RGB(192, 192, 192);
                background += grey;
                picture += !grey;
                // Exactly the stored light grey turns into the face colour the keyed blit skips.
                EXPECT_EQ(grey, Pixel(b, x, y) == face) << x << "," << y;
            }
        // The bottom-right corner, at the last column and row of 20 by 17, must be background.
        EXPECT_EQ(RGB(192, 192, 192), Pixel(a, 19, 16));
        // Of the 340 pixels, more than 30 must be picture and more than 100 background.
        EXPECT_GT(picture, 30);
        EXPECT_GT(background, 100);
    }
}

TEST(ProgramArt, CommandStripsHaveGreyMasksAndAHotPicture)
{
    for (WORD id : {IDB_CMD_HELP, IDB_CMD_ABOUT, IDB_CMD_EXIT, IDB_CMD_SAVE, IDB_CMD_LOAD, IDB_CMD_RESET,
                    IDB_CMD_GIFSETTINGS}) {
        SCOPED_TRACE(id);
        ExpectStored(id, 8, 56, 56);
        const BITMAPINFOHEADER* header = StoredHeader(id);
        ASSERT_NE(nullptr, header);
        // The colour table sits right after the 40-byte header.
        const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(header) + 40);
        // The indices follow the table. A row of 56 one-byte indices is already a multiple of 4
        // bytes, so there is no row padding and y * 56 + x addresses each pixel. The counts do not
        // depend on whether the rows run bottom-up.
        const uint8_t* bits = reinterpret_cast<const uint8_t*>(table + GetDibColorCount(*header));
        int transparent = 0, opaque = 0;
        for (int y = 0; y < 56; ++y)
            for (int x = 28; x < 56; ++x) {
                const RGBQUAD& entry = table[bits[y * 56 + x]];
                ASSERT_TRUE(entry.rgbRed == entry.rgbGreen && entry.rgbGreen == entry.rgbBlue) << x << "," << y;
                transparent += entry.rgbBlue == 0;
                opaque += entry.rgbBlue == 255;
            }
        EXPECT_GT(transparent, 200);
        EXPECT_GT(opaque, 500);

        // After masking the strip keeps only 28 columns and becomes 32-bit with alpha, as the next
        // checks require.
        UniqueBitmap strip(LoadMaskedBitmap(Module(), id, RecolorTint));
        DibView view;
        ASSERT_TRUE(ReadDibView(strip.get(), view));
        EXPECT_EQ(32, view.bitsPerPixel);
        EXPECT_EQ(28, view.width);
        EXPECT_EQ(56, view.height);
        EXPECT_EQ(0u, Pixel(view, 0, 0) >> 24);
        int differ = 0, solidCold = 0, solidHot = 0;
        // The upper 28 by 28 square is taken as the cold picture and the one 28 rows below as the
        // hot picture. Each square has 784 pixels.
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 28; ++x) {
                differ += Pixel(view, x, y) != Pixel(view, x, y + 28);
                solidCold += (Pixel(view, x, y) >> 24) == 255;
                solidHot += (Pixel(view, x, y + 28) >> 24) == 255;
            }
        EXPECT_GT(solidCold, 250);
        EXPECT_GT(solidHot, 250);
        EXPECT_GT(differ, 100); // the hot picture is not the cold one
    }
}

TEST(ProgramArt, AboutPicture)
{
    ExpectStored(IDB_ABOUT, 8, 280, 64);
    UniqueBitmap about(LoadBitmapResource(Module(), IDB_ABOUT, 24, RecolorNone));
    const SIZE size = GetBitmapSize(about.get());
    EXPECT_EQ(280, size.cx);
    EXPECT_EQ(64, size.cy);
}

TEST(ProgramArt, IconInThreeDepthsAndTwoSizes)
{
    HRSRC found = FindResourceA(Module(), MAKEINTRESOURCEA(IDI_OMBRIX), reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
    ASSERT_NE(nullptr, found);
#pragma pack(push, 2)
    struct GroupEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
#pragma pack(pop)
    const auto* group = static_cast<const WORD*>(LockResource(LoadResource(Module(), found)));
    // The group starts with three WORDs: reserved, type and count. The third one, the count, must
    // be 6.
    ASSERT_EQ(6, group[2]);
    const auto* entries = reinterpret_cast<const GroupEntry*>(group + 3);
    int seen = 0;
    for (int i = 0; i < 6; ++i) {
        const int size = entries[i].width;
        const int bitCount = entries[i].bitCount;
        EXPECT_TRUE(size == 16 || size == 32) << size;
        EXPECT_TRUE(bitCount == 4 || bitCount == 8 || bitCount == 32) << bitCount;
        // Each size and depth pair sets its own bit, numbered (size is 32) * 3 + depth index. For
        // example, 32 pixels at 8 bits gives 3 + 1 = 4, which is bit 0x10. 0x3F needs all six
        // pairs, so a duplicate pair leaves some bit unset.
        seen |= 1 << ((size == 32) * 3 + (bitCount == 4 ? 0 : bitCount == 8 ? 1 : 2));
    }
    EXPECT_EQ(0x3F, seen);
    for (int size : {16, 32}) {
        SCOPED_TRACE(size);
        HICON icon = static_cast<HICON>(LoadImageA(Module(), MAKEINTRESOURCEA(IDI_OMBRIX), IMAGE_ICON, size, size, 0));
        ASSERT_NE(nullptr, icon);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        // GetIconInfo creates new mask and colour bitmaps that the caller must delete, so both are
        // handed to UniqueBitmap.
        UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
        BITMAP bm = {};
        GetObjectA(colour.get(), sizeof(bm), &bm);
        EXPECT_EQ(size, bm.bmWidth);
        // The icon came from LoadImageA without LR_SHARED, so it is destroyed here.
        DestroyIcon(icon);
    }
}

TEST(ProgramArt, HandCursorPointsWithItsFingerTip)
{
    HCURSOR hand = LoadCursorA(Module(), MAKEINTRESOURCEA(IDCUR_HAND));
    ASSERT_NE(nullptr, hand);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(hand, &info));
    UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
    // A false fIcon means the resource loaded as a cursor. Its hotspot must sit at (6, 1).
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(6u, info.xHotspot);
    EXPECT_EQ(1u, info.yHotspot);
}

} // namespace
