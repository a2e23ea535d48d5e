/*
 * Tests FillDibRect, FillDibGradient and DrawDibFrame on 24-bit and 32-bit surfaces. Each check
 * snapshots the surface and requires every pixel outside the painted inclusive rectangle to stay
 * unchanged. It then reads the painted colours back as 0xAARRGGBB; 32-bit surfaces must get alpha
 * 0xFF. Rectangles passed in are inclusive and are clipped to the surface.
 */
#include "tests/bitmaps/SurfaceFixture.h"

#include "bitmaps/DibFill.h"

using namespace bmtest;

namespace {

// kA and kB are the frame's top-left and bottom-right colours and kI its interior; kB reads back
// as 0xC86432.
constexpr COLORREF kA = RGB(10, 20, 30);
constexpr COLORREF kB = RGB(200, 100, 50);
constexpr COLORREF kI = RGB(1, 2, 3);

TEST(Fill, RectanglesAreClippedAndTouchNothingElse)
{
    const struct {
        const char* name;
        bool whole;
        RECT rect;
        RECT painted; // left > right: nothing
    } cases[] = {
        {"null is the whole surface", true, {}, {0, 0, 6, 4}},
        {"clipped at the top left", false, {-5, -5, 2, 2}, {0, 0, 2, 2}},
        {"clipped at the bottom right", false, {5, 3, 40, 40}, {5, 3, 6, 4}},
        {"inside", false, {1, 2, 3, 2}, {1, 2, 3, 2}},
        {"wholly off", false, {7, 0, 9, 4}, {1, 1, 0, 0}},
        {"inverted", false, {3, 3, 2, 2}, {1, 1, 0, 0}},
    };
    // A null rectangle fills all of the 7 x 5 surface, 0..6 by 0..4. An inverted rectangle, or one
    // wholly outside, paints nothing but still returns 1.
    for (int bits : {24, 32})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << bits << " bits, " << c.name);
            UniqueBitmap surface = MakeSurface(bits, 7, 5);
            const auto before = Snapshot(surface.get());
            EXPECT_EQ(1, FillDibRect(surface.get(), c.whole ? nullptr : &c.rect, kB));
            ExpectUnchangedOutside(surface.get(), before, c.painted);
            const uint32_t expected = (bits == 32 ? 0xFF000000u : 0) | 0xC86432u;
            ExpectArea(surface.get(), c.painted, expected);
        }
}

TEST(Fill, RefusedSurfacesAreLeftAlone)
{
    UniqueBitmap eight = MakeEightBitDib(5, 3);
    UniqueBitmap device = MakeDeviceBitmap(5, 3);
    const RECT r = {0, 0, 4, 2};
    // Unusable surfaces make both fills return 0, while DrawDibFrame still returns 1.
    for (HBITMAP bitmap : {eight.get(), device.get(), HBITMAP(nullptr)}) {
        EXPECT_EQ(0, FillDibRect(bitmap, nullptr, kA));
        EXPECT_EQ(0, FillDibGradient(bitmap, r, kA, kB));
        EXPECT_EQ(1, DrawDibFrame(bitmap, r, kI, kA, kB, 1));
    }
    // The 8-bit DIB's bytes all stay 0, so none of the refused calls wrote into it.
    const DibView view = ViewOf(eight.get());
    for (int i = 0; i < view.stride * view.height; ++i)
        ASSERT_EQ(0, view.bits[i]);
}

// The blue of each row of a one-column gradient.
std::vector<int> GradientRows(int bits, int rows, COLORREF top, COLORREF bottom, RECT rect)
{
    // Paints a 5-wide surface, then checks each row. The row's left and right pixels must match,
    // and blue must equal green, since every gradient here is grey.
    UniqueBitmap surface = MakeSurface(bits, 5, rows);
    const auto before = Snapshot(surface.get());
    EXPECT_EQ(1, FillDibGradient(surface.get(), rect, top, bottom));
    // Clipping to columns 0..4 and rows 0..rows - 1 gives the only area allowed to change.
    RECT clipped = {std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0), std::min<LONG>(rect.right, 4),
                    std::min<LONG>(rect.bottom, rows - 1)};
    ExpectUnchangedOutside(surface.get(), before, clipped);
    std::vector<int> blues;
    for (int y = clipped.top; y <= clipped.bottom; ++y) {
        const uint32_t p = PixelAt(surface.get(), clipped.left, y);
        EXPECT_EQ(p, PixelAt(surface.get(), clipped.right, y)); // one colour per row
        EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
        if (bits == 32) {
            EXPECT_EQ(0xFFu, p >> 24);
        }
        blues.push_back(static_cast<int>(p & 0xFF));
    }
    return blues;
}

TEST(Fill, GradientRows)
{
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        // The single-precision step ends one below the bottom colour.
        EXPECT_EQ((std::vector<int>{0, 33, 66, 99}), GradientRows(bits, 4, RGB(0, 0, 0), RGB(100, 100, 100), {0, 0, 4, 3}));
        // White to black over 256 rows steps by exactly one per row.
        std::vector<int> down;
        for (int v = 255; v >= 0; --v)
            down.push_back(v);
        EXPECT_EQ(down, GradientRows(bits, 256, RGB(255, 255, 255), RGB(0, 0, 0), {0, 0, 4, 255}));
        // A single-row rectangle takes the top colour.
        EXPECT_EQ(std::vector<int>{7}, GradientRows(bits, 3, RGB(7, 7, 7), RGB(90, 90, 90), {1, 1, 3, 1}));
        // Off the surface, the whole range squeezes into the rows left.
        EXPECT_EQ((std::vector<int>{0, 50, 100}), GradientRows(bits, 3, RGB(0, 0, 0), RGB(100, 100, 100), {-3, -7, 9, 2}));
    }
}

TEST(Fill, GradientStepsEachChannelOnItsOwn)
{
    // Channels rise and fall at their own pace; the blue step of -190 / 3 held in single precision
    // ends on 10, where a double step would end on 9.
    const uint32_t rows[4] = {0x0064C8, 0x0A5088, 0x143C49, 0x1E280A};
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        UniqueBitmap surface = MakeSurface(bits, 3, 4);
        EXPECT_EQ(1, FillDibGradient(surface.get(), RECT{0, 0, 2, 3}, RGB(0, 100, 200), RGB(30, 40, 10)));
        const uint32_t alpha = bits == 32 ? 0xFF000000u : 0;
        for (int y = 0; y < 4; ++y)
            ExpectArea(surface.get(), RECT{0, y, 2, y}, alpha | rows[y]);
    }
}

TEST(Fill, FrameCornersBandsAndInterior)
{
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        UniqueBitmap surface = MakeSurface(bits, 10, 10);
        EXPECT_EQ(1, DrawDibFrame(surface.get(), RECT{0, 0, 9, 9}, kI, kA, kB, 1));
        const uint32_t alpha = bits == 32 ? 0xFF000000u : 0;
        // Thickness 1 on 10 x 10: the top row and left column take a, and the bottom row and right
        // column take b. The top-right corner is b and the bottom-left corner is a.
        const uint32_t a = alpha | 0x0A141E, b = alpha | 0xC86432, in = alpha | 0x010203;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                uint32_t expected = in;
                if (y == 0)
                    expected = x == 9 ? b : a;
                else if (y == 9)
                    expected = x == 0 ? a : b;
                else if (x == 0)
                    expected = a;
                else if (x == 9)
                    expected = b;
                ASSERT_EQ(expected, PixelAt(surface.get(), x, y)) << x << "," << y;
            }
    }
}

TEST(Fill, FrameVariants)
{
    // No interior colour: the inside keeps its pixels.
    UniqueBitmap surface = MakeSurface(24, 7, 5);
    auto before = Snapshot(surface.get());
    // kNoColor leaves the interior alone, so it still reads the surface's initial 0xA5A5A5.
    DrawDibFrame(surface.get(), RECT{0, 0, 6, 4}, kNoColor, kA, kB, 1);
    ExpectUnchangedOutside(surface.get(), before, RECT{0, 0, 6, 4});
    ExpectArea(surface.get(), RECT{1, 1, 5, 3}, 0xA5A5A5u);

    // Thickness 0 paints no band, only the interior over the whole rectangle.
    surface = MakeSurface(24, 7, 5);
    before = Snapshot(surface.get());
    DrawDibFrame(surface.get(), RECT{1, 1, 5, 3}, kI, kA, kB, 0);
    ExpectUnchangedOutside(surface.get(), before, RECT{1, 1, 5, 3});
    ExpectArea(surface.get(), RECT{1, 1, 5, 3}, 0x010203u);

    // Thickness 2: the left corners take the top-left colour, the right corners the other.
    surface = MakeSurface(24, 8, 7);
    before = Snapshot(surface.get());
    // On 1..6 by 1..5 the two-wide bands are columns 1..2 and 5..6 and rows 1..2 and 4..5, leaving
    // interior row 3 over columns 3..4.
    DrawDibFrame(surface.get(), RECT{1, 1, 6, 5}, kI, kA, kB, 2);
    ExpectUnchangedOutside(surface.get(), before, RECT{1, 1, 6, 5});
    ExpectArea(surface.get(), RECT{1, 1, 2, 5}, 0x0A141Eu);
    ExpectArea(surface.get(), RECT{3, 1, 4, 2}, 0x0A141Eu);
    ExpectArea(surface.get(), RECT{5, 1, 6, 5}, 0xC86432u);
    ExpectArea(surface.get(), RECT{3, 4, 4, 5}, 0xC86432u);
    ExpectArea(surface.get(), RECT{3, 3, 4, 3}, 0x010203u);

    // One row high: bottom-right colour except the left pixel.
    surface = MakeSurface(24, 7, 5);
    before = Snapshot(surface.get());
    DrawDibFrame(surface.get(), RECT{1, 2, 5, 2}, kI, kA, kB, 1);
    ExpectUnchangedOutside(surface.get(), before, RECT{1, 2, 5, 2});
    EXPECT_EQ(0x0A141Eu, PixelAt(surface.get(), 1, 2));
    ExpectArea(surface.get(), RECT{2, 2, 5, 2}, 0xC86432u);
}

} // namespace
