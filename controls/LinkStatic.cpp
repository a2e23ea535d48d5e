// The hyperlink static: attaching, the window procedure, the press that opens the target, drawing.
#include "controls/LinkStatic.h"

#include <shellapi.h>

#include <cstring>

// LinkStaticSubclassProc passes each message, with its window, to this table; AddLinkWindow,
// RemoveLinkWindow and FindLinkWindow also work on it, so all link controls share it.
WindowTable<CLinkStatic> g_linkWindows;
// One cursor serves every link: SetLinkCursor replaces it and WM_SETCURSOR reads it.
CLinkCursor g_linkCursor;

namespace {

// The function a press calls to open the target. Only SetShellOpen assigns it, and it puts
// ShellExecuteA in place of a null, so the pointer is never null.
ShellOpenFunction g_shellOpen = ShellExecuteA;

bool StartsWithNoCase(const char* text, const char* prefix)
{
    size_t length = std::strlen(prefix);
    return std::strlen(text) >= length && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text,
                                                         static_cast<int>(length), prefix,
                                                         static_cast<int>(length)) == CSTR_EQUAL;
}

} // namespace

// Centred and right-aligned texts wrap. SS_LEFTNOWORDWRAP stays on unwrapped lines. Any other
// type, left included, wraps from the left.
UINT LinkTextFormat(DWORD style, const char* text)
{
    UINT format;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format = DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format = DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_LEFTNOWORDWRAP:
        format = DT_LEFT;
        break;
    default:
        format = DT_WORDBREAK;
        break;
    }
    // SS_CENTERIMAGE replaces the alignment. A one-line text is centred both ways. A text with a
    // CR LF keeps its lines and is centred only horizontally, because DT_VCENTER needs
    // DT_SINGLELINE, which would join the lines.
    if (style & SS_CENTERIMAGE)
        format = std::strstr(text, "\r\n") ? DT_CENTER : DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    return format;
}

bool IsLinkTarget(const char* text)
{
    if (!text)
        return false;
    // A scheme needs at least one character after it: "mailto:" alone fails and "mailto:x" passes.
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (StartsWithNoCase(text, scheme) && text[std::strlen(scheme)] != '\0')
            return true;
    return false;
}

bool AddLinkWindow(CLinkStatic* link)
{
    return g_linkWindows.Add(link->hwnd(), link);
}

void RemoveLinkWindow(CLinkStatic* link)
{
    g_linkWindows.Remove(link);
}

CLinkStatic* FindLinkWindow(HWND window)
{
    return g_linkWindows.Find(window);
}

LRESULT CALLBACK LinkStaticSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return g_linkWindows.Dispatch(hwnd, message, wParam, lParam);
}

// Unhooks only when the table still maps the control to this object. An object whose control was
// destroyed (m_hwnd null) or handed to another object leaves the table alone.
CLinkStatic::~CLinkStatic()
{
    // A control that outlives its object must not reach it through the table any more.
    if (m_hwnd && FindLinkWindow(m_hwnd) == this)
        g_linkWindows.Unsubclass(m_hwnd, this, LinkStaticSubclassProc, m_oldProc);
}

int CLinkStatic::AttachDlgItem(HWND dialog, int id)
{
    // Only the low 16 bits select the control, so an id of 0x10001 finds control 1.
    HWND control = GetDlgItem(dialog, id & 0xFFFF);
    WNDPROC oldProc = nullptr;
    // Subclassing comes before any member is set. On failure m_oldProc and m_hwnd keep their
    // earlier values.
    if (!control || !g_linkWindows.Subclass(control, this, LinkStaticSubclassProc, &oldProc))
        return 0;
    m_oldProc = oldProc;
    m_hwnd = control;

    LOGFONTA font = {};
    HFONT parentFont = reinterpret_cast<HFONT>(SendMessageA(GetParent(control), WM_GETFONT, 0, 0));
    if (!parentFont || !GetObjectA(parentFont, sizeof(font), &font)) {
        // The structure is zeroed again so that a partial read of the parent's font leaves nothing
        // behind.
        font = LOGFONTA{};
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    }
    font.lfUnderline = 1;
    m_font.reset(CreateFontIndirectA(&font));
    return 1;
}

void CLinkStatic::SetUrl(const char* text)
{
    // Clearing first means a rejected text also removes an earlier target.
    m_url.clear();
    if (!IsLinkTarget(text))
        return;
    // The copy can throw when memory runs out; the catch keeps the exception from leaving the
    // call.
    try {
        m_url = text;
    } catch (...) {
        m_url.clear(); // no copy, no link
    }
}

void CLinkStatic::SetLinkCursor(HCURSOR cursor)
{
    g_linkCursor.reset(cursor);
}

ShellOpenFunction CLinkStatic::SetShellOpen(ShellOpenFunction open)
{
    ShellOpenFunction previous = g_shellOpen;
    g_shellOpen = open ? open : ShellExecuteA;
    return previous;
}

void CLinkStatic::Redraw()
{
    InvalidateRect(m_hwnd, nullptr, TRUE);
    UpdateWindow(m_hwnd);
    // The text is drawn transparently: the parent's background under it must be painted again.
    HWND parent = GetParent(m_hwnd);
    RECT area;
    if (!parent || !GetWindowRect(m_hwnd, &area))
        return;
    // GetWindowRect gives screen coordinates. Mapping both corners from the screen (null) into the
    // parent gives the parent's client coordinates that InvalidateRect needs.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
    InvalidateRect(parent, &area, TRUE);
    UpdateWindow(parent);
}

void CLinkStatic::Cleanup()
{
    m_font.reset();
    m_url.clear();
    m_visited = 0;
}

LRESULT CLinkStatic::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // After this unhook m_hwnd is null, so the destructor skips its own unhook.
    case WM_DESTROY:
        Cleanup();
        g_linkWindows.Unsubclass(hwnd, this, LinkStaticSubclassProc, m_oldProc);
        m_hwnd = nullptr;
        break;
    case WM_ENABLE:
        Redraw();
        // The posted message comes back through the default branch below and repaints once more.
        PostMessageA(hwnd, CheckMousePosMessage(), 0, 0);
        break;
    case WM_PAINT: {
        PaintDc paint(hwnd);
        Draw(paint.get());
        // Returns without DefWindowProcA, because the paint is complete here.
        return 1;
    }
    case WM_SETCURSOR:
        if (!m_url.empty() && g_linkCursor.get()) {
            SetCursor(g_linkCursor.get());
            return 1;
        }
        break;
    case WM_STYLECHANGED:
        // Only a change of WS_DISABLED in the basic style posts the check; other style changes
        // fall through.
        if (static_cast<int>(wParam) == GWL_STYLE) {
            const auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
            if ((change->styleOld ^ change->styleNew) & WS_DISABLED)
                PostMessageA(hwnd, CheckMousePosMessage(), 0, 0);
        }
        break;
    case WM_LBUTTONDOWN:
        // A disabled link, or one without a target, ignores the press. The redraw shows
        // m_visitedColor.
        if (IsWindowEnabled(hwnd) && !m_url.empty()) {
            g_shellOpen(nullptr, "open", m_url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
            m_visited = 1; // whatever the shell answered
            Redraw();
        }
        break;
    default:
        if (message == CheckMousePosMessage()) {
            Redraw();
            return 1;
        }
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void CLinkStatic::Draw(HDC dc)
{
    // The link's font is selected for the scope and the old one is put back at its end.
    ScopedSelection font(dc, m_font.get());
    COLORREF oldColor = SetTextColor(dc, m_visited ? m_visitedColor : m_normalColor);
    int oldMode = SetBkMode(dc, TRANSPARENT);

    // The buffer is zeroed so that a failed read draws nothing; texts longer than 1023 characters
    // are cut.
    char text[1024] = {};
    GetWindowTextA(m_hwnd, text, sizeof(text));
    UINT format = LinkTextFormat(static_cast<DWORD>(GetWindowLongPtrA(m_hwnd, GWL_STYLE)), text);
    RECT client = {};
    GetClientRect(m_hwnd, &client);

    if (IsWindowEnabled(m_hwnd)) {
        DrawTextA(dc, text, -1, &client, format);
    } else {
        // The whole box moves, so a centred text moves by exactly one pixel too.
        RECT shadow = client;
        // A disabled link is drawn embossed: first a shadow copy one pixel up and left, then the
        // highlight copy in place.
        OffsetRect(&shadow, -1, -1);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        DrawTextA(dc, text, -1, &shadow, format);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, text, -1, &client, format);
    }

    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
}
