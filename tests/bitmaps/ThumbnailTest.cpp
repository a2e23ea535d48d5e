/*
 * Tests of thumbnail placement and drawing. PlaceThumbnail works out where a scaled picture sits
 * inside a box. CreateThumbnail draws a source onto a box-sized surface filled with a system
 * colour. ResampleAverage shrinks pixels by area-weighted averaging. The helpers build 24-bit
 * sources from a colour function and check that exactly the expected rectangle differs from the
 * background.
 */
#include "tests/support/Gtest.h"

#include "base/GdiObjects.h"
#include "bitmaps/DibResample.h"
#include "bitmaps/DibSurface.h"
#include "bitmaps/DibView.h"
#include "bitmaps/Thumbnail.h"

#include <cstring>

namespace {

// One placement case: the source's width and height, the box's width and height, and the expected
// x, y, width and height.
struct PlacementCase {
    int sw, sh, boxW, boxH;
    ThumbnailPlacement expected;
};

TEST(Thumbnail, Placement)
{
    // Worked cases: 400x100 scaled by half is 200x50, centred at y = (150 - 50) / 2 = 50; 300x300
    // scaled to 150x150 sits at x = 25. For 1x999 in 8x45 the expected height is 46, one past the
    // box, and the integer halving puts x at (8 - 1) / 2 = 3 and y at (45 - 46) / 2 = 0.
    const PlacementCase cases[] = {
        {100, 50, 200, 150, {50, 50, 100, 50}},  // fits: own size, centred
        {200, 150, 200, 150, {0, 0, 200, 150}},  // fills the box
        {400, 100, 200, 150, {0, 50, 200, 50}},  // wider side decides
        {300, 300, 200, 150, {25, 0, 150, 150}}, // taller side decides
        {1, 999, 8, 45, {3, 0, 1, 46}},          // ceiling keeps a side from 0, may pass the box by 1
    };
    for (const PlacementCase& c : cases) {
        const ThumbnailPlacement p = PlaceThumbnail(c.sw, c.sh, c.boxW, c.boxH);
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh);
        EXPECT_EQ(c.expected.x, p.x);
        EXPECT_EQ(c.expected.y, p.y);
        EXPECT_EQ(c.expected.width, p.width);
        EXPECT_EQ(c.expected.height, p.height);
    }
}

// A 24-bit surface whose pixel (x, y) is white when inside the picture, on a given colour.
UniqueBitmap MakeSource(int w, int h, COLORREF (*colorAt)(int, int))
{
    // Returns an empty bitmap when the new surface cannot be read. Only the pixels are written,
    // never the row padding.
    UniqueBitmap bitmap(CreateDib24(nullptr, w, h));
    DibView view;
    if (!ReadDibView(bitmap.get(), view))
        return UniqueBitmap();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = colorAt(x, y);
            uint8_t* p = view.Pixel(x, y);
            // COLORREF keeps red in its low byte, while DIB memory holds blue, green, red, so the
            // channels are stored reversed.
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return bitmap;
}

COLORREF PixelAt(const DibView& view, int x, int y)
{
    const uint8_t* p = view.Pixel(x, y);
    // Undoes the byte reversal of MakeSource, so pixels compare directly with RGB values.
    return RGB(p[2], p[1], p[0]);
}

// Counts the box's pixels that are not background and checks they form the expected rectangle.
void ExpectCoveredArea(HBITMAP thumb, const RECT& covered, COLORREF background)
{
    DibView view;
    ASSERT_TRUE(ReadDibView(thumb, view));
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            // Here right and bottom are exclusive, unlike the inclusive rectangles of the surface
            // fixture.
            const bool inside = x >= covered.left && x < covered.right && y >= covered.top && y < covered.bottom;
            if (inside)
                ASSERT_NE(background, PixelAt(view, x, y)) << x << "," << y;
            else
                ASSERT_EQ(background, PixelAt(view, x, y)) << x << "," << y;
        }
}

// A colour the background never is: Wine's face colour is a light grey.
COLORREF Red(int, int) { return RGB(200, 0, 0); }

TEST(Thumbnail, SizesAndPositions)
{
    // CreateThumbnail is given the colour index, and the expected background is what the system
    // returns for that index.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const struct {
        int sw, sh;
        RECT covered;
    } cases[] = {
        {100, 50, {50, 50, 150, 100}},
        {200, 150, {0, 0, 200, 150}},
        {400, 100, {0, 50, 200, 100}},
        {300, 300, {25, 0, 175, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh);
        UniqueBitmap source = MakeSource(c.sw, c.sh, Red);
        UniqueBitmap thumb(CreateThumbnail(source.get(), 200, 150, COLOR_BTNFACE));
        ASSERT_TRUE(thumb);
        EXPECT_EQ(200, GetBitmapSize(thumb.get()).cx);
        EXPECT_EQ(150, GetBitmapSize(thumb.get()).cy);
        ExpectCoveredArea(thumb.get(), c.covered, face);
        DibView view;
        ASSERT_TRUE(ReadDibView(thumb.get(), view));
        // The corner pixels must be pure red, so scaling leaves no background blended in at the
        // picture's edges.
        EXPECT_EQ(RGB(200, 0, 0), PixelAt(view, c.covered.left, c.covered.top));
        EXPECT_EQ(RGB(200, 0, 0), PixelAt(view, c.covered.right - 1, c.covered.bottom - 1));
    }
}

TEST(Thumbnail, PictureOneRowTallerThanTheBoxIsClipped)
{
    UniqueBitmap source = MakeSource(1, 999, Red);
    UniqueBitmap thumb(CreateThumbnail(source.get(), 8, 45, COLOR_BTNFACE));
    ASSERT_TRUE(thumb);
    // Placement asks for 46 rows, but the box has 45, so the picture column at x = 3 fills every
    // row and nothing more.
    ExpectCoveredArea(thumb.get(), RECT{3, 0, 4, 45}, GetSysColor(COLOR_BTNFACE));
}

// A checkerboard: black where x + y is even, white where it is odd.
COLORREF Checker(int x, int y) { return ((x + y) & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0); }

COLORREF Grey(int, int) { return RGB(128, 128, 128); }

TEST(Thumbnail, ShrinkAveragesAndUnscaledCopiesExactly)
{
    // A checkerboard shrunk by two becomes even grey; one that fits is copied pixel for pixel.
    const struct {
        int sw, sh, boxW, boxH, x, y, w, h;
        COLORREF (*expected)(int, int);
    } cases[] = {
        {64, 64, 32, 32, 0, 0, 32, 32, Grey},
        {5, 3, 7, 5, 1, 1, 5, 3, Checker},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh);
        UniqueBitmap source = MakeSource(c.sw, c.sh, Checker);
        UniqueBitmap thumb(CreateThumbnail(source.get(), c.boxW, c.boxH, COLOR_BTNFACE));
        DibView view;
        ASSERT_TRUE(ReadDibView(thumb.get(), view));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(c.expected(x, y), PixelAt(view, c.x + x, c.y + y)) << x << "," << y;
    }
}

TEST(Thumbnail, DeviceDependentSourceAndUnreadableSource)
{
    // A device-dependent bitmap is drawn through GDI.
    HDC screen = GetDC(nullptr);
    UniqueBitmap ddb(CreateCompatibleBitmap(screen, 4, 4));
    ReleaseDC(nullptr, screen);
    {
        // The device-dependent bitmap is filled with blue through a memory DC. The selection and
        // DC go out of scope before the bitmap is used as a source.
        MemoryDc dc(nullptr);
        ScopedSelection sel(dc.get(), ddb.get());
        RECT r = {0, 0, 4, 4};
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc.get(), &r, brush);
        DeleteObject(brush);
    }
    UniqueBitmap thumb(CreateThumbnail(ddb.get(), 6, 6, COLOR_BTNFACE));
    DibView view;
    ASSERT_TRUE(ReadDibView(thumb.get(), view));
    // 4x4 in a 6x6 box is centred at (1, 1), so (1, 1) is blue and (0, 0) is background.
    EXPECT_EQ(RGB(0, 0, 255), PixelAt(view, 1, 1));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), PixelAt(view, 0, 0));

    // An unreadable source leaves only the background.
    UniqueBitmap empty(CreateThumbnail(nullptr, 6, 6, COLOR_BTNFACE));
    // An empty covered rectangle means every pixel of the box must be the background.
    ExpectCoveredArea(empty.get(), RECT{0, 0, 0, 0}, GetSysColor(COLOR_BTNFACE));

    // A zero box side gives no surface.
    EXPECT_EQ(nullptr, CreateThumbnail(ddb.get(), 0, 6, COLOR_BTNFACE));
}

} // namespace

namespace {

TEST(Thumbnail, ResampleWeighsPartlyCoveredPixels)
{
    // Three pixels onto two: each target pixel takes one whole and half of the middle one.
    uint8_t source[12] = {0, 0, 0, 90, 90, 90, 180, 180, 180, 0xEE, 0xEE, 0xEE};
    uint8_t target[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    // A 3x1 24-bit view whose 9 pixel bytes sit in a 12-byte row. The last three bytes are padding
    // and are never read.
    const DibView from{source, 3, 1, 24, 3, 12};
    const DibView to{target, 2, 1, 24, 3, 8};
    // Each target pixel spans 1.5 source pixels: (0 * 1 + 90 * 0.5) / 1.5 = 30 and (90 * 0.5 + 180
    // * 1) / 1.5 = 150. Only the 2x1 area is written, so the target padding keeps 0xEE.
    ResampleAverage(from, to, 0, 0, 2, 1);
    const uint8_t expected[8] = {30, 30, 30, 150, 150, 150, 0xEE, 0xEE};
    EXPECT_EQ(0, memcmp(expected, target, sizeof(target)));
}

} // namespace
