// The flat button's object: the window table's forwards, attaching and letting go, hit testing,
// repaint, text measure, the click and the clean-up.
#include "controls/FlatButton.h"

#include "controls/ButtonGlyphs.h"

#include <cstring>

// It is 0 until registered, and StartFlatButtons registers it only while it is still 0.
UINT g_checkMousePosMsg = 0;
WindowTable<CFlatButton> g_buttonWindows;

// Stores the message number that CheckMousePosMessage returns, for use by every flat button.
void RegisterCheckMousePosMsg()
{
    g_checkMousePosMsg = CheckMousePosMessage();
}

// Repeated calls add nothing: the message is registered once, and ButtonGlyphs returns the set it
// has already built.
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
    return g_buttonWindows.Dispatch(window, message, wParam, lParam);
}

CFlatButton::CFlatButton() = default;

// The subclass is removed only when the table still maps this window to this object, so another
// button's subclass on the same window is left in place.
CFlatButton::~CFlatButton()
{
    if (m_hwnd && FindButtonWindow(m_hwnd) == this)
        g_buttonWindows.Unsubclass(m_hwnd, this, FlatButtonSubclassProc, m_oldProc);
}

int CFlatButton::Attach(HWND window, DWORD style)
{
    // Building the glyphs allocates memory and may throw; an exception becomes a failed attach
    // with nothing subclassed.
    try {
        StartFlatButtons();
    } catch (...) {
        return 0;
    }
    // A second attach of this object, or of a window some button has, is refused.
    WNDPROC oldProc = nullptr;
    if (!g_buttonWindows.Subclass(window, this, FlatButtonSubclassProc, &oldProc))
        return 0;
    m_oldProc = oldProc;
    m_style = style;
    m_hwnd = window;
    RECT client = {};
    GetClientRect(window, &client);
    // The canvas is sized to the client area at attach time.
    MakeCanvas(client.right, client.bottom);
    return 1;
}

int CFlatButton::Create(LPCSTR text, HWND parent, int id, DWORD style, const RECT* rect)
{
    const int x = rect ? rect->left : 0;
    const int y = rect ? rect->top : 0;
    // The rectangle is inclusive, so left 10 and right 29 give a width of 20. A null rect gives a
    // 0 x 0 window at the origin.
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

ButtonPart CFlatButton::HitTest(int x, int y) const
{
    RECT client = {};
    GetClientRect(m_hwnd, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    // Points outside the client area hit nothing. The edges compare with > rather than >=, so x ==
    // w still counts as inside.
    if (x > w || y > h || x < 0 || y < 0)
        return PartNone;
    // The rightmost 12 columns form the arrow part: for w = 80, x = 69..80.
    if ((m_style & FbsDropDown) && x > w - 12)
        return PartArrow;
    return PartBody;
}

void CFlatButton::Redraw(bool withParent)
{
    if (!m_hwnd)
        return;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    // UpdateWindow repaints at once instead of waiting for the next WM_PAINT.
    UpdateWindow(m_hwnd);
    if (withParent) {
        HWND parent = GetParent(m_hwnd);
        RECT area = {};
        GetWindowRect(m_hwnd, &area);
        // The window rectangle is mapped from screen to parent client coordinates, so the parent
        // repaints the area behind the button.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
        InvalidateRect(parent, &area, TRUE);
        UpdateWindow(parent);
    }
}

// Removes mnemonic markers in place: "&File" becomes "File", "A&&B" becomes "A&B", and a trailing
// "&" is dropped.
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
    // Text longer than 1023 characters is cut off by GetWindowTextA.
    char text[1024] = {};
    GetWindowTextA(m_hwnd, text, sizeof(text));
    StripPrefixAmpersands(text);
    SIZE size = {0, 0};
    WindowDc dc(m_hwnd);
    if (!dc.get())
        return size;
    // The font is asked from the original window procedure, because the subclass procedure would
    // route the message back through the window table.
    HFONT font = reinterpret_cast<HFONT>(CallWindowProcA(m_oldProc, m_hwnd, WM_GETFONT, 0, 0));
    // The stock system font is used when the button has no font set.
    ScopedSelection selected(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    GetTextExtentPoint32A(dc.get(), text, lstrlenA(text), &size);
    return size;
}

void CFlatButton::OnClick()
{
    const LONG_PTR id = GetWindowLongPtrA(m_hwnd, GWLP_ID);
    // The message is posted rather than sent, so the parent handles the click after the current
    // message has returned.
    PostMessageA(GetParent(m_hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(m_hwnd));
}

void CFlatButton::OnGetTooltipText(NMTTDISPINFOA* request)
{
    if (!(m_style & FbsTooltip) || !request)
        return;
    // Only the text after the last newline is shown: "Save\nSave the file" shows "Save the file".
    const char* shown = strrchr(m_tipText, '\n');
    // The request's own buffer holds 80 characters; pointing at ours fits a tip of any length.
    request->lpszText = const_cast<char*>(shown ? shown + 1 : m_tipText);
    request->hinst = nullptr;
}

void CFlatButton::Cleanup()
{
    // The owned menu, the images and the canvas are reset, while m_menu and m_tooltip are only set
    // to null. This returns the object to its unattached look.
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
