// The shared button glyphs, drawn once with the face colour as background.
#include "controls/ButtonGlyphs.h"

#include "bitmaps/ColorSpace.h"
#include "bitmaps/DibFill.h"
#include "bitmaps/DibSurface.h"

// Owns the shared glyphs for the process. CArrowButton compares its image with these pointers so
// that it never deletes them.
std::unique_ptr<CButtonGlyphs> g_buttonGlyphs;

namespace {

UniqueBitmap FaceGlyph(int width, int height)
{
    UniqueBitmap glyph(CreateDib24(nullptr, width, height));
    // FillDibRect takes an inclusive rectangle, so this covers the whole glyph.
    const RECT all = {0, 0, width - 1, height - 1};
    FillDibRect(glyph.get(), &all, GetSysColor(COLOR_BTNFACE));
    return glyph;
}

} // namespace

CButtonGlyphs::CButtonGlyphs()
{
    m_dropArrow = FaceGlyph(m_dropArrowWidth, m_dropArrowHeight);
    m_downGlyph = FaceGlyph(3, 2);
    m_upGlyph = FaceGlyph(3, 2);
    {
        WindowDc screen(nullptr);
        MemoryDc dc(screen.get());
        {
            ScopedSelection selected(dc.get(), m_dropArrow.get());
            // The default pen is black and one pixel wide; each line stops before its end point.
            for (int row = 1; row <= 3; ++row) {
                MoveToEx(dc.get(), row, row, nullptr);
                LineTo(dc.get(), 9 - row, row);
            }
            SetPixel(dc.get(), 4, 4, RGB(0, 0, 0));
        }
        {
            ScopedSelection selected(dc.get(), m_downGlyph.get());
            // Down arrow: a 3-pixel row at the top over its middle pixel. The up arrow below is
            // the same shape flipped.
            SetPixel(dc.get(), 0, 0, RGB(0, 0, 0));
            SetPixel(dc.get(), 1, 0, RGB(0, 0, 0));
            SetPixel(dc.get(), 2, 0, RGB(0, 0, 0));
            SetPixel(dc.get(), 1, 1, RGB(0, 0, 0));
        }
        {
            ScopedSelection selected(dc.get(), m_upGlyph.get());
            SetPixel(dc.get(), 1, 0, RGB(0, 0, 0));
            SetPixel(dc.get(), 0, 1, RGB(0, 0, 0));
            SetPixel(dc.get(), 1, 1, RGB(0, 0, 0));
            SetPixel(dc.get(), 2, 1, RGB(0, 0, 0));
        }
    }
    // The glyph pixels are drawn through GDI and are completed here before anything reads them.
    GdiFlush();
    // The brush comes from AdjustLightness(-100) applied to the highlight colour; like the glyphs,
    // it is fixed at construction.
    m_checkedBrush.reset(CreateSolidBrush(AdjustLightness(-100, GetSysColor(COLOR_BTNHIGHLIGHT))));
}

CButtonGlyphs& ButtonGlyphs()
{
    // Later calls return the same object until g_buttonGlyphs is reset.
    if (!g_buttonGlyphs)
        g_buttonGlyphs = std::make_unique<CButtonGlyphs>();
    return *g_buttonGlyphs;
}
