// A dialog's static text turned into a hyperlink: drawn underlined in link blue (purple once
// opened), a hand cursor over it, and a left press that opens its target through the shell.
#pragma once

#include "base/GdiObjects.h"
#include "controls/WindowTable.h"

#include <windows.h>

#include <string>

// The hand cursor shown over every link. It comes from a resource, so it is never freed.
class CLinkCursor {
public:
    HCURSOR get() const { return m_cursor; }
    void reset(HCURSOR cursor) { m_cursor = cursor; }

private:
    HCURSOR m_cursor = nullptr;
};

// How a press opens a target: ShellExecuteA's shape, so a test can stand in for the shell.
using ShellOpenFunction = HINSTANCE(WINAPI*)(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                             LPCSTR directory, INT show);

// The DrawTextA format for a static control of that style showing that text.
UINT LinkTextFormat(DWORD style, const char* text);

// Whether text may be a link's target: a web ("http://", "https://") or mail ("mailto:") address.
// Anything else would let the shell run a program.
bool IsLinkTarget(const char* text);

class CLinkStatic {
public:
    CLinkStatic() = default;
    // The control should be destroyed first; if it is not, the object lets go of it here.
    virtual ~CLinkStatic();
    CLinkStatic(const CLinkStatic&) = delete;
    CLinkStatic& operator=(const CLinkStatic&) = delete;

    // Subclasses the dialog's control with that id and gives it the parent's font underlined
    // (the default GUI font when the parent has none). 0 when the dialog has no such control.
    int AttachDlgItem(HWND dialog, int id);
    // The target the press opens: the program passes its own fixed addresses. A text that is no
    // web or mail address leaves the control without a target.
    void SetUrl(const char* text);
    // The cursor shown over every link that has a target; none: the default cursor.
    static void SetLinkCursor(HCURSOR cursor);
    // Puts open in place of the shell call; returns the one it replaced.
    static ShellOpenFunction SetShellOpen(ShellOpenFunction open);
    // Paints the control and the parent's background under it at once.
    void Redraw();

    virtual LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Cleanup();
    virtual void Draw(HDC dc);

    HWND hwnd() const { return m_hwnd; }
    bool visited() const { return m_visited != 0; }
    HFONT font() const { return m_font.get(); }
    // The target, or null when the control has none.
    const char* url() const { return m_url.empty() ? nullptr : m_url.c_str(); }

protected:
    HWND m_hwnd = nullptr;
    WNDPROC m_oldProc = nullptr;
    COLORREF m_normalColor = RGB(0, 0, 238);
    COLORREF m_visitedColor = RGB(85, 26, 139);
    int m_visited = 0;
    std::string m_url; // empty: the control is no link
    UniqueFont m_font;
};

// Every attached link control and its object.
extern WindowTable<CLinkStatic> g_linkWindows;
extern CLinkCursor g_linkCursor;

// False when the table has no room for it.
bool AddLinkWindow(CLinkStatic* link);
void RemoveLinkWindow(CLinkStatic* link);
CLinkStatic* FindLinkWindow(HWND window);

LRESULT CALLBACK LinkStaticSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
