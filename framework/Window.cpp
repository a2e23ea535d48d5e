/*
 * Holds the out-of-line CWindow members and a free centring helper. Create turns an optional
 * rectangle into position and size, stores the new handle in m_hWnd, and DestroyWindow clears that
 * handle only when destruction succeeds. ModifyStyle and ModifyStyleEx share one helper that
 * writes the style word only when the bits actually change. Two centring routines exist:
 * CenterWindow picks its reference window and bounding area by whether the window is a child or
 * top-level, while CenterWindowOver always bounds by the work area and clamps each axis through
 * Place.
 */
#include "framework/Window.h"

#include "framework/Module.h"

HWND CWindow::Create(LPCSTR className, HWND parent, const RECT* rect, LPCSTR windowName, DWORD style, DWORD exStyle,
                     UINT_PTR idOrMenu, LPVOID createParam)
{
    // With no rectangle, every coordinate and both sizes become CW_USEDEFAULT; a rectangle
    // {10,20,110,70} gives x 10, y 20, width 100 and height 50.
    RECT r = rect ? *rect : RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    int width = rect ? r.right - r.left : CW_USEDEFAULT;
    int height = rect ? r.bottom - r.top : CW_USEDEFAULT;
    m_hWnd = ::CreateWindowExA(exStyle, className, windowName, style, r.left, r.top, width, height, parent,
                               reinterpret_cast<HMENU>(idOrMenu), g_module.GetModuleInstance(), createParam);
    return m_hWnd;
}

BOOL CWindow::DestroyWindow()
{
    // On failure the handle stays in m_hWnd, so the object still refers to the window.
    if (!::DestroyWindow(m_hWnd))
        return FALSE;
    m_hWnd = nullptr;
    return TRUE;
}

namespace {

BOOL ModifyLong(HWND hWnd, int index, DWORD remove, DWORD add, UINT swpFlags)
{
    // Both style words fit in 32 bits, so the LONG_PTR is narrowed to a DWORD before masking.
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hWnd, index));
    DWORD newStyle = (style & ~remove) | add;
    // Removing and re-adding the same bit leaves the style unchanged; nothing is written and
    // SetWindowPos is not called.
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtrA(hWnd, index, static_cast<LONG_PTR>(newStyle));
    // Caller flags are applied with size, position, z-order and activation left untouched.
    if (swpFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

} // namespace

BOOL CWindow::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, remove, add, swpFlags);
}

BOOL CWindow::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, swpFlags);
}

BOOL CWindow::ScreenToClient(LPRECT rect) const
{
    // A RECT is laid out as two POINTs, (left, top) then (right, bottom), so both corners convert
    // in place; if the first conversion fails, the second is skipped.
    POINT* corners = reinterpret_cast<POINT*>(rect);
    return ::ScreenToClient(m_hWnd, &corners[0]) && ::ScreenToClient(m_hWnd, &corners[1]);
}

BOOL CWindow::ClientToScreen(LPRECT rect) const
{
    POINT* corners = reinterpret_cast<POINT*>(rect);
    return ::ClientToScreen(m_hWnd, &corners[0]) && ::ClientToScreen(m_hWnd, &corners[1]);
}

BOOL CWindow::CenterWindow(HWND hWndCenter)
{
    DWORD style = GetStyle();
    bool child = (style & WS_CHILD) != 0;
    if (!hWndCenter)
        hWndCenter = child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);

    RECT self;
    ::GetWindowRect(m_hWnd, &self);
    int width = self.right - self.left;
    int height = self.bottom - self.top;

    RECT area, over;
    HWND parent = child ? ::GetParent(m_hWnd) : nullptr;
    if (child) {
        // Children are placed in their parent's client coordinates.
        ::GetClientRect(parent, &area);
        // The reference window's screen rectangle is mapped into the parent's client coordinates,
        // so both rectangles share one frame.
        if (hWndCenter && hWndCenter != parent) {
            ::GetWindowRect(hWndCenter, &over);
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&over), 2);
        } else {
            over = area;
        }
    } else {
        // A hidden or minimised reference is dropped, and the window centres over the work area
        // instead.
        if (hWndCenter && (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)))
            hWndCenter = nullptr;
        MONITORINFO info = {};
        info.cbSize = sizeof(info);
        // The monitor is taken from the reference, or from this window when there is none; if its
        // info cannot be read, the primary work area is used.
        HMONITOR monitor = ::MonitorFromWindow(hWndCenter ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
        if (monitor && ::GetMonitorInfoA(monitor, &info))
            area = info.rcWork;
        else
            ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        if (hWndCenter)
            ::GetWindowRect(hWndCenter, &over);
        else
            over = area;
    }

    // For over {0,0,800,600} and a 300 by 200 window, x is 400-150=250 and y is 300-100=200; the
    // right and bottom clamps run first, so the left and top edges win when the window is larger
    // than the area.
    int x = (over.left + over.right) / 2 - width / 2;
    int y = (over.top + over.bottom) / 2 - height / 2;
    if (x + width > area.right)
        x = area.right - width;
    if (x < area.left)
        x = area.left;
    if (y + height > area.bottom)
        y = area.bottom - height;
    if (y < area.top)
        y = area.top;
    return ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

RECT WorkArea()
{
    RECT area = {};
    // If the work area cannot be read, the full primary screen size is used instead.
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) {
        area.left = 0;
        area.top = 0;
        area.right = GetSystemMetrics(SM_CXSCREEN);
        area.bottom = GetSystemMetrics(SM_CYSCREEN);
    }
    return area;
}

// The centred coordinate on one axis, pulled back inside [low, high); the low edge wins.
LONG Place(LONG refLow, LONG refHigh, LONG size, LONG low, LONG high)
{
    // Over 100..900 with size 300, pos is 100+(800-300)/2=350; over 700..1100 in area 0..1000, pos
    // 750 overruns 1000 and becomes 700.
    LONG pos = refLow + (refHigh - refLow - size) / 2;
    if (pos < low)
        pos = low;
    else if (pos + size > high)
        pos = high - size;
    return pos;
}

} // namespace

BOOL CenterWindowOver(HWND window, HWND other)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    LONG width = rect.right - rect.left;
    LONG height = rect.bottom - rect.top;

    RECT area = WorkArea();
    RECT ref = {};
    // A null, unreadable or all-zero reference rectangle is replaced by the work area.
    if (!other || !GetWindowRect(other, &ref) || (ref.left == 0 && ref.top == 0 && ref.right == 0 && ref.bottom == 0))
        ref = area;

    LONG x = Place(ref.left, ref.right, width, area.left, area.right);
    LONG y = Place(ref.top, ref.bottom, height, area.top, area.bottom);
    // No move is made when both coordinates already match.
    if (x == rect.left && y == rect.top)
        return 0;
    return SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
