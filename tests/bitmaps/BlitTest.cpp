/*
 * Tests the bitmap copy and blend calls at two levels. The first level is the whole-bitmap
 * wrappers BlitDib, BlitDibKeyed, BlendDib and BlendDibKeyed, which check both bitmaps, clip the
 * request and return 1 or 0. The second is the per-pixel kernels, run directly over hand-made
 * DibView buffers. Placement cases run over every pairing of 24-bit and 32-bit source and
 * destination. Each wrapper check snapshots the destination first, to prove that nothing outside
 * the expected rectangle changed. Pixels are compared as 0xAARRGGBB, the form PixelAt returns.
 */
#include "tests/bitmaps/SurfaceFixture.h"

#include "bitmaps/DibBlit.h"

#include <algorithm>
#include <vector>

using namespace bmtest;

namespace {

// Source pixel (x, y) encodes its place, so a copied pixel tells where it came from.
uint32_t Coded(int x, int y)
{
    // Red holds x * 16 + y, green x and blue y, so (2, 1) gives 0xFF210201; the 0xFF alpha keeps
    // 32-bit copies opaque.
    return 0xFF000000u | static_cast<uint32_t>(x * 16 + y) << 16 | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y);
}

// Builds a surface of the given depth whose every pixel carries its Coded value; a 24-bit source
// keeps no alpha byte.
UniqueBitmap CodedSource(int bits, int width, int height)
{
    UniqueBitmap source = MakeSurface(bits, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            PutPixel(source.get(), x, y, Coded(x, y));
    return source;
}

// One clipping case: source is inclusive (right and bottom are the last column and row), and
// result is what BlitDib must return.
struct Placement {
    const char* name;
    int dstW, dstH;
    int x, y;
    RECT source;
    int result;
    int drawnX, drawnY; // where source column firstColumn, row firstRow lands
    int firstColumn, firstRow, columns, rows; // columns 0: nothing drawn
};

TEST(Blit, PlacementAndClipping)
{
    // Worked case "negative source left": source columns -2..3 clip to 0..3, four columns, and the
    // two dropped columns push the start from x 1 to 3. A run ending just outside the destination,
    // as ten columns at x -10, still returns 1 with nothing drawn, while one step further, or a
    // start at the far edge, returns 0.
    const Placement cases[] = {
        {"inside", 7, 5, 1, 1, {2, 1, 4, 3}, 1, 1, 1, 2, 1, 3, 3},
        {"ends just left of the destination", 20, 10, -10, 0, {0, 0, 9, 9}, 1, 0, 0, 0, 0, 0, 0},
        {"one further left", 20, 10, -11, 0, {0, 0, 9, 9}, 0, 0, 0, 0, 0, 0, 0},
        {"ends just above", 20, 10, 0, -10, {0, 0, 9, 9}, 1, 0, 0, 0, 0, 0, 0},
        {"one further up", 20, 10, 0, -11, {0, 0, 9, 9}, 0, 0, 0, 0, 0, 0, 0},
        {"at the destination width", 20, 10, 20, 0, {0, 0, 9, 9}, 0, 0, 0, 0, 0, 0, 0},
        {"at the destination height", 20, 10, 0, 10, {0, 0, 9, 9}, 0, 0, 0, 0, 0, 0, 0},
        {"one larger than the destination", 5, 3, 0, 0, {0, 0, 5, 3}, 1, 0, 0, 0, 0, 5, 3},
        {"negative source left", 7, 5, 1, 1, {-2, 0, 3, 1}, 1, 3, 1, 0, 0, 4, 2},
        {"negative destination x", 7, 5, -2, 0, {0, 0, 4, 1}, 1, 0, 0, 2, 0, 3, 2},
        {"cut at the bottom right", 5, 3, 3, 1, {0, 0, 4, 4}, 1, 3, 1, 0, 0, 2, 2},
        {"right of the source's last column", 7, 5, 0, 0, {12, 0, 14, 2}, 1, 0, 0, 0, 0, 0, 0},
        {"clipped to the source's last column and row", 7, 5, 4, 2, {8, 7, 12, 12}, 1, 4, 2, 8, 7, 2, 3},
    };
    // Each pair is source bits, destination bits.
    const int pairs[][2] = {{24, 24}, {32, 32}, {24, 32}, {32, 24}};
    for (const auto& pair : pairs)
        for (const Placement& c : cases) {
            SCOPED_TRACE(testing::Message() << pair[0] << " -> " << pair[1] << ": " << c.name);
            UniqueBitmap source = CodedSource(pair[0], 10, 10);
            UniqueBitmap dest = MakeSurface(pair[1], c.dstW, c.dstH);
            const auto before = Snapshot(dest.get());
            EXPECT_EQ(c.result, BlitDib(dest.get(), c.x, c.y, source.get(), c.source));
            // Inclusive like the source rectangle: three columns from x 1 end at x 3.
            const RECT drawn = {c.drawnX, c.drawnY, c.drawnX + c.columns - 1, c.drawnY + c.rows - 1};
            // An inverted rectangle marks an empty area, so a case that draws nothing requires the
            // whole destination untouched.
            ExpectUnchangedOutside(dest.get(), before, c.columns ? drawn : RECT{1, 1, 0, 0});
            // On a 32-bit destination the expected 0xFF alpha comes either from the copied source
            // alpha or from the rule that makes 24-bit sources opaque.
            const uint32_t alpha = pair[1] == 32 ? 0 : 0xFF000000u; // 24-bit pixels read back without alpha
            for (int r = 0; r < c.rows; ++r)
                for (int k = 0; k < c.columns; ++k)
                    ASSERT_EQ(Coded(c.firstColumn + k, c.firstRow + r) - alpha,
                              PixelAt(dest.get(), c.drawnX + k, c.drawnY + r));
        }
}

TEST(Blit, UnusableBitmapsAreRefused)
{
    UniqueBitmap good24 = MakeSurface(24, 5, 3);
    UniqueBitmap good32 = MakeSurface(32, 5, 3);
    UniqueBitmap eight = MakeEightBitDib(5, 3);
    UniqueBitmap device = MakeDeviceBitmap(5, 3);
    const RECT r = {0, 0, 4, 2};
    const auto before24 = Snapshot(good24.get());
    const auto before32 = Snapshot(good32.get());
    // The MakeEightBitDib and MakeDeviceBitmap results and null are each tried as source and as
    // destination, and every call must return 0.
    for (HBITMAP bad : {eight.get(), device.get(), HBITMAP(nullptr)}) {
        EXPECT_EQ(0, BlitDib(good24.get(), 0, 0, bad, r));
        EXPECT_EQ(0, BlitDib(bad, 0, 0, good24.get(), r));
        EXPECT_EQ(0, BlitDibKeyed(good24.get(), 0, 0, bad, r, 0));
        EXPECT_EQ(0, BlendDib(good32.get(), 0, 0, bad, r, 255));
        EXPECT_EQ(0, BlendDibKeyed(bad, 0, 0, good32.get(), r, 255, 0));
    }
    // The keyed copy takes 24-bit bitmaps only.
    EXPECT_EQ(0, BlitDibKeyed(good24.get(), 0, 0, good32.get(), r, 0));
    EXPECT_EQ(0, BlitDibKeyed(good32.get(), 0, 0, good24.get(), r, 0));
    // Refused calls must not have written to the good surfaces either.
    ExpectUnchanged(good24.get(), before24);
    ExpectUnchanged(good32.get(), before32);
    // A one-pixel inclusive rectangle with one bitmap as both source and destination is accepted;
    // the key equals the surface's initial 0xA5A5A5, so that pixel is skipped anyway.
    EXPECT_EQ(1, BlitDibKeyed(good24.get(), 0, 0, good24.get(), RECT{0, 0, 0, 0}, RGB(0xA5, 0xA5, 0xA5)));
}

// One pixel through a kernel: source and destination as 0xAARRGGBB (alpha ignored for 24 bits).
enum class Op { Blit, BlitKeyed, Blend, BlendKeyed };
// One kernel call on a single pixel: opacity feeds the blend kernels and key the keyed ones.
struct PixelCase {
    const char* name;
    Op op;
    int sourceBits, destBits;
    uint32_t source, dest;
    int opacity;
    COLORREF key;
    uint32_t expected;
};

// Unpacks each value little-endian, so byte 0 is blue and byte 3 alpha, wraps it in a one-pixel
// DibView with a four-byte stride, runs a 1 x 1 BlitRun and packs the destination back. A 24-bit
// kernel leaves byte 3 alone, which is why 24-bit expected values keep the destination's top byte,
// as 0x77 below.
uint32_t RunOnePixel(const PixelCase& c)
{
    uint8_t s[4] = {uint8_t(c.source), uint8_t(c.source >> 8), uint8_t(c.source >> 16), uint8_t(c.source >> 24)};
    uint8_t d[4] = {uint8_t(c.dest), uint8_t(c.dest >> 8), uint8_t(c.dest >> 16), uint8_t(c.dest >> 24)};
    const DibView sv{s, 1, 1, c.sourceBits, c.sourceBits / 8, 4};
    const DibView dv{d, 1, 1, c.destBits, c.destBits / 8, 4};
    BlitRun run;
    run.width = run.height = 1;
    const BYTE opacity = static_cast<BYTE>(c.opacity);
    switch (c.op) {
    case Op::Blit: BlitPixels(dv, sv, run); break;
    // ColorRefToBgr puts the COLORREF key into the kernel's byte order before any comparison.
    case Op::BlitKeyed: BlitKeyedPixels(dv, sv, run, ColorRefToBgr(c.key)); break;
    case Op::Blend: BlendPixels(dv, sv, run, opacity); break;
    case Op::BlendKeyed: BlendKeyedPixels(dv, sv, run, opacity, ColorRefToBgr(c.key)); break;
    }
    return uint32_t{d[3]} << 24 | uint32_t{d[2]} << 16 | uint32_t{d[1]} << 8 | d[0];
}

TEST(Blit, AlphaOpacityAndKeyFormulas)
{
    const COLORREF grey = RGB(192, 192, 192);
    // Worked numbers: alpha 0x80 over 0 gives 255 * 128 / 255 = 0x80. Source alpha 1 under opacity
    // 254 weighs 1 * 254 / 255, which rounds down to 0, so the destination stays. 32->32 mixes
    // alpha too: 200 * 200 / 255 = 156 = 0x9C. Blit makes a 24-bit source opaque on 32 bits, while
    // Blend keeps the destination alpha 0x40.
    const PixelCase cases[] = {
        {"32->24 alpha 0 keeps", Op::Blit, 32, 24, 0x00FFFFFF, 0x77102030, 0, 0, 0x77102030},
        {"32->24 alpha 255 copies", Op::Blit, 32, 24, 0xFF405060, 0x77102030, 0, 0, 0x77405060},
        {"32->24 alpha 128 half", Op::Blit, 32, 24, 0x800000FF, 0x00000000, 0, 0, 0x00000080},
        {"32->32 copies alpha", Op::Blit, 32, 32, 0x12345678, 0xFFFFFFFF, 0, 0, 0x12345678},
        {"24->32 makes opaque", Op::Blit, 24, 32, 0x00345678, 0x00000000, 0, 0, 0xFF345678},
        {"24->24 copies", Op::Blit, 24, 24, 0x99345678, 0x11000000, 0, 0, 0x11345678},
        {"keyed skips the key", Op::BlitKeyed, 24, 24, 0x00C0C0C0, 0x00010203, 0, grey, 0x00010203},
        {"keyed copies a near grey", Op::BlitKeyed, 24, 24, 0x00C0C0BF, 0x00010203, 0, grey, 0x00C0C0BF},
        {"the key's high byte is ignored", Op::BlitKeyed, 24, 24, 0x00C0C0C0, 0x00010203, 0, grey | 0x01000000, 0x00010203},
        {"opacity 0 keeps", Op::Blend, 24, 24, 0x00FFFFFF, 0x00102030, 0, 0, 0x00102030},
        {"opacity 255 copies", Op::Blend, 24, 24, 0x00FEDCBA, 0x00102030, 255, 0, 0x00FEDCBA},
        {"opacity 128", Op::Blend, 24, 24, 0x000000FF, 0x00000000, 128, 0, 0x00000080},
        {"24->32 keeps alpha", Op::Blend, 24, 32, 0x000000FF, 0x40000000, 128, 0, 0x40000080},
        {"32->24 A 255 P 128", Op::Blend, 32, 24, 0xFF0000FF, 0x00000000, 128, 0, 0x00000080},
        {"32->24 A 1 P 254 gives a 0", Op::Blend, 32, 24, 0x01FFFFFF, 0x00102030, 254, 0, 0x00102030},
        {"32->32 blends alpha", Op::Blend, 32, 32, 0xC80000FF, 0x00000000, 255, 0, 0x9C0000C8},
        {"keyed blend skips the key", Op::BlendKeyed, 24, 24, 0x00C0C0C0, 0x00010203, 255, grey, 0x00010203},
        {"keyed blend mixes others", Op::BlendKeyed, 24, 32, 0x00C0C0BF, 0x33010203, 255, grey, 0x33C0C0BF},
        {"32-bit source ignores the key", Op::BlendKeyed, 32, 24, 0xFFC0C0C0, 0x00010203, 255, grey, 0x00C0C0C0},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(c.expected, RunOnePixel(c)) << c.name;
}

TEST(Blit, MixEqualsTheRoundedDownQuotientEverywhere)
{
    // Every source value against every alpha, over three destination values.
    std::vector<uint8_t> source(256 * 256 * 4), dest(256 * 256 * 3);
    // Source row a has alpha a and column v has every colour channel at v, so one 256 x 256 run
    // covers all pairs.
    for (int a = 0; a < 256; ++a)
        for (int v = 0; v < 256; ++v) {
            uint8_t* p = &source[(a * 256 + v) * 4];
            p[0] = p[1] = p[2] = static_cast<uint8_t>(v);
            p[3] = static_cast<uint8_t>(a);
        }
    const DibView sv{source.data(), 256, 256, 32, 4, 256 * 4};
    const DibView dv{dest.data(), 256, 256, 24, 3, 256 * 3};
    BlitRun run;
    run.width = run.height = 256;
    // The expected value floors the weighted sum: v 255, a 128 and d 77 give (32640 + 9779) / 255
    // = 166.35, so 166.
    for (int d : {0, 77, 255}) {
        std::fill(dest.begin(), dest.end(), static_cast<uint8_t>(d));
        // Full opacity leaves the source alpha as the only weight; only green is checked, since
        // the three channels are equal.
        BlendPixels(dv, sv, run, 255);
        for (int a = 0; a < 256; ++a)
            for (int v = 0; v < 256; ++v)
                ASSERT_EQ((v * a + d * (255 - a)) / 255, dest[(a * 256 + v) * 3 + 1]) << v << " " << a << " " << d;
    }
}

TEST(Blit, WrappersBlendAndKeyThroughTheClippedRun)
{
    // A 5-wide 24-bit source with the key in its middle column, onto 7-wide surfaces at (1, 1).
    UniqueBitmap source = MakeSurface(24, 5, 2, 0x40);
    for (int y = 0; y < 2; ++y)
        PutPixel(source.get(), 2, y, 0xC0C0C0);
    const RECT all = {0, 0, 4, 1};
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        UniqueBitmap dest = MakeSurface(bits, 7, 5, 0);
        const auto before = Snapshot(dest.get());
        // Opacity 128 over black: 0x40 * 128 / 255 rounds down to 0x20, so (1, 1), fed from source
        // (0, 0), reads 0x202020.
        EXPECT_EQ(1, BlendDibKeyed(dest.get(), 1, 1, source.get(), all, 128, RGB(192, 192, 192)));
        // Five source columns at x 1 cover columns 1..5, two rows cover rows 1..2.
        ExpectUnchangedOutside(dest.get(), before, RECT{1, 1, 5, 2});
        EXPECT_EQ(0x202020u, PixelAt(dest.get(), 1, 1)); // alpha 0 kept
        EXPECT_EQ(0u, PixelAt(dest.get(), 3, 2));         // the key left the destination alone
        // With no key, the same run now carries the key colour through at full opacity.
        EXPECT_EQ(1, BlendDib(dest.get(), 1, 1, source.get(), all, 255));
        EXPECT_EQ(0xC0C0C0u, PixelAt(dest.get(), 3, 2));
    }
    UniqueBitmap dest = MakeSurface(24, 7, 5, 0);
    // The keyed copy has no opacity: source (1, 0) lands unchanged at (2, 1), and key column 2
    // leaves (3, 1) at 0.
    EXPECT_EQ(1, BlitDibKeyed(dest.get(), 1, 1, source.get(), all, RGB(192, 192, 192)));
    EXPECT_EQ(0x404040u, PixelAt(dest.get(), 2, 1));
    EXPECT_EQ(0u, PixelAt(dest.get(), 3, 1));
}

} // namespace
