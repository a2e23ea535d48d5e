// The preview box: what the static shows after a chain run with the preview on, and that every
// redraw gives back the bitmap it replaced.
#include "tests/app/ChainFixture.h"

#include <set>
#include <vector>

#ifndef GR_GDIOBJECTS
#define GR_GDIOBJECTS 0
#endif

namespace chaintest {
namespace {

class Preview : public ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        SetWindowPos(GetDlgItem(hwnd, IDC_PREVIEW), nullptr, 0, 0, kBoxWidth, kBoxHeight, SWP_NOMOVE | SWP_NOZORDER);
        dlg.m_previewEnabled = 1;
    }

    HBITMAP Shown() const
    {
        return reinterpret_cast<HBITMAP>(SendDlgItemMessageA(hwnd, IDC_PREVIEW, STM_GETIMAGE, IMAGE_BITMAP, 0));
    }

    // The shown bitmap's pixels as COLORREFs, top row first.
    std::vector<COLORREF> ShownPixels(int& width, int& height) const
    {
        BITMAP bm = {};
        GetObjectA(Shown(), sizeof(bm), &bm);
        width = bm.bmWidth;
        height = bm.bmHeight;
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        std::vector<DWORD> bgra(static_cast<size_t>(width) * height);
        HDC dc = GetDC(nullptr);
        GetDIBits(dc, Shown(), 0, height, bgra.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        std::vector<COLORREF> pixels;
        for (DWORD p : bgra)
            pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        return pixels;
    }

    static constexpr int kBoxWidth = 120;
    static constexpr int kBoxHeight = 90;
};

TEST_F(Preview, BoxSizedImageFillsTheBox)
{
    ASSERT_EQ(1, LoadImage(QuadrantImage(kBoxWidth, kBoxHeight)));
    ASSERT_NE(nullptr, Shown());
    EXPECT_EQ(dlg.m_previewBitmap.get(), Shown());
    int w = 0, h = 0;
    std::vector<COLORREF> pixels = ShownPixels(w, h);
    ASSERT_EQ(kBoxWidth, w);
    ASSERT_EQ(kBoxHeight, h);
    EXPECT_EQ(kTopLeft, pixels[0]);
    EXPECT_EQ(kTopRight, pixels[w - 1]);
    EXPECT_EQ(kBottomLeft, pixels[(h - 1) * w]);
    EXPECT_EQ(kBottomRight, pixels[(h - 1) * w + w - 1]);
}

TEST_F(Preview, RotatedPortraitIsCentredOnTheFaceColour)
{
    ASSERT_EQ(1, LoadImage(PlainImage(400, 300, RGB(200, 30, 40))));
    Select(IDC_ROTATION, 1);
    dlg.RunPipeline(StageAdjust);
    ASSERT_EQ(kBoxHeight, static_cast<int>(dlg.m_finalImage->columns()));
    int w = 0, h = 0;
    std::vector<COLORREF> pixels = ShownPixels(w, h);
    ASSERT_EQ(kBoxWidth, w);
    ASSERT_EQ(kBoxHeight, h);
    const COLORREF face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    const int row = h / 2;
    EXPECT_EQ(face, pixels[row * w]);
    EXPECT_EQ(face, pixels[row * w + w - 1]);
    EXPECT_EQ(RGB(200, 30, 40), pixels[row * w + w / 2]);
    EXPECT_EQ(RGB(200, 30, 40), pixels[w / 2]) << "shrunk to the box's height";
}

TEST_F(Preview, OpacityIsNotShown)
{
    Magick::Image image = PlainImage(kBoxWidth, kBoxHeight, RGB(10, 200, 30));
    image.opacity(65535); // fully transparent, colours kept
    ASSERT_EQ(1, LoadImage(image));
    int w = 0, h = 0;
    EXPECT_EQ(RGB(10, 200, 30), ShownPixels(w, h)[5 * w + 5]);
}

TEST_F(Preview, RedrawsGiveBackTheBitmapTheyReplace)
{
    ASSERT_EQ(1, LoadImage(QuadrantImage(300, 200)));
    // GetGuiResources gives no count on every platform. The GDI handle table reuses freed slots
    // first, so while nothing leaks the preview bitmaps come out of a handful of slots; every
    // object left behind per redraw would push them into new ones.
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    std::set<UINT_PTR> slots;
    for (int i = 0; i < 60; ++i) {
        HBITMAP previous = Shown();
        SetTrackbar(IDC_HUE, 40 + i);
        dlg.RunPipeline(StageAdjust);
        ASSERT_NE(previous, Shown());
        ASSERT_EQ(dlg.m_previewBitmap.get(), Shown());
        ASSERT_EQ(0u, GetObjectType(previous)) << "the replaced bitmap is deleted";
        ASSERT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(Shown()));
        slots.insert(reinterpret_cast<UINT_PTR>(Shown()) & 0xFFFF);
    }
    EXPECT_LE(slots.size(), 8u);
    EXPECT_EQ(gdiBefore, GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
}

TEST_F(Preview, NoNewBitmapKeepsTheOldPreview)
{
    ASSERT_EQ(1, LoadImage(QuadrantImage(kBoxWidth, kBoxHeight)));
    HBITMAP shown = Shown();
    // A box of no size has no thumbnail: the preview stays as it was, alive.
    SetWindowPos(GetDlgItem(hwnd, IDC_PREVIEW), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    dlg.RunPipeline(StageResize);
    EXPECT_EQ(shown, Shown());
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(shown));

    // Nothing is drawn with the preview off.
    SetWindowPos(GetDlgItem(hwnd, IDC_PREVIEW), nullptr, 0, 0, kBoxWidth, kBoxHeight, SWP_NOMOVE | SWP_NOZORDER);
    dlg.m_previewEnabled = 0;
    dlg.RunPipeline(StageResize);
    EXPECT_EQ(shown, Shown());
}

} // namespace
} // namespace chaintest
