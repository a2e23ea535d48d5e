/*
 * Checks CLinkStatic's free helpers and its life cycle. The helpers are LinkTextFormat, which
 * picks the DrawText flags for each static style, and IsLinkTarget, whose filter SetUrl follows.
 * The life-cycle tests cover attaching to and detaching from the control, the font choice, opening
 * the target on a press, and the hand cursor. Shell open requests are read back from g_shellCalls,
 * and g_shellAnswer sets what they return. g_linkWindows counts the attached controls that
 * FindLinkWindow looks up.
 */
#include "tests/controls/LinkFixture.h"

#include <windows.h>

namespace {

using namespace linktest;

TEST(LinkTextFormat, StaticTypeAndCentredImageChooseTheFormat)
{
    // Word wrapping is on for every type except SS_LEFTNOWORDWRAP, and SS_NOTIFY and WS_DISABLED
    // leave the flags alone. SS_CENTERIMAGE centres the text, and also centres it vertically on
    // one line unless the text holds "\r\n". A bare "\n" still counts as one line.
    struct Case {
        DWORD style;
        const char* text;
        UINT format;
    } cases[] = {
        {SS_LEFT, "a", DT_WORDBREAK},
        {SS_CENTER, "a", DT_CENTER | DT_WORDBREAK},
        {SS_RIGHT, "a", DT_RIGHT | DT_WORDBREAK},
        {SS_LEFTNOWORDWRAP, "a", DT_LEFT},
        {SS_SIMPLE, "a", DT_WORDBREAK},
        {SS_RIGHT | SS_NOTIFY | WS_DISABLED, "a", DT_RIGHT | DT_WORDBREAK},
        {SS_CENTERIMAGE, "one line", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {SS_RIGHT | SS_CENTERIMAGE, "two\r\nlines", DT_CENTER},
        {SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, "only\nnewline", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
    };
    for (const Case& c : cases) {
        // Hex output keeps the style bits readable in a failure message.
        SCOPED_TRACE(testing::Message() << std::hex << c.style << " " << c.text);
        EXPECT_EQ(c.format, LinkTextFormat(c.style, c.text));
    }
}

TEST(LinkTarget, OnlyWebAndMailAddressesAreTargets)
{
    // Only http, https in any case and mailto with something after the scheme count as targets. A
    // leading space, file URLs, paths, the empty string and null do not.
    struct Case {
        const char* text;
        bool target;
    } cases[] = {
        {"http://ombrix.example/", true},  {"HTTPS://ombrix.example/a?b", true},
        {"mailto:help@ombrix.example", true}, {"http://", false},
        {"mailto:", false},                {"calc.exe", false},
        {"C:\\windows\\notepad.exe", false}, {"file:///etc/passwd", false},
        {" http://ombrix.example/", false}, {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(c.target, IsLinkTarget(c.text));
        // Setting a target first shows that a non-target clears the earlier URL rather than
        // keeping it; a target is stored as the same text.
        CLinkStatic link;
        link.SetUrl("https://before.example/");
        link.SetUrl(c.text);
        EXPECT_EQ(c.target, link.url() != nullptr);
        if (c.target) {
            EXPECT_STREQ(c.text, link.url());
        }
    }
}

TEST_F(LinkStatic, AttachNeedsTheControlAndDestroyLetsGoOfEverything)
{
    CLinkStatic missing;
    // A missing control makes AttachDlgItem return 0 and leaves hwnd() null.
    EXPECT_EQ(0, missing.AttachDlgItem(parent, 1234));
    EXPECT_EQ(nullptr, missing.hwnd());

    // Counted before the attach, so the check is relative to links already registered.
    const int before = g_linkWindows.Count();
    HWND control = AddStatic(1158, "Web page", SS_LEFT);
    CLinkStatic link;
    // The id is taken as 16 bits.
    ASSERT_EQ(1, link.AttachDlgItem(parent, 0x10000 + 1158));
    link.SetUrl(kSite);
    EXPECT_EQ(control, link.hwnd());
    EXPECT_EQ(&link, FindLinkWindow(control));
    EXPECT_EQ(before + 1, g_linkWindows.Count());
    EXPECT_NE(nullptr, link.font());

    // Destroying the window alone, without touching the object, must unregister it and clear the
    // handle, font, URL and visited flag.
    DestroyWindow(control);
    EXPECT_EQ(nullptr, FindLinkWindow(control));
    EXPECT_EQ(before, g_linkWindows.Count());
    EXPECT_EQ(nullptr, link.hwnd());
    EXPECT_EQ(nullptr, link.font());
    EXPECT_EQ(nullptr, link.url());
    EXPECT_FALSE(link.visited());
}

TEST_F(LinkStatic, ObjectGoingFirstGivesTheControlItsProcedureBack)
{
    HWND control = AddStatic(1161, "Mail", SS_LEFT);
    // Saved before the attach so it can be compared after the object's destructor has run.
    WNDPROC staticProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, GWLP_WNDPROC));
    {
        CLinkStatic link;
        ASSERT_EQ(1, link.AttachDlgItem(parent, 1161));
        // Attaching subclasses the control by replacing its window procedure.
        EXPECT_NE(staticProc, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, GWLP_WNDPROC)));
    }
    EXPECT_EQ(nullptr, FindLinkWindow(control));
    EXPECT_EQ(staticProc, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, GWLP_WNDPROC)));
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, 0); // reaches no dead object
    // The press reaches only the static's own procedure, so no shell call is made.
    EXPECT_TRUE(g_shellCalls.empty());
}

TEST_F(LinkStatic, FontIsTheParentsUnderlinedOrTheDefaultGuiFontWithoutOne)
{
    LOGFONTA parentFont = {}, guiFont = {};
    GetObjectA(g_parentFont, sizeof(parentFont), &parentFont);
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(guiFont), &guiFont);

    struct Case {
        const char* name;
        bool parentHasFont;
        const LOGFONTA* expected;
    } cases[] = {{"parent font", true, &parentFont}, {"no parent font", false, &guiFont}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HFONT saved = g_parentFont;
        // Clearing the parent's font applies to this attach only. Because it is restored before
        // the checks, the link's font must have been fixed during AttachDlgItem.
        if (!c.parentHasFont)
            g_parentFont = nullptr;
        AddStatic(1158, "Web page", SS_LEFT);
        CLinkStatic link;
        ASSERT_EQ(1, link.AttachDlgItem(parent, 1158));
        g_parentFont = saved;

        LOGFONTA font = {};
        ASSERT_NE(0, GetObjectA(link.font(), sizeof(font), &font));
        // Underlining is always added; height, weight and face come from whichever font was the
        // source.
        EXPECT_EQ(1, font.lfUnderline);
        EXPECT_EQ(c.expected->lfHeight, font.lfHeight);
        EXPECT_EQ(c.expected->lfWeight, font.lfWeight);
        EXPECT_STREQ(c.expected->lfFaceName, font.lfFaceName);
        // Destroying the control frees id 1158 for the next case.
        DestroyWindow(link.hwnd());
    }
}

TEST_F(LinkStatic, PressOpensTheTargetOnceAndTurnsTheLinkPurple)
{
    AddStatic(1158, "Web page", SS_LEFT);
    CLinkStatic link;
    ASSERT_EQ(1, link.AttachDlgItem(parent, 1158));
    link.SetUrl(kSite);
    Canvas canvas(200, 40, kBackground);

    Paint(link, canvas);
    EXPECT_GT(canvas.Count(kLinkBlue), 20); // the underline alone is a solid line
    EXPECT_EQ(0, canvas.Count(kVisitedPurple));

    // The press alone opens the target; no release is needed.
    SendMessageA(link.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ASSERT_EQ(1u, g_shellCalls.size());
    // The shell call has no owner window and uses the open verb with the URL as the file, no
    // parameters or directory, and SW_SHOWNORMAL.
    EXPECT_EQ(nullptr, g_shellCalls[0].owner);
    EXPECT_EQ("open", g_shellCalls[0].verb);
    EXPECT_EQ(kSite, g_shellCalls[0].file);
    EXPECT_TRUE(g_shellCalls[0].noParameters);
    EXPECT_TRUE(g_shellCalls[0].noDirectory);
    EXPECT_EQ(SW_SHOWNORMAL, g_shellCalls[0].show);
    EXPECT_TRUE(link.visited());

    Paint(link, canvas);
    // After the press, the same text is drawn purple with no blue left.
    EXPECT_GT(canvas.Count(kVisitedPurple), 20);
    EXPECT_EQ(0, canvas.Count(kLinkBlue));

    // Purple stays; a release or a move opens nothing.
    SendMessageA(link.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageA(link.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
    testutil::PumpMessages();
    EXPECT_EQ(1u, g_shellCalls.size());
    Paint(link, canvas);
    EXPECT_GT(canvas.Count(kVisitedPurple), 20);
}

TEST_F(LinkStatic, FailedOpenStillVisitsAndNoTargetOrDisabledOpensNothing)
{
    // The shell answers SE_ERR_NOASSOC, a failure, for each call in this test.
    g_shellAnswer = reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
    AddStatic(1158, "Web page", SS_LEFT);
    AddStatic(1161, "No target", SS_LEFT);
    AddStatic(1162, "Disabled", SS_LEFT);
    CLinkStatic failing, plain, disabled;
    ASSERT_EQ(1, failing.AttachDlgItem(parent, 1158));
    ASSERT_EQ(1, plain.AttachDlgItem(parent, 1161));
    ASSERT_EQ(1, disabled.AttachDlgItem(parent, 1162));
    failing.SetUrl(kSite);
    disabled.SetUrl(kSite);
    EnableWindow(disabled.hwnd(), FALSE);

    SendMessageA(failing.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(1u, g_shellCalls.size());
    // A failed open still marks the link visited.
    EXPECT_TRUE(failing.visited());

    // A link without a URL and a disabled link both ignore the press, so the call count stays at
    // 1.
    SendMessageA(plain.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageA(disabled.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(1u, g_shellCalls.size());
    EXPECT_FALSE(plain.visited());
    EXPECT_FALSE(disabled.visited());

    // A control without a target is still drawn as a link.
    Canvas canvas(200, 40, kBackground);
    Paint(plain, canvas);
    EXPECT_GT(canvas.Count(kLinkBlue), 20);
}

TEST_F(LinkStatic, HandCursorOnlyOverALinkWithATargetOnceTheCursorIsSet)
{
    HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    HCURSOR hand = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
    ASSERT_NE(arrow, hand);
    struct Case {
        const char* name;
        bool target;
        bool cursorSet;
        bool handShown;
    } cases[] = {{"target and cursor", true, true, true},
                 {"cursor, no target", false, true, false},
                 {"target, no cursor", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddStatic(1158, "Web page", SS_LEFT);
        CLinkStatic link;
        ASSERT_EQ(1, link.AttachDlgItem(parent, 1158));
        if (c.target)
            link.SetUrl(kSite);
        // A null cursor means no link cursor is set.
        CLinkStatic::SetLinkCursor(c.cursorSet ? hand : nullptr);

        // Starting from the arrow makes a change visible. The hand appears only when both a URL
        // and a cursor are set, and the handler then returns 1.
        SetCursor(arrow);
        LRESULT result = SendMessageA(link.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link.hwnd()),
                                      MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(c.handShown, GetCursor() == hand);
        if (c.handShown) {
            EXPECT_EQ(1, result);
        }
        DestroyWindow(link.hwnd());
    }
}

} // namespace
