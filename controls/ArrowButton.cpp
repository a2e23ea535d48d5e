// Arrow buttons show the shared up or down glyph and give it back instead of deleting it.
#include "controls/ArrowButton.h"

#include "controls/ButtonGlyphs.h"

CArrowButton::~CArrowButton()
{
    LetGoOfGlyph();
}

int CArrowButton::Attach(HWND window, DWORD style)
{
    CButtonGlyphs& glyphs = ButtonGlyphs();
    LetGoOfGlyph();
    m_image.reset((style & FbsArrowUp) ? glyphs.m_upGlyph.get() : glyphs.m_downGlyph.get());
    return CFlatButton::Attach(window, style);
}

void CArrowButton::Cleanup()
{
    LetGoOfGlyph();
    CFlatButton::Cleanup();
}

void CArrowButton::LetGoOfGlyph()
{
    if (!g_buttonGlyphs)
        return;
    if (m_image.get() == g_buttonGlyphs->m_upGlyph.get() || m_image.get() == g_buttonGlyphs->m_downGlyph.get())
        m_image.release();
}
