// The preview bitmap from an image, with no window: the box's size, the image centred on the
// button face, opacity not shown.
#include "tests/support/Gtest.h"

#include "engine/PreviewBitmap.h"
#include "tests/support/TestImages.h"

#include <vector>

namespace {

using namespace testimages;

// The bitmap's pixels as COLORREFs, top row first.
std::vector<COLORREF> Pixels(HBITMAP bitmap, int& width, int& height)
{
    // GetObjectA only supplies the size here; the pixels themselves are read by GetDIBits below.
    BITMAP bm = {};
    GetObjectA(bitmap, sizeof(bm), &bm);
    width = bm.bmWidth;
    height = bm.bmHeight;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height asks for top-down rows, so pixel (x, y) sits at y * width + x and index 0
    // is the top-left corner.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits each pixel is one DWORD and rows need no padding, which is why the buffer holds
    // exactly width * height.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> bgra(static_cast<size_t>(width) * height);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bitmap, 0, height, bgra.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    std::vector<COLORREF> pixels;
    // Each DWORD holds blue in its low byte, then green, then red; RGB() rebuilds a COLORREF and
    // the top byte is dropped, so results compare with plain RGB values.
    for (DWORD p : bgra)
        pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    return pixels;
}

TEST(PreviewBitmap, BoxSizedImageFillsTheBox)
{
    Magick::Image image = QuadrantImage(120, 90);
    UniqueBitmap bitmap = CreatePreviewBitmap(image, 120, 90);
    ASSERT_TRUE(bitmap);
    int w = 0, h = 0;
    const std::vector<COLORREF> pixels = Pixels(bitmap.get(), w, h);
    ASSERT_EQ(120, w);
    ASSERT_EQ(90, h);
    EXPECT_EQ(kTopLeft, pixels[0]);
    EXPECT_EQ(kTopRight, pixels[119]);
    // Row 89 is the last of 90, so 89 * 120 is the bottom-left pixel and adding 119 gives the
    // bottom-right.
    EXPECT_EQ(kBottomLeft, pixels[89 * 120]);
    EXPECT_EQ(kBottomRight, pixels[89 * 120 + 119]);
}

TEST(PreviewBitmap, PortraitIsShrunkAndCentredOnTheFace)
{
    Magick::Image image = PlainImage(90, 120, RGB(10, 200, 30));
    UniqueBitmap bitmap = CreatePreviewBitmap(image, 120, 90);
    ASSERT_TRUE(bitmap);
    int w = 0, h = 0;
    const std::vector<COLORREF> pixels = Pixels(bitmap.get(), w, h);
    ASSERT_EQ(120, w);
    ASSERT_EQ(90, h);
    // 90 x 120 shrinks to 67 x 90, centred: the face on both sides.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // 120 - 67 leaves 26 or 27 columns of face on each side, so columns 2 and 117 fall in the
    // margins and column 60 in the image.
    EXPECT_EQ(face, pixels[45 * 120 + 2]);
    EXPECT_EQ(face, pixels[45 * 120 + 117]);
    EXPECT_EQ(RGB(10, 200, 30), pixels[45 * 120 + 60]);
}

TEST(PreviewBitmap, OpacityIsNotShownAndNoBoxGivesNoBitmap)
{
    Magick::Image image = PlainImage(20, 10, RGB(40, 80, 120));
    image.opacity(65535); // fully transparent, colours kept
    UniqueBitmap bitmap = CreatePreviewBitmap(image, 20, 10);
    ASSERT_TRUE(bitmap);
    int w = 0, h = 0;
    // Row 5, column 5 of the 20-wide bitmap still shows the image's own colour.
    EXPECT_EQ(RGB(40, 80, 120), Pixels(bitmap.get(), w, h)[5 * 20 + 5]);

    // A zero box or an image with no pixels gives a null bitmap rather than an empty one.
    EXPECT_FALSE(CreatePreviewBitmap(image, 0, 0));
    Magick::Image empty;
    EXPECT_FALSE(CreatePreviewBitmap(empty, 20, 10));
}

} // namespace
