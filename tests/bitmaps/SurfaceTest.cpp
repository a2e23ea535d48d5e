/*
 * Tests of the surface helpers: creating top-down 24- and 32-bit DIBs, turning colours into pixel
 * bytes, counting palette colours, size and rectangle queries, grayscale conversion and merging an
 * alpha mask. Each test builds small surfaces with the fixture helpers, runs one operation and
 * reads the pixels back as 0xAARRGGBB through PixelAt. Each operation that takes a bitmap is also
 * given an 8-bit DIB, a device-dependent bitmap, a null handle or a mismatched mask, and must
 * return null.
 */
#include "tests/bitmaps/SurfaceFixture.h"

#include "bitmaps/DibConvert.h"

#include <cstring>

using namespace bmtest;

namespace {

TEST(Surface, NewSurfacesAreTopDownAndAllZero)
{
    for (int bits : {24, 32}) {
        UniqueBitmap surface(bits == 24 ? CreateDib24(nullptr, 5, 3) : CreateDib32(nullptr, 5, 3));
        ASSERT_TRUE(surface);
        DIBSECTION section = {};
        ASSERT_EQ(static_cast<int>(sizeof(section)), GetObjectA(surface.get(), sizeof(section), &section));
        EXPECT_EQ(bits, section.dsBm.bmBitsPixel);
        EXPECT_EQ(5, section.dsBm.bmWidth);
        EXPECT_EQ(3, section.dsBm.bmHeight);
        EXPECT_EQ(BI_RGB, section.dsBmih.biCompression);
        const DibView view = ViewOf(surface.get());
        // Rows are padded to a multiple of four bytes: 5 pixels of 3 bytes is 15, rounded up to
        // 16, while 5 pixels of 4 bytes is already 20.
        EXPECT_EQ(bits == 24 ? 16 : 20, view.stride);
        // The loop runs over stride times height, so the row padding must be zero as well.
        for (int i = 0; i < view.stride * view.height; ++i)
            ASSERT_EQ(0, view.bits[i]);
    }
    // A zero or negative side gives no surface at all.
    EXPECT_EQ(nullptr, CreateDib24(nullptr, 0, 3));
    EXPECT_EQ(nullptr, CreateDib32(nullptr, 3, -1));
}

TEST(Surface, ColourBytes)
{
    // Memory order blue, green, red, alpha: 3, 2, 1, 255.
    const uint32_t pixel = ColorRefToPixel32(RGB(1, 2, 3));
    uint8_t bytes[4];
    memcpy(bytes, &pixel, 4);
    // The 32-bit value keeps alpha 255 in the top byte, then red 1, green 2, blue 3, so on this
    // little-endian platform the first byte in memory is blue.
    EXPECT_EQ(0xFF010203u, pixel);
    EXPECT_EQ(3, bytes[0]);
    EXPECT_EQ(255, bytes[3]);
    const BgrPixel bgr = ColorRefToBgr(RGB(1, 2, 3));
    EXPECT_EQ(3, bgr.blue);
    EXPECT_EQ(2, bgr.green);
    EXPECT_EQ(1, bgr.red);
}

TEST(Surface, ColourCount)
{
    const struct {
        WORD bits;
        DWORD used;
        int count;
    } cases[] = {{1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {16, 0, 0}, {24, 0, 0}, {32, 0, 0}, {8, 7, 7}, {24, 3, 3}};
    for (const auto& c : cases) {
        BITMAPINFOHEADER header = {};
        header.biBitCount = c.bits;
        header.biClrUsed = c.used;
        EXPECT_EQ(c.count, GetDibColorCount(header)) << c.bits << "/" << c.used;
    }
}

TEST(Surface, SizeAndRectangle)
{
    EXPECT_EQ(0, GetBitmapSize(nullptr).cx);
    EXPECT_EQ(0, GetBitmapSize(nullptr).cy);
    RECT r = {1, 2, 3, 4};
    GetBitmapRect(nullptr, &r);
    // A null bitmap gives a zero size and an empty rectangle at the origin.
    EXPECT_TRUE(IsRectEmpty(&r) && r.left == 0 && r.top == 0);

    UniqueBitmap one = MakeSurface(24, 1, 1);
    r = {1, 2, 3, 4};
    GetBitmapRect(one.get(), &r);
    // The rectangle is inclusive, so a 1x1 surface gives right 0 and bottom 0; the 7x5 bitmap
    // below gives 6 and 4.
    EXPECT_EQ(0, r.left + r.top + r.right + r.bottom);

    UniqueBitmap device = MakeDeviceBitmap(7, 5);
    GetBitmapRect(device.get(), &r);
    EXPECT_EQ(6, r.right);
    EXPECT_EQ(4, r.bottom);
    EXPECT_EQ(7, GetBitmapSize(device.get()).cx);
}

TEST(Surface, GrayscaleWeights)
{
    const struct {
        uint32_t rgb;
        uint32_t grey;
    } cases[] = {{0xFFFFFF, 255}, {0x000000, 0}, {0xFF0000, 76}, {0x00FF00, 149}, {0x0000FF, 30}, {0x010101, 1}};
    for (int bits : {24, 32}) {
        UniqueBitmap source = MakeSurface(bits, 7, 1);
        for (int i = 0; i < 6; ++i)
            PutPixel(source.get(), i, 0, cases[i].rgb | static_cast<uint32_t>(i * 40) << 24);
        UniqueBitmap grey(CreateGrayscaleDib(source.get()));
        ASSERT_TRUE(grey);
        EXPECT_EQ(bits, ViewOf(grey.get()).bitsPerPixel);
        for (int i = 0; i < 6; ++i) {
            const uint32_t g = cases[i].grey;
            // Only a 32-bit grey surface carries the source alpha through.
            const uint32_t alpha = bits == 32 ? static_cast<uint32_t>(i * 40) << 24 : 0;
            EXPECT_EQ(alpha | g << 16 | g << 8 | g, PixelAt(grey.get(), i, 0)) << bits << " bits, case " << i;
        }
    }
    UniqueBitmap eight = MakeEightBitDib(5, 3);
    UniqueBitmap device = MakeDeviceBitmap(5, 3);
    EXPECT_EQ(nullptr, CreateGrayscaleDib(eight.get()));
    EXPECT_EQ(nullptr, CreateGrayscaleDib(device.get()));
    EXPECT_EQ(nullptr, CreateGrayscaleDib(nullptr));
}

TEST(Surface, MergeAlphaMask)
{
    UniqueBitmap color = MakeSurface(32, 5, 2);
    // A mask filled with 0 gives alpha 0 wherever no pixel is put.
    UniqueBitmap mask = MakeSurface(24, 5, 2, 0);
    PutPixel(color.get(), 1, 1, 0x11223344);
    PutPixel(mask.get(), 1, 1, 0x0000C8); // only the blue byte counts
    // Green and red are full here but blue is 0, so this pixel's alpha is 0.
    PutPixel(mask.get(), 2, 1, 0xFFFF00);
    UniqueBitmap merged(MergeAlphaMask(color.get(), mask.get()));
    ASSERT_TRUE(merged);
    EXPECT_EQ(0xC8223344u, PixelAt(merged.get(), 1, 1)); // the colour's own alpha is dropped
    // The colour keeps its sentinel bytes, and the sentinel alpha 0xA5 is replaced by the mask's
    // blue byte, which is 0.
    EXPECT_EQ(0x00A5A5A5u, PixelAt(merged.get(), 2, 1));
    EXPECT_EQ(0x00A5A5A5u, PixelAt(merged.get(), 4, 0));

    UniqueBitmap color24 = MakeSurface(24, 5, 2);
    UniqueBitmap merged24(MergeAlphaMask(color24.get(), mask.get()));
    // A 24-bit colour is accepted, and the result holds alpha 0xC8, so the merged surface has 32
    // bits.
    EXPECT_EQ(0xC8A5A5A5u, PixelAt(merged24.get(), 1, 1));

    UniqueBitmap wider = MakeSurface(24, 6, 2);
    UniqueBitmap taller = MakeSurface(24, 5, 3);
    UniqueBitmap mask32 = MakeSurface(32, 5, 2);
    UniqueBitmap eight = MakeEightBitDib(5, 2);
    // The mask must match the colour in width and height and be 24-bit, and the colour must be a
    // readable 24- or 32-bit surface.
    EXPECT_EQ(nullptr, MergeAlphaMask(color.get(), wider.get()));
    EXPECT_EQ(nullptr, MergeAlphaMask(color.get(), taller.get()));
    EXPECT_EQ(nullptr, MergeAlphaMask(color.get(), mask32.get()));
    EXPECT_EQ(nullptr, MergeAlphaMask(eight.get(), mask.get()));
    EXPECT_EQ(nullptr, MergeAlphaMask(nullptr, mask.get()));
}

} // namespace
