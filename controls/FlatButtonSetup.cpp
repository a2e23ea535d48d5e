// The flat button's set-up calls: style flags, the picture or image strip, the drop-down menu and
// the tooltip.
#include "controls/FlatButton.h"

#include "controls/ButtonGlyphs.h"
#include "bitmaps/DibConvert.h"
#include "bitmaps/DibSurface.h"

void CFlatButton::ReplaceImage(HBITMAP image)
{
    // A shared glyph belongs to every arrow button at once: it is let go of, never deleted.
    if (g_buttonGlyphs &&
        (m_image.get() == g_buttonGlyphs->m_upGlyph.get() || m_image.get() == g_buttonGlyphs->m_downGlyph.get()))
        m_image.release();
    m_image.reset(image);
}

int CFlatButton::SetStyleFlags(DWORD mask, BOOL on)
{
    // Returns 1 only when the flags really change, and then redraws the parent too.
    const DWORD style = on ? (m_style | mask) : (m_style & ~mask);
    if (style == m_style)
        return 0;
    m_style = style;
    Redraw(true);
    return 1;
}

int CFlatButton::SetBitmap(HINSTANCE instance, WORD id, DWORD style, BitmapRecolor mode)
{
    // A second call replaces the earlier pictures instead of losing them.
    ReplaceImage(LoadBitmapResource(instance, id, 24, mode));
    // The old grey copy always goes. A new one is made only if grey-when-cold or fade is set after
    // merging, so flags set by earlier calls count as well.
    m_altImage.reset();
    SetStyleFlags(style | FbsImage, TRUE);
    if (HasStyleFlag(FbsGrayWhenCold | FbsFade)) {
        // The grey copy comes from the stored colours, not the recoloured ones.
        UniqueBitmap stored(LoadBitmapResource(instance, id, 24, RecolorNone));
        m_altImage.reset(CreateGrayscaleDib(stored.get()));
    }
    // The style flags are set even when the picture failed to load.
    return m_image ? 1 : 0;
}

int CFlatButton::SetImageStrip(HINSTANCE instance, WORD id, DWORD style, BitmapRecolor mode)
{
    // A strip always fades and never gets a grey copy, because its bottom half is the hot picture.
    ReplaceImage(LoadMaskedBitmap(instance, id, mode));
    SetStyleFlags(style | FbsImageStrip | FbsFade | FbsImage, TRUE);
    SetStyleFlags(FbsGrayWhenCold, FALSE);
    m_altImage.reset();
    return m_image ? 1 : 0;
}

int CFlatButton::SetMenu(HINSTANCE instance, WORD id, int position, int defaultPosition)
{
    // m_menu is a submenu owned by m_loadedMenu, so both are cleared together before loading.
    m_loadedMenu.reset();
    m_menu = nullptr;
    HMENU loaded = LoadMenuA(instance, MAKEINTRESOURCEA(id));
    if (!loaded)
        return 0;
    m_loadedMenu.reset(loaded);
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_SUBMENU;
    // position picks an item of the loaded menu. An item without a submenu takes the failure path,
    // which also clears FbsDropDown.
    if (GetMenuItemInfoA(loaded, static_cast<UINT>(position), TRUE, &info))
        m_menu = info.hSubMenu;
    if (m_menu) {
        SetStyleFlags(FbsNoMenu, FALSE);
        SetStyleFlags(FbsDropDown, TRUE);
        // -1 leaves the default item as it is; any other value is taken as a position.
        if (defaultPosition != -1)
            SetMenuDefaultItem(m_menu, static_cast<UINT>(defaultPosition), TRUE);
        return 1;
    }
    m_loadedMenu.reset();
    SetStyleFlags(FbsNoMenu, TRUE);
    SetStyleFlags(FbsDropDown, FALSE);
    return 0;
}

// Copies at most 1023 characters plus the terminator. The tooltip window is created once, owned by
// the button. It asks for its text through TTN_GETDISPINFOA, which WindowProc passes to
// OnGetTooltipText. Null text clears the flag but keeps the tooltip window.
int CFlatButton::SetTooltip(HINSTANCE instance, LPCSTR text)
{
    if (text)
        lstrcpynA(m_tipText, text, sizeof(m_tipText));
    else
        m_tipText[0] = '\0';
    if (!m_tooltip) {
        m_tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr,
                                    instance, nullptr);
        if (m_tooltip) {
            SetWindowPos(m_tooltip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            TTTOOLINFOA tool = {};
            tool.cbSize = sizeof(tool);
            tool.uFlags = TTF_IDISHWND;
            tool.hwnd = m_hwnd;
            tool.uId = reinterpret_cast<UINT_PTR>(m_hwnd);
            tool.lpszText = LPSTR_TEXTCALLBACKA;
            SendMessageA(m_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    if (text)
        m_style |= FbsTooltip;
    else
        m_style &= ~static_cast<DWORD>(FbsTooltip);
    return 1;
}
