// A window split into two panes side by side (or one above the other) by a draggable bar.
#pragma once

#include "framework/WindowImpl.h"

// Extended splitter styles.
constexpr DWORD SPLIT_PROPORTIONAL = 0x00000001; // the bar keeps its proportion when the splitter is resized
constexpr DWORD SPLIT_RIGHTALIGNED = 0x00000002; // the right (bottom) pane keeps its size instead

enum { SPLIT_PANE_LEFT = 0, SPLIT_PANE_RIGHT = 1, SPLIT_PANE_TOP = 0, SPLIT_PANE_BOTTOM = 1, SPLIT_PANE_NONE = -1 };

class CSplitterImplBase {
public:
    static constexpr int kProportionScale = 10000;

    HWND m_hWndPane[2] = {nullptr, nullptr};
    RECT m_rcSplitter = {0, 0, 0, 0};
    int m_xySplitterPos = -1; // offset of the bar from the splitter rectangle's left (top) edge
    int m_nProportionalPos = 0;
    int m_cxySplitBar = 0;
    int m_cxyMin = 0;
    int m_cxyDragOffset = 0;
    DWORD m_dwExtendedStyle = SPLIT_PROPORTIONAL;
    bool m_bVertical;

    explicit CSplitterImplBase(bool vertical) : m_bVertical(vertical) {}

    // Lays out the panes and the bar inside rect (client coordinates of the splitter window).
    void SetSplitterRect(const RECT* rect = nullptr, bool update = true);
    void SetSplitterPanes(HWND first, HWND second, bool update = true);
    bool SetSplitterPane(int pane, HWND hWnd, bool update = true);
    HWND GetSplitterPane(int pane) const { return pane == 0 || pane == 1 ? m_hWndPane[pane] : nullptr; }
    // Moves the bar; -1 puts it in the middle. Returns whether it moved.
    bool SetSplitterPos(int xyPos = -1, bool update = true);
    int GetSplitterPos() const { return m_xySplitterPos; }
    DWORD SetSplitterExtendedStyle(DWORD style)
    {
        DWORD old = m_dwExtendedStyle;
        m_dwExtendedStyle = style;
        return old;
    }
    void UpdateSplitterLayout();
    bool GetSplitterBarRect(LPRECT rect) const;
    bool GetSplitterPaneRect(int pane, LPRECT rect) const;
    bool IsOverSplitterBar(int x, int y) const;

protected:
    virtual HWND SplitterWindow() const = 0;
    virtual ~CSplitterImplBase() = default;

    int Extent() const;
    void StoreProportionalPos();
    void UpdateProportionalPos();
    void DrawSplitterBar(HDC dc);

    // Message handling shared by every splitter window.
    bool HandleSplitterMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
};

template <class T, bool t_bVertical = true>
class CSplitterImpl : public CSplitterImplBase {
public:
    CSplitterImpl() : CSplitterImplBase(t_bVertical) {}

protected:
    HWND SplitterWindow() const override { return static_cast<const T*>(this)->m_hWnd; }
};

// The vertical splitter: two panes left and right of the bar. Control notifications of the panes
// are passed on to the splitter's parent unchanged.
class CSplitterWindow : public CWindowImpl<CSplitterWindow, CWindow, CControlWinTraits>,
                        public CSplitterImpl<CSplitterWindow, true> {
public:
    DECLARE_WND_CLASS_EX("WTL_SplitterWindow", CS_DBLCLKS, COLOR_WINDOW)

    BEGIN_MSG_MAP(CSplitterWindow)
        if (HandleSplitterMessage(uMsg, wParam, lParam, lResult))
            return TRUE;
        FORWARD_NOTIFICATIONS()
    END_MSG_MAP()
};
