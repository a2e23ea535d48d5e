// The link tests' set-up: a parent window that has a font to give (or none), static controls on
// it, a stand-in for the shell that notes what it was asked to open, and a link that counts paints.
#pragma once

#include "controls/LinkStatic.h"
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"
#include "tests/widgets/Canvas.h"

#include <windows.h>

#include <string>
#include <vector>

namespace linktest {

inline constexpr COLORREF kLinkBlue = RGB(0, 0, 238);
inline constexpr COLORREF kVisitedPurple = RGB(85, 26, 139);
inline constexpr COLORREF kBackground = RGB(0, 128, 0); // none of the colours a link draws
inline constexpr char kSite[] = "https://ombrix.example/";

// What the stand-in for the shell was asked to open.
struct ShellCall {
    HWND owner;
    std::string verb;
    std::string file;
    bool noParameters;
    bool noDirectory;
    INT show;
};
inline std::vector<ShellCall> g_shellCalls;
inline HINSTANCE g_shellAnswer = reinterpret_cast<HINSTANCE>(42);

inline HINSTANCE WINAPI RecordShellOpen(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show)
{
    g_shellCalls.push_back({owner, verb ? verb : "", file ? file : "", parameters == nullptr, directory == nullptr,
                            show});
    return g_shellAnswer;
}

// A parent that answers WM_GETFONT with a font of its own (or none), as a dialog does.
inline HFONT g_parentFont = nullptr;

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_GETFONT)
        return reinterpret_cast<LRESULT>(g_parentFont);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

inline const char* ParentClass()
{
    return testutil::RegisterTestClass("OmbrixLinkParent", ParentProc);
}

// Counts its paintings, so a test can see when the control was drawn.
class CountingLink : public CLinkStatic {
public:
    int draws = 0;
    void Draw(HDC dc) override
    {
        ++draws;
        CLinkStatic::Draw(dc);
    }
};

class LinkStatic : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_shellCalls.clear();
        g_shellAnswer = reinterpret_cast<HINSTANCE>(42);
        m_previousOpen = CLinkStatic::SetShellOpen(RecordShellOpen);
        // Unsmoothed, so that every text pixel has one of the colours the tests look for.
        m_font.reset(CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                                 "Tahoma"));
        g_parentFont = m_font.get();
        parent = CreateWindowExA(0, ParentClass(), "links", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 300,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        testutil::PumpMessages();
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        testutil::PumpMessages();
        g_parentFont = nullptr;
        CLinkStatic::SetShellOpen(m_previousOpen);
        CLinkStatic::SetLinkCursor(nullptr);
    }

    HWND AddStatic(int id, const char* text, DWORD style, int width = 200, int height = 40)
    {
        return CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | style, 10, 10 + (id % 5) * 50, width,
                               height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    }

    // The link's own drawing on a canvas of its client size.
    static void Paint(CLinkStatic& link, Canvas& canvas)
    {
        canvas.Fill(kBackground);
        link.Draw(canvas.dc());
    }

    HWND parent = nullptr;

private:
    ShellOpenFunction m_previousOpen = nullptr;
    UniqueFont m_font;
};

} // namespace linktest
