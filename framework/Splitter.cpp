/*
 * Lays out two panes around a bar inside m_rcSplitter and handles the splitter window's messages.
 * Bar positions are offsets along the split axis that SetSplitterPos clamps, and each layout
 * change goes through UpdateSplitterLayout, which moves the panes and repaints the bar. In
 * proportional style the position is also kept as parts of kProportionScale, so a resize can
 * restore the bar's proportion.
 */
#include "framework/Splitter.h"

#include <windowsx.h>

int CSplitterImplBase::Extent() const
{
    // Width for a side-by-side split, height for one above the other.
    return m_bVertical ? m_rcSplitter.right - m_rcSplitter.left : m_rcSplitter.bottom - m_rcSplitter.top;
}

void CSplitterImplBase::StoreProportionalPos()
{
    int room = Extent() - m_cxySplitBar;
    // For example, an extent of 404 with a 4-pixel bar leaves room 400, and position 100 stores
    // 100 * 10000 / 400 = 2500. With no room the old proportion is kept.
    if (room > 0)
        m_nProportionalPos = MulDiv(m_xySplitterPos, kProportionScale, room);
}

void CSplitterImplBase::UpdateProportionalPos()
{
    int room = Extent() - m_cxySplitBar;
    // The reverse of StoreProportionalPos: 2500 with a new room of 800 gives 200. Layout is left
    // to the caller.
    if (room > 0)
        SetSplitterPos(MulDiv(m_nProportionalPos, room, kProportionScale), false);
}

void CSplitterImplBase::SetSplitterRect(const RECT* rect, bool update)
{
    // The old extent is read before the rectangle changes, because the right-aligned shift needs
    // the difference: a bar at 300 in an extent that grows from 500 to 600 moves to 400.
    int oldExtent = Extent();
    if (rect)
        m_rcSplitter = *rect;
    else
        ::GetClientRect(SplitterWindow(), &m_rcSplitter);
    // A bar never positioned (-1) stays unpositioned, and UpdateSplitterLayout does nothing until
    // SetSplitterPos is called.
    if (m_xySplitterPos != -1) {
        if (m_dwExtendedStyle & SPLIT_PROPORTIONAL) {
            UpdateProportionalPos();
        } else if (m_dwExtendedStyle & SPLIT_RIGHTALIGNED) {
            // The second pane keeps its size.
            SetSplitterPos(m_xySplitterPos + Extent() - oldExtent, false);
        }
    }
    if (update)
        UpdateSplitterLayout();
}

void CSplitterImplBase::SetSplitterPanes(HWND first, HWND second, bool update)
{
    m_hWndPane[0] = first;
    m_hWndPane[1] = second;
    if (update)
        UpdateSplitterLayout();
}

bool CSplitterImplBase::SetSplitterPane(int pane, HWND hWnd, bool update)
{
    if (pane != 0 && pane != 1)
        return false;
    m_hWndPane[pane] = hWnd;
    if (update)
        UpdateSplitterLayout();
    return true;
}

bool CSplitterImplBase::SetSplitterPos(int xyPos, bool update)
{
    // The bar width comes from the system frame size if WM_CREATE has not set it yet.
    if (m_cxySplitBar == 0)
        m_cxySplitBar = ::GetSystemMetrics(m_bVertical ? SM_CXSIZEFRAME : SM_CYSIZEFRAME);
    int room = Extent() - m_cxySplitBar;
    if (xyPos == -1)
        xyPos = room / 2;
    // The clamp order matters. The upper limit is applied first, the minimum second and zero last,
    // so the minimum wins when there is too little room. With an extent of 100, a bar of 4 and
    // m_cxyMin 60, room is 96 and high is 36, and 50 becomes 36 and then 60. With negative room
    // the result is 0.
    int high = room - m_cxyMin;
    if (xyPos > high)
        xyPos = high;
    if (xyPos < m_cxyMin)
        xyPos = m_cxyMin;
    if (xyPos < 0)
        xyPos = 0;
    bool changed = xyPos != m_xySplitterPos;
    m_xySplitterPos = xyPos;
    // Every move, including a drag, refreshes the stored proportion.
    if (m_dwExtendedStyle & SPLIT_PROPORTIONAL)
        StoreProportionalPos();
    // Panes are moved only when the bar really moved.
    if (update && changed)
        UpdateSplitterLayout();
    return changed;
}

bool CSplitterImplBase::GetSplitterBarRect(LPRECT rect) const
{
    // Before the first positioning there is no bar, so pane rectangles and hit tests also fail.
    if (m_xySplitterPos == -1)
        return false;
    *rect = m_rcSplitter;
    if (m_bVertical) {
        rect->left = m_rcSplitter.left + m_xySplitterPos;
        rect->right = rect->left + m_cxySplitBar;
    } else {
        rect->top = m_rcSplitter.top + m_xySplitterPos;
        rect->bottom = rect->top + m_cxySplitBar;
    }
    return true;
}

bool CSplitterImplBase::GetSplitterPaneRect(int pane, LPRECT rect) const
{
    RECT bar;
    if ((pane != 0 && pane != 1) || !GetSplitterBarRect(&bar))
        return false;
    *rect = m_rcSplitter;
    if (m_bVertical) {
        if (pane == 0)
            rect->right = bar.left;
        else
            rect->left = bar.right;
    } else {
        if (pane == 0)
            rect->bottom = bar.top;
        else
            rect->top = bar.bottom;
    }
    return true;
}

void CSplitterImplBase::UpdateSplitterLayout()
{
    if (m_xySplitterPos == -1)
        return;
    for (int pane = 0; pane < 2; ++pane) {
        RECT rect;
        if (m_hWndPane[pane] && GetSplitterPaneRect(pane, &rect))
            ::SetWindowPos(m_hWndPane[pane], nullptr, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT bar;
    if (GetSplitterBarRect(&bar))
        ::InvalidateRect(SplitterWindow(), &bar, TRUE);
}

bool CSplitterImplBase::IsOverSplitterBar(int x, int y) const
{
    RECT bar;
    // The bar can be grabbed only when both panes are set.
    if (!m_hWndPane[0] || !m_hWndPane[1] || !GetSplitterBarRect(&bar))
        return false;
    POINT point = {x, y};
    return ::PtInRect(&bar, point) != FALSE;
}

void CSplitterImplBase::DrawSplitterBar(HDC dc)
{
    RECT bar;
    if (GetSplitterBarRect(&bar))
        ::FillRect(dc, &bar, ::GetSysColorBrush(COLOR_3DFACE));
}

bool CSplitterImplBase::HandleSplitterMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    HWND hWnd = SplitterWindow();
    lResult = 0;
    switch (uMsg) {
    case WM_CREATE:
        m_cxySplitBar = ::GetSystemMetrics(m_bVertical ? SM_CXSIZEFRAME : SM_CYSIZEFRAME);
        return false; // the default processing still runs
    case WM_SIZE:
        // Minimizing reports a zero client size; skipping it keeps the layout for the restore.
        if (wParam != SIZE_MINIMIZED)
            SetSplitterRect();
        return true;
    case WM_ERASEBKGND:
        // The panes cover everything but the bar, which WM_PAINT draws.
        lResult = 1;
        // With both panes set the erase is skipped and reported as done. With a pane missing, the
        // default erase runs.
        return m_hWndPane[0] && m_hWndPane[1];
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hWnd, &ps);
        DrawSplitterBar(dc);
        ::EndPaint(hWnd, &ps);
        return true;
    }
    case WM_SETCURSOR: {
        // Only the splitter's own client area is handled here; anything else keeps its default
        // cursor.
        if (reinterpret_cast<HWND>(wParam) != hWnd || LOWORD(lParam) != HTCLIENT)
            return false;
        POINT point;
        ::GetCursorPos(&point);
        ::ScreenToClient(hWnd, &point);
        if (!IsOverSplitterBar(point.x, point.y))
            return false;
        ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(m_bVertical ? IDC_SIZEWE : IDC_SIZENS)));
        lResult = TRUE;
        return true;
    }
    case WM_LBUTTONDOWN: {
        int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        if (IsOverSplitterBar(x, y)) {
            ::SetCapture(hWnd);
            // The offset keeps the bar from jumping to the cursor. With the bar at left + 200 and
            // a click at left + 202 the offset is 2, so moving to left + 252 sets position 250.
            m_cxyDragOffset = m_bVertical ? x - (m_rcSplitter.left + m_xySplitterPos)
                                          : y - (m_rcSplitter.top + m_xySplitterPos);
        }
        // Clicks off the bar are also taken, so they get no default processing.
        return true;
    }
    case WM_MOUSEMOVE: {
        int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        if (::GetCapture() == hWnd) {
            int pos = m_bVertical ? x - m_rcSplitter.left - m_cxyDragOffset : y - m_rcSplitter.top - m_cxyDragOffset;
            // UpdateWindow repaints at once so the bar follows the mouse during the drag.
            if (SetSplitterPos(pos, true))
                ::UpdateWindow(hWnd);
        }
        return true;
    }
    case WM_LBUTTONUP:
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
        return true;
    case WM_SETFOCUS:
        // Focus given to the splitter passes to the first pane, or to the second if the first is
        // not set.
        if (m_hWndPane[0])
            ::SetFocus(m_hWndPane[0]);
        else if (m_hWndPane[1])
            ::SetFocus(m_hWndPane[1]);
        return true;
    default:
        return false;
    }
}
