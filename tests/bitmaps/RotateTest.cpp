/*
 * Tests GetRotatedBounds on scaled bounds, RoundHalfTowardZero, and RotateDib. RotateDib returns a
 * new 32-bit surface sampled four by four per pixel; when given a point, it replaces it with the
 * offset at which to place the result. Sources come from Pattern, whose channels encode column and
 * row, so mixtures can be checked by formula. The last test also checks the point against the
 * alpha-weighted centre of one turned pixel, and checks that unusable bitmaps return null with the
 * point untouched.
 */
#include "tests/bitmaps/SurfaceFixture.h"

#include "bitmaps/DibRotate.h"

#include <cmath>

using namespace bmtest;

namespace {

constexpr float kQuarterTurn = 4.712389f; // what vertical buttons use
constexpr float kHalfTurn = static_cast<float>(M_PI);

void ExpectRect(const RECT& expected, const RECT& actual)
{
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.bottom, actual.bottom);
}

// Rounds the double sine and cosine to float, so expected bounds use the single-precision values a
// float angle yields.
double Sin(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle))); }
double Cos(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }

TEST(Rotate, Bounds)
{
    // Bounds come in units of 1 / scale pixel, with left and top floored and right and bottom
    // raised to the next whole unit. 10 x 10 at 45 degrees reaches x ±7.07 and y 14.14, giving -8,
    // 8 and 15. At the float quarter turns the cosine is not exactly 0, which lifts edges of 12
    // and 0 to 13 and 1.
    const struct {
        int w, h, scale;
        double s, c;
        RECT expected;
    } cases[] = {
        {10, 10, 1, std::sin(M_PI / 4), std::cos(M_PI / 4), {-8, 0, 8, 15}},
        {5, 3, 4, 0.0, 1.0, {0, 0, 20, 12}},
        {5, 3, 4, Sin(kQuarterTurn), Cos(kQuarterTurn), {0, -20, 13, 1}},
        {5, 3, 4, Sin(kHalfTurn), Cos(kHalfTurn), {-20, -13, 1, 0}},
        {10, 10, 1, std::sin(3 * M_PI / 4), std::cos(3 * M_PI / 4), {-15, -8, 0, 8}},
        {5, 3, 4, Sin(static_cast<float>(M_PI / 2)), Cos(static_cast<float>(M_PI / 2)), {-13, -1, 0, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " s " << c.s);
        RECT bounds;
        GetRotatedBounds(c.w, c.h, c.scale, c.s, c.c, &bounds);
        ExpectRect(c.expected, bounds);
    }
}

TEST(Rotate, PointRoundingSendsHalvesTowardZero)
{
    const struct {
        double in;
        int out;
    } cases[] = {{2.5, 2}, {2.6, 3}, {-2.5, -2}, {-2.6, -3}, {2.4, 2}, {-0.4, 0}, {7.0, 7}};
    // Exact halves go toward zero, so 2.5 and -2.5 give 2 and -2; anything else goes to the
    // nearest whole number.
    for (const auto& c : cases)
        EXPECT_EQ(c.out, RoundHalfTowardZero(c.in)) << c.in;
}

// Blue by column, green by row, alpha varying for 32 bits.
UniqueBitmap Pattern(int bits, int w, int h)
{
    UniqueBitmap source = MakeSurface(bits, w, h, 0);
    // Alpha is 100 + 30x + y, red 0x30, green 50y + 10 and blue 40x + 20; a 24-bit surface drops
    // the alpha.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            PutPixel(source.get(), x, y, static_cast<uint32_t>(100 + 30 * x + y) << 24 | 0x300000u |
                                             static_cast<uint32_t>(50 * y + 10) << 8 | static_cast<uint32_t>(40 * x + 20));
    return source;
}

TEST(Rotate, AngleZeroIsAnExactCopy)
{
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        UniqueBitmap source = Pattern(bits, 5, 3);
        UniqueBitmap turned(RotateDib(source.get(), 0.0f, nullptr));
        ASSERT_TRUE(turned);
        EXPECT_EQ(32, ViewOf(turned.get()).bitsPerPixel);
        ExpectSize(turned.get(), 5, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                // A 24-bit source turns opaque, while a 32-bit one keeps its alpha.
                const uint32_t expected = bits == 24 ? 0xFF000000u | PixelAt(source.get(), x, y) : PixelAt(source.get(), x, y);
                ASSERT_EQ(expected, PixelAt(turned.get(), x, y)) << x << "," << y;
            }
    }
}

TEST(Rotate, QuarterTurnMixesNeighbouringColumns)
{
    // The source's top row becomes the left column, read upwards; the first row is three
    // quarters covered and every row mixes two source columns one part to three.
    UniqueBitmap source = Pattern(24, 5, 3);
    UniqueBitmap turned(RotateDib(source.get(), kQuarterTurn, nullptr));
    ASSERT_TRUE(turned);
    ExpectSize(turned.get(), 3, 5);
    auto blue = [](int column) { return column < 5 ? 40 * column + 20 : 0; };
    for (int v = 0; v < 5; ++v)
        for (int u = 0; u < 3; ++u) {
            SCOPED_TRACE(testing::Message() << u << "," << v);
            const uint32_t p = PixelAt(turned.get(), u, v);
            // Each output pixel averages 16 samples, and only 12 land inside in row 0, so alpha
            // there is 255 * 12 / 16 = 191. Row 1 blue is (4 * 180 + 12 * 140) / 16 = 150, and row
            // 0 green at u 0 is 12 * 10 / 16 = 7.
            const int weightOfNear = v == 0 ? 0 : 4; // column 5 - v lies outside for the first row
            EXPECT_EQ(v == 0 ? 191u : 255u, p >> 24);
            EXPECT_EQ(static_cast<uint32_t>((weightOfNear * blue(5 - v) + 12 * blue(4 - v)) / 16), p & 0xFF);
            const int green = 50 * u + 10;
            EXPECT_EQ(static_cast<uint32_t>((weightOfNear + 12) * green / 16), (p >> 8) & 0xFF);
        }
}

TEST(Rotate, HalfTurnLeavesFirstRowAndColumnPartlyCovered)
{
    UniqueBitmap source = Pattern(24, 5, 3);
    UniqueBitmap turned(RotateDib(source.get(), kHalfTurn, nullptr));
    ASSERT_TRUE(turned);
    ExpectSize(turned.get(), 5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // The first row and column take some samples from outside the source.
            const uint32_t alpha = PixelAt(turned.get(), x, y) >> 24;
            if (x == 0 || y == 0)
                EXPECT_LT(alpha, 255u) << x << "," << y;
            else
                EXPECT_EQ(255u, alpha) << x << "," << y;
        }
    // Upside down and mirrored: in each 4 x 4 block the first quarter column samples source column
    // 5 - u and the others 4 - u, the first quarter row source row 3 - v and the others 2 - v.
    for (int v = 0; v < 3; ++v)
        for (int u = 0; u < 5; ++u) {
            // Samples outside the source add neither colour nor alpha, and the 16-sample sum is
            // shifted down by 4. At (0, 0) only source pixel (4, 2) is hit, 9 times, so alpha is 9
            // * 255 / 16 = 143.
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k)
                for (int j = 0; j < 4; ++j) {
                    const int column = j == 0 ? 5 - u : 4 - u;
                    const int row = k == 0 ? 3 - v : 2 - v;
                    if (column > 4 || row > 2)
                        continue;
                    const uint32_t p = PixelAt(source.get(), column, row);
                    for (int ch = 0; ch < 3; ++ch)
                        sum[ch] += (p >> (8 * ch)) & 0xFF;
                    sum[3] += 255;
                }
            const uint32_t expected = (sum[3] >> 4) << 24 | (sum[2] >> 4) << 16 | (sum[1] >> 4) << 8 | sum[0] >> 4;
            EXPECT_EQ(expected, PixelAt(turned.get(), u, v)) << u << "," << v;
        }
}

TEST(Rotate, TransparentSourceStaysTransparent)
{
    // Every pixel is white with alpha 0, so no mixture may give an output pixel any coverage.
    UniqueBitmap source = MakeSurface(32, 7, 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            PutPixel(source.get(), x, y, 0x00FFFFFFu);
    UniqueBitmap turned(RotateDib(source.get(), 0.7f, nullptr));
    ASSERT_TRUE(turned);
    const DibView view = ViewOf(turned.get());
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            ASSERT_EQ(0u, PixelAt(turned.get(), x, y) >> 24);
}

TEST(Rotate, PointAndRefusals)
{
    UniqueBitmap source = Pattern(24, 5, 3);
    POINT point = {2, 1};
    // At angle 0 the result needs no shift, so the point comes back as 0, 0.
    UniqueBitmap same(RotateDib(source.get(), 0.0f, &point));
    EXPECT_EQ(0, point.x);
    EXPECT_EQ(0, point.y);
    // Placed at the point given back, the quarter-turned pixel (2, 1) keeps its place.
    point = {2, 1};
    UniqueBitmap turned(RotateDib(source.get(), kQuarterTurn, &point));
    EXPECT_EQ(1, point.x);
    EXPECT_EQ(-1, point.y);

    // The bounds' left edge (-11 quarter pixels) is not a whole pixel: it counts as -2.75.
    const struct {
        POINT in, out;
    } oblique[] = {{{6, 0}, {-1, -4}}, {{6, 3}, {1, -3}}};
    for (const auto& c : oblique) {
        point = c.in;
        UniqueBitmap wide = Pattern(24, 7, 4);
        UniqueBitmap result(RotateDib(wide.get(), 0.7f, &point));
        EXPECT_EQ(c.out.x, point.x) << c.in.x << "," << c.in.y;
        EXPECT_EQ(c.out.y, point.y) << c.in.x << "," << c.in.y;
    }
    {
        // Placed at the point, the covered area of one opaque pixel lies over that pixel (within the
        // point's rounding and the quarter-pixel sampling).
        UniqueBitmap single = MakeSurface(32, 7, 4, 0);
        PutPixel(single.get(), 6, 3, 0xFFFFFFFFu);
        point = {6, 3};
        UniqueBitmap result(RotateDib(single.get(), 0.7f, &point));
        ASSERT_TRUE(result);
        const DibView view = ViewOf(result.get());
        // The alpha-weighted centre, measured at pixel centres, plus the returned point must lie
        // within 0.75 of source pixel (6, 3)'s centre, (6.5, 3.5).
        double total = 0, cx = 0, cy = 0;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x) {
                const double a = PixelAt(result.get(), x, y) >> 24;
                total += a;
                cx += a * (x + 0.5);
                cy += a * (y + 0.5);
            }
        ASSERT_GT(total, 0);
        EXPECT_NEAR(6.5, point.x + cx / total, 0.75);
        EXPECT_NEAR(3.5, point.y + cy / total, 0.75);
    }

    UniqueBitmap eight = MakeEightBitDib(5, 3);
    UniqueBitmap device = MakeDeviceBitmap(5, 3);
    // Refused bitmaps give null and leave the point as passed.
    for (HBITMAP bad : {eight.get(), device.get(), HBITMAP(nullptr)}) {
        point = {4, 4};
        EXPECT_EQ(nullptr, RotateDib(bad, 1.0f, &point));
        EXPECT_EQ(4, point.x);
        EXPECT_EQ(4, point.y);
    }
}

} // namespace
