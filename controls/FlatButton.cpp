// The flat button's object: attaching, the set-up calls, hit testing, text measure and the
// window table that leads every message of a button window to its object.
#include "controls/FlatButton.h"

#include "bitmaps/DibConvert.h"
#include "bitmaps/DibSurface.h"
#include "controls/ButtonGlyphs.h"
#include "framework/WindowBinding.h"

#include <cstring>

UINT g_checkMousePosMsg = 0;
WindowTable<CFlatButton> g_buttonWindows;

void RegisterCheckMousePosMsg()
{
    g_checkMousePosMsg = RegisterWindowMessageA("WM_CHECK_MOUSE_POS");
}

void StartFlatButtons()
{
    if (!g_checkMousePosMsg)
        RegisterCheckMousePosMsg();
    ButtonGlyphs();
}

bool AddButtonWindow(CFlatButton* button)
{
    return g_buttonWindows.Add(button->hwnd(), button);
}

void RemoveButtonWindow(CFlatButton* button)
{
    g_buttonWindows.Remove(button);
}

CFlatButton* FindButtonWindow(HWND window)
{
    return g_buttonWindows.Find(window);
}

LRESULT CALLBACK FlatButtonSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return framework::Guarded(
        [&]() -> LRESULT {
            if (CFlatButton* button = FindButtonWindow(window))
                return button->WindowProc(window, message, wParam, lParam);
            return DefWindowProcA(window, message, wParam, lParam);
        },
        [] { return LRESULT(0); });
}

CFlatButton::CFlatButton() = default;

CFlatButton::~CFlatButton()
{
    if (!m_hwnd || FindButtonWindow(m_hwnd) != this)
        return;
    RemoveButtonWindow(this);
    if (IsWindow(m_hwnd) &&
        GetWindowLongPtrA(m_hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(FlatButtonSubclassProc))
        SetWindowLongPtrA(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
}

int CFlatButton::Attach(HWND window, DWORD style)
{
    try {
        StartFlatButtons();
    } catch (...) {
        return 0;
    }
    m_style = style;
    m_hwnd = window;
    m_oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FlatButtonSubclassProc)));
    if (!AddButtonWindow(this)) {
        // No room in the table: the window keeps its own procedure and nothing is attached.
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
        m_hwnd = nullptr;
        return 0;
    }
    RECT client = {};
    GetClientRect(window, &client);
    MakeCanvas(client.right, client.bottom);
    return 1;
}

int CFlatButton::Create(LPCSTR text, HWND parent, int id, DWORD style, const RECT* rect)
{
    const int x = rect ? rect->left : 0;
    const int y = rect ? rect->top : 0;
    const int width = rect ? rect->right - rect->left + 1 : 0;
    const int height = rect ? rect->bottom - rect->top + 1 : 0;
    HWND window = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
    if (!window)
        return 0;
    // The process's BUTTON class: a quick second press on an arrow must arrive as a press.
    SetClassLongPtrA(window, GCL_STYLE, GetClassLongPtrA(window, GCL_STYLE) & ~static_cast<LONG_PTR>(CS_DBLCLKS));
    return Attach(window, style);
}

int CFlatButton::AttachDlgItem(HWND dialog, int id, DWORD style)
{
    HWND item = GetDlgItem(dialog, static_cast<WORD>(id));
    return item ? Attach(item, style) : 0;
}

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
    m_altImage.reset();
    SetStyleFlags(style | FbsImage, TRUE);
    if (HasStyleFlag(FbsGrayWhenCold | FbsFade)) {
        // The grey copy comes from the stored colours, not the recoloured ones.
        UniqueBitmap stored(LoadBitmapResource(instance, id, 24, RecolorNone));
        m_altImage.reset(CreateGrayscaleDib(stored.get()));
    }
    return m_image ? 1 : 0;
}

int CFlatButton::SetImageStrip(HINSTANCE instance, WORD id, DWORD style, BitmapRecolor mode)
{
    ReplaceImage(LoadMaskedBitmap(instance, id, mode));
    SetStyleFlags(style | FbsImageStrip | FbsFade | FbsImage, TRUE);
    SetStyleFlags(FbsGrayWhenCold, FALSE);
    m_altImage.reset();
    return m_image ? 1 : 0;
}

int CFlatButton::SetMenu(HINSTANCE instance, WORD id, int position, int defaultPosition)
{
    m_loadedMenu.reset();
    m_menu = nullptr;
    HMENU loaded = LoadMenuA(instance, MAKEINTRESOURCEA(id));
    if (!loaded)
        return 0;
    m_loadedMenu.reset(loaded);
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_SUBMENU;
    if (GetMenuItemInfoA(loaded, static_cast<UINT>(position), TRUE, &info))
        m_menu = info.hSubMenu;
    if (m_menu) {
        SetStyleFlags(FbsNoMenu, FALSE);
        SetStyleFlags(FbsDropDown, TRUE);
        if (defaultPosition != -1)
            SetMenuDefaultItem(m_menu, static_cast<UINT>(defaultPosition), TRUE);
        return 1;
    }
    m_loadedMenu.reset();
    SetStyleFlags(FbsNoMenu, TRUE);
    SetStyleFlags(FbsDropDown, FALSE);
    return 0;
}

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

ButtonPart CFlatButton::HitTest(int x, int y) const
{
    RECT client = {};
    GetClientRect(m_hwnd, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    if (x > w || y > h || x < 0 || y < 0)
        return PartNone;
    if ((m_style & FbsDropDown) && x > w - 12)
        return PartArrow;
    return PartBody;
}

void CFlatButton::Redraw(bool withParent)
{
    if (!m_hwnd)
        return;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    UpdateWindow(m_hwnd);
    if (withParent) {
        HWND parent = GetParent(m_hwnd);
        RECT area = {};
        GetWindowRect(m_hwnd, &area);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
        InvalidateRect(parent, &area, TRUE);
        UpdateWindow(parent);
    }
}

void StripPrefixAmpersands(char* text)
{
    char* out = text;
    for (const char* in = text; *in; ++in) {
        if (*in == '&') {
            ++in; // the character after it stays, whatever it is
            if (!*in)
                break;
        }
        *out++ = *in;
    }
    *out = '\0';
}

SIZE CFlatButton::GetTextExtent() const
{
    char text[1024] = {};
    GetWindowTextA(m_hwnd, text, sizeof(text));
    StripPrefixAmpersands(text);
    SIZE size = {0, 0};
    WindowDc dc(m_hwnd);
    if (!dc.get())
        return size;
    HFONT font = reinterpret_cast<HFONT>(CallWindowProcA(m_oldProc, m_hwnd, WM_GETFONT, 0, 0));
    ScopedSelection selected(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    GetTextExtentPoint32A(dc.get(), text, lstrlenA(text), &size);
    return size;
}

void CFlatButton::OnClick()
{
    const LONG_PTR id = GetWindowLongPtrA(m_hwnd, GWLP_ID);
    PostMessageA(GetParent(m_hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(m_hwnd));
}

void CFlatButton::OnGetTooltipText(NMTTDISPINFOA* request)
{
    if (!(m_style & FbsTooltip) || !request)
        return;
    const char* shown = strrchr(m_tipText, '\n');
    // The request's own buffer holds 80 characters; pointing at ours fits a tip of any length.
    request->lpszText = const_cast<char*>(shown ? shown + 1 : m_tipText);
    request->hinst = nullptr;
}

void CFlatButton::Cleanup()
{
    m_loadedMenu.reset();
    m_menu = nullptr;
    m_image.reset();
    m_altImage.reset();
    m_canvas.reset();
    m_tooltip = nullptr;
    m_hoverPart = PartNone;
    m_pressedPart = PartNone;
    m_alpha = 255;
    m_tipText[0] = '\0';
}

UINT RepeatDelayMs(bool read, int delaySetting)
{
    return read ? static_cast<UINT>(delaySetting + 1) * 250 : 250;
}

UINT RepeatPeriodMs(bool read, int speedSetting)
{
    return read ? static_cast<UINT>(20000 / (10 * speedSetting + 25)) : 250;
}
