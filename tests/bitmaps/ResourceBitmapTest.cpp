/*
 * Tests loading bitmap resources from the test executable and recolouring colour tables.
 * RecolorColorTable is first checked on a fixed eight-entry table under each BitmapRecolor mode,
 * with scheme functions passed where GetSysColor goes. The load tests recolour the same table
 * themselves and compare it with the pixels LoadBitmapResource produces. Further checks cover
 * direct-colour and top-down resources, requested depths, resources that must be refused,
 * IsLoadablePackedDib on a hand-built packed DIB, and LoadMaskedBitmap's 32-bit alpha result.
 */
#include "tests/bitmaps/SurfaceFixture.h"

#include "bitmaps/ColorSpace.h"
#include "bitmaps/ResourceBitmap.h"
#include "tests/res/bitmaps.h"

using namespace bmtest;

namespace {

// Gives distinct colours for the four button entries, so each replaced table entry shows which
// entry it came from.
DWORD WINAPI ColouredScheme(int index)
{
    switch (index) {
    case COLOR_BTNTEXT: return RGB(1, 2, 3);
    case COLOR_BTNSHADOW: return RGB(4, 5, 6);
    case COLOR_BTNFACE: return RGB(7, 8, 9);
    case COLOR_BTNHIGHLIGHT: return RGB(200, 100, 50);
    default: return RGB(99, 99, 99);
    }
}

// Gives back the colours the table already holds, so RecolorSysColors changes nothing, and the
// highlight is white.
DWORD WINAPI ClassicScheme(int index)
{
    switch (index) {
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_BTNFACE: return RGB(192, 192, 192);
    default: return RGB(255, 255, 255);
    }
}

// Repacks a COLORREF as 0xRRGGBB, the order PixelAt reads.
uint32_t Rgb(COLORREF c)
{
    return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
}

// Expected tint of a grey level: the highlight's hue and saturation with lightness grey * 257, so
// 192 gives 49344.
uint32_t Tinted(int grey, DWORD(WINAPI* scheme)(int))
{
    WORD h, l, s;
    RgbToHls(scheme(COLOR_BTNHIGHLIGHT), h, l, s);
    return Rgb(HlsToRgb(h, static_cast<WORD>(grey * 257), s));
}

// The entries of recolor4.bmp: red, green, blue, reserved.
const RGBQUAD kTable[8] = {{0, 0, 0, 0},       {128, 128, 128, 0}, {192, 192, 192, 0}, {255, 255, 255, 0},
                           {192, 192, 192, 1}, {100, 100, 100, 7}, {60, 30, 200, 0},   {30, 20, 10, 0}};

// An entry's stored colour as 0xRRGGBB.
uint32_t Stored(int i)
{
    return uint32_t{kTable[i].rgbRed} << 16 | kTable[i].rgbGreen << 8 | kTable[i].rgbBlue;
}

TEST(ResourceBitmap, RecolorTable)
{
    RGBQUAD table[8];
    memcpy(table, kTable, sizeof(table));
    // Black, the 128 grey, the 192 grey and white become the text, shadow, face and highlight
    // colours. Entry 4 holds the face grey with reserved byte 1 and stays unchanged, as do the
    // rest.
    RecolorColorTable(table, 8, RecolorSysColors, ColouredScheme);
    const RGBQUAD sys[8] = {{3, 2, 1, 0}, {6, 5, 4, 0}, {9, 8, 7, 0}, {50, 100, 200, 0},
                            kTable[4],    kTable[5],    kTable[6],    kTable[7]};
    EXPECT_EQ(0, memcmp(sys, table, sizeof(table)));

    memcpy(table, kTable, sizeof(table));
    RecolorColorTable(table, 8, RecolorSysColors, ClassicScheme);
    EXPECT_EQ(0, memcmp(kTable, table, sizeof(table)));

    // Greys with any reserved byte are tinted and get a reserved byte of 0; colours stay.
    memcpy(table, kTable, sizeof(table));
    // Entries 0 to 5 are greys and are tinted whatever their reserved byte; entries 6 and 7 are
    // colours.
    RecolorColorTable(table, 8, RecolorTint, ColouredScheme);
    const int greys[6] = {0, 128, 192, 255, 192, 100};
    for (int i = 0; i < 6; ++i) {
        const uint32_t t = Tinted(greys[i], ColouredScheme);
        EXPECT_EQ(t, uint32_t{table[i].rgbRed} << 16 | table[i].rgbGreen << 8 | table[i].rgbBlue) << i;
        EXPECT_EQ(0, table[i].rgbReserved) << i;
    }
    // The coloured highlight really moves grey 192, so the equalities above are not met trivially.
    EXPECT_NE(0xC0C0C0u, Tinted(192, ColouredScheme));
    EXPECT_EQ(0, memcmp(kTable + 6, table + 6, 2 * sizeof(RGBQUAD)));

    // A white highlight leaves every grey as it is (apart from the reserved byte).
    memcpy(table, kTable, sizeof(table));
    // A white highlight has saturation 0, so tinting gives each grey back. Only colour bytes are
    // compared, since the reserved byte is reset.
    RecolorColorTable(table, 8, RecolorTint, ClassicScheme);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Stored(i), uint32_t{table[i].rgbRed} << 16 | table[i].rgbGreen << 8 | table[i].rgbBlue) << i;

    memcpy(table, kTable, sizeof(table));
    RecolorColorTable(table, 8, RecolorNone, ColouredScheme);
    EXPECT_EQ(0, memcmp(kTable, table, sizeof(table)));
}

HINSTANCE Self()
{
    // The test executable's own module, from which the IDB_TEST resources load.
    return GetModuleHandleA(nullptr);
}

TEST(ResourceBitmap, LoadsUprightInEachMode)
{
    const struct {
        BitmapRecolor mode;
        DWORD(WINAPI* scheme)(int);
    } modes[] = {{RecolorNone, GetSysColor}, {RecolorSysColors, GetSysColor}, {RecolorSysColors, ColouredScheme},
                 {RecolorTint, GetSysColor}, {RecolorTint, ColouredScheme}};
    for (const auto& m : modes) {
        SCOPED_TRACE(testing::Message() << "mode " << m.mode << (m.scheme == GetSysColor ? " system" : " coloured"));
        // Loads the 8 x 2 resource at 24 bits, recolouring with this mode and scheme.
        UniqueBitmap surface(LoadBitmapResource(Self(), IDB_TEST_RECOLOR4, 24, m.mode, m.scheme));
        ASSERT_TRUE(surface);
        EXPECT_EQ(24, ViewOf(surface.get()).bitsPerPixel);
        ExpectSize(surface.get(), 8, 2);
        RGBQUAD table[8];
        memcpy(table, kTable, sizeof(table));
        // The expected colours come from recolouring the same table, so each pixel must equal its
        // entry after the mode.
        RecolorColorTable(table, 8, m.mode, m.scheme);
        for (int x = 0; x < 8; ++x) {
            // The top row holds the entries in order, the bottom row in reverse.
            const RGBQUAD& top = table[x];
            const RGBQUAD& bottom = table[7 - x];
            EXPECT_EQ(uint32_t{top.rgbRed} << 16 | top.rgbGreen << 8 | top.rgbBlue, PixelAt(surface.get(), x, 0)) << x;
            EXPECT_EQ(uint32_t{bottom.rgbRed} << 16 | bottom.rgbGreen << 8 | bottom.rgbBlue,
                      PixelAt(surface.get(), x, 1))
                << x;
        }
    }
    // The system colours themselves reach the picture.
    UniqueBitmap sys(LoadBitmapResource(Self(), IDB_TEST_RECOLOR4, 24, RecolorSysColors));
    // With no scheme argument the system colours are used. Entry 4's reserved byte keeps it the
    // plain 192 grey.
    EXPECT_EQ(Rgb(GetSysColor(COLOR_BTNFACE)), PixelAt(sys.get(), 2, 0));
    EXPECT_EQ(Rgb(GetSysColor(COLOR_BTNSHADOW)), PixelAt(sys.get(), 1, 0));
    EXPECT_EQ(0xC0C0C0u, PixelAt(sys.get(), 4, 0));
}

TEST(ResourceBitmap, DirectColourAndTopDownResources)
{
    for (BitmapRecolor mode : {RecolorNone, RecolorSysColors, RecolorTint}) {
        // This resource keeps its greys 0xC0C0C0 and 0x808080 in every mode and with the coloured
        // scheme.
        UniqueBitmap surface(LoadBitmapResource(Self(), IDB_TEST_DIRECT24, 24, mode, ColouredScheme));
        ASSERT_TRUE(surface);
        EXPECT_EQ(0xC0C0C0u, PixelAt(surface.get(), 0, 0));
        EXPECT_EQ(0x0A141Eu, PixelAt(surface.get(), 2, 0));
        EXPECT_EQ(0x808080u, PixelAt(surface.get(), 1, 1));
        EXPECT_EQ(0x010203u, PixelAt(surface.get(), 2, 1));
    }
    // The first stored row of a top-down resource must read back at y 0.
    UniqueBitmap topDown(LoadBitmapResource(Self(), IDB_TEST_TOPDOWN8, 24, RecolorNone));
    ASSERT_TRUE(topDown);
    EXPECT_EQ(0xFF0000u, PixelAt(topDown.get(), 0, 0));
    EXPECT_EQ(0x0000FFu, PixelAt(topDown.get(), 1, 0));
    EXPECT_EQ(0x0000FFu, PixelAt(topDown.get(), 0, 1));

    // Depth 32 is honoured, and depth 0 keeps the resource's own 24 bits.
    UniqueBitmap deep(LoadBitmapResource(Self(), IDB_TEST_RECOLOR4, 32, RecolorNone));
    EXPECT_EQ(32, ViewOf(deep.get()).bitsPerPixel);
    UniqueBitmap own(LoadBitmapResource(Self(), IDB_TEST_DIRECT24, 0, RecolorNone));
    EXPECT_EQ(24, ViewOf(own.get()).bitsPerPixel);
    // Its own depth would need a colour table a surface does not have.
    EXPECT_EQ(nullptr, LoadBitmapResource(Self(), IDB_TEST_RECOLOR4, 0, RecolorNone));
}

TEST(ResourceBitmap, RefusesWhatItCannotReadSafely)
{
    // Each of these ids must make both loaders return null in every mode.
    const WORD refused[] = {IDB_TEST_V4HEADER, IDB_TEST_RLE8,      IDB_TEST_HUGECOUNT,
                            IDB_TEST_DEEPCOUNT, IDB_TEST_TRUNCATED, 999};
    for (WORD id : refused)
        for (BitmapRecolor mode : {RecolorNone, RecolorSysColors, RecolorTint}) {
            EXPECT_EQ(nullptr, LoadBitmapResource(Self(), id, 24, mode)) << id << " mode " << mode;
            EXPECT_EQ(nullptr, LoadMaskedBitmap(Self(), id, mode)) << id << " mode " << mode;
        }
}

TEST(ResourceBitmap, PackedDibChecks)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
        uint8_t rows[8];
    } dib = {};
    // A top-down 3 x 2 8-bit DIB with two colours: rows of 3 bytes are padded to 4, so 8 pixel
    // bytes follow the 40-byte header and 8 bytes of colours.
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = 3;
    dib.header.biHeight = -2;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 8;
    dib.header.biClrUsed = 2;
    int count = -1;
    // On success count receives the number of colour table entries.
    EXPECT_TRUE(IsLoadablePackedDib(&dib, sizeof(dib), &count));
    EXPECT_EQ(2, count);
    EXPECT_FALSE(IsLoadablePackedDib(&dib, sizeof(dib) - 1, &count)); // last row cut by one byte
    // 39 bytes cannot hold the 40-byte header.
    EXPECT_FALSE(IsLoadablePackedDib(&dib, 39, &count));
    dib.header.biClrUsed = 0x80000000u; // would wrap a 32-bit size
    // Four bytes per entry times 0x80000000 is 0x200000000, which wraps to 0 in 32 bits, so the
    // size check must still refuse it.
    EXPECT_FALSE(IsLoadablePackedDib(&dib, sizeof(dib), &count));
    dib.header.biClrUsed = 2;
    dib.header.biHeight = 0;
    // A height of zero is refused.
    EXPECT_FALSE(IsLoadablePackedDib(&dib, sizeof(dib), &count));
}

TEST(ResourceBitmap, MaskedResourceBecomesAlphaSurface)
{
    for (bool coloured : {false, true}) {
        SCOPED_TRACE(coloured ? "coloured highlight" : "classic");
        auto scheme = coloured ? ColouredScheme : ClassicScheme;
        // Colours are untinted, and alpha is the blue byte of the tinted grey x * 8 + y. With the
        // classic scheme that grey is unchanged, so (2, 1) gets alpha 17.
        UniqueBitmap surface(LoadMaskedBitmap(Self(), IDB_TEST_MASKED8, RecolorTint, scheme));
        ASSERT_TRUE(surface);
        EXPECT_EQ(32, ViewOf(surface.get()).bitsPerPixel);
        ExpectSize(surface.get(), 28, 3); // 57 / 2: the last column is dropped
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 28; ++x) {
                const int entry = 240 + (x + y) % 16; // colours, not tinted
                const uint32_t colour = static_cast<uint32_t>(entry) << 16 | (255 - entry) << 8 | 60;
                const uint32_t alpha = Tinted(x * 8 + y, scheme) & 0xFF; // blue byte of the mask's grey
                ASSERT_EQ(alpha << 24 | colour, PixelAt(surface.get(), x, y)) << x << "," << y;
            }
    }
}

} // namespace
