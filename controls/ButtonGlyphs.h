// The drawing resources every flat button shares: the drop-down triangle, the two arrow glyphs,
// the checked-fill brush and a monochrome memory context for the disabled look.
#pragma once

#include "base/GdiObjects.h"

#include <windows.h>

#include <memory>

class CButtonGlyphs {
public:
    // Built from the system colours in force now; not rebuilt when they change later.
    CButtonGlyphs();
    CButtonGlyphs(const CButtonGlyphs&) = delete;
    CButtonGlyphs& operator=(const CButtonGlyphs&) = delete;

    UniqueBitmap m_dropArrow;
    int m_dropArrowWidth = 9;
    int m_dropArrowHeight = 6;
    UniqueBrush m_checkedBrush;
    MemoryDc m_monoDc{nullptr};
    UniqueBitmap m_downGlyph;
    UniqueBitmap m_upGlyph;
};

// Built by StartFlatButtons (FlatButton.h), released at exit.
extern std::unique_ptr<CButtonGlyphs> g_buttonGlyphs;

// The glyphs, built on first use.
CButtonGlyphs& ButtonGlyphs();
