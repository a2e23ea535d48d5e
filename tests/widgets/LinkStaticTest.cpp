/*
 * Tests a link control attached to STATIC children of a visible parent window. The fixture's
 * parent answers WM_GETFONT with a font the fixture creates, or with none, and the shell-open
 * function is swapped for a recorder through SetShellOpen and restored afterwards. The tests send
 * mouse and cursor messages straight to the controls and read what Draw produces on a Canvas by
 * counting exact colours. Free-function tests check the window table, the text format choice and
 * which strings count as targets, each against a table of cases.
 */
#include "controls/LinkStatic.h"
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"
#include "tests/widgets/Canvas.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Exact colours for unvisited and visited link text. The tests count pixels of these.
constexpr COLORREF kLinkBlue = RGB(0, 0, 238);
constexpr COLORREF kVisitedPurple = RGB(85, 26, 139);
// Canvases are filled with this before each Draw, so any other colour came from the link.
constexpr COLORREF kBackground = RGB(0, 128, 0); // none of the colours a link draws
constexpr char kSite[] = "https://ombrix.example/";

// What the stand-in for the shell was asked to open.
struct ShellCall {
    HWND owner;
    std::string verb;
    std::string file;
    // True when the pointer was null. The strings are copied, so the record outlives the call.
    bool noParameters;
    bool noDirectory;
    INT show;
};
std::vector<ShellCall> g_shellCalls;
// ShellExecute-style result. Values above 32 mean success; SetUp resets it each test.
HINSTANCE g_shellAnswer = reinterpret_cast<HINSTANCE>(42);

// A null verb or file is stored as an empty string.
HINSTANCE WINAPI RecordShellOpen(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show)
{
    g_shellCalls.push_back({owner, verb ? verb : "", file ? file : "", parameters == nullptr, directory == nullptr,
                            show});
    return g_shellAnswer;
}

// A parent that answers WM_GETFONT with a font of its own (or none), as a dialog does.
HFONT g_parentFont = nullptr;

// The font is read when the message arrives, so a test can clear g_parentFont just for the moment
// of attaching.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_GETFONT)
        return reinterpret_cast<LRESULT>(g_parentFont);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

const char* ParentClass()
{
    // The class is registered once per process and reused by every fixture.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "OmbrixLinkParent";
        RegisterClassA(&wc);
        registered = true;
    }
    return "OmbrixLinkParent";
}

// Counts its paintings, so a test can see when the control was drawn.
class CountingLink : public CLinkStatic {
public:
    // Tests zero this right before the action they measure.
    int draws = 0;
    // Counts every call: those from WM_PAINT as well as direct calls through Paint.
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
        // Swapped before any control exists, so no press can reach the real shell.
        m_previousOpen = CLinkStatic::SetShellOpen(RecordShellOpen);
        // A negative height asks for a 13-pixel character height.
        m_font.reset(CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma"));
        // Published before the parent exists, so the parent can answer WM_GETFONT from its first
        // message on.
        g_parentFont = m_font.get();
        parent = CreateWindowExA(0, ParentClass(), "links", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 300,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        testutil::PumpMessages();
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        testutil::PumpMessages();
        // Cleared only after the parent is gone. The cursor is reset, too, because SetLinkCursor
        // applies to all links.
        g_parentFont = nullptr;
        CLinkStatic::SetShellOpen(m_previousOpen);
        CLinkStatic::SetLinkCursor(nullptr);
    }

    // The row comes from id % 5: 1158 gives y = 160, 1161 gives 60 and 1162 gives 110. Controls 40
    // high on rows 50 apart do not overlap.
    HWND AddStatic(int id, const char* text, DWORD style, int width = 200, int height = 40)
    {
        return CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | style, 10, 10 + (id % 5) * 50, width,
                               height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    }

    // The link's own drawing on a canvas of its client size.
    static void Paint(CLinkStatic& link, Canvas& canvas)
    {
        // The fill comes first, so pixels Draw leaves alone keep kBackground.
        canvas.Fill(kBackground);
        link.Draw(canvas.dc());
    }

    HWND parent = nullptr;

private:
    ShellOpenFunction m_previousOpen = nullptr;
    UniqueFont m_font;
};

TEST(LinkWindowTable, FirstEntryWinsAndRemovingAWindowTakesAllItsEntries)
{
    // The handles are plain numbers; no windows exist for them.
    LinkWindowTable<int> table;
    int first = 1, second = 2, other = 3;
    HWND a = reinterpret_cast<HWND>(0x1010);
    HWND b = reinterpret_cast<HWND>(0x2020);
    ASSERT_TRUE(table.Add(a, &first));
    ASSERT_TRUE(table.Add(b, &other));
    // Add succeeds for a second entry of the same window, and Find still returns the first one.
    ASSERT_TRUE(table.Add(a, &second)); // no duplicate check
    EXPECT_EQ(&first, table.Find(a));
    EXPECT_EQ(&other, table.Find(b));
    EXPECT_EQ(nullptr, table.Find(reinterpret_cast<HWND>(0x3030)));

    // One Remove drops both entries of a, so the size goes from 3 to 1.
    table.Remove(a);
    EXPECT_EQ(1u, table.size());
    EXPECT_EQ(nullptr, table.Find(a));
    EXPECT_EQ(&other, table.Find(b));
    table.Remove(b);
    EXPECT_EQ(0u, table.size());
    // Once the last entry is gone, the table holds no storage.
    EXPECT_FALSE(table.HasStorage());
}

TEST(LinkTextFormat, StaticTypeAndCentredImageChooseTheFormat)
{
    // SS_CENTERIMAGE overrides the alignment. Single-line text gets centred on both axes, text
    // containing "\r\n" only horizontally, and a bare "\n" still counts as one line. SS_NOTIFY and
    // WS_DISABLED do not change the format.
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
        SCOPED_TRACE(testing::Message() << std::hex << c.style << " " << c.text);
        EXPECT_EQ(c.format, LinkTextFormat(c.style, c.text));
    }
}

TEST(LinkTarget, OnlyWebAndMailAddressesAreTargets)
{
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
        CLinkStatic link;
        // A valid address is set first, so an invalid one must clear it rather than leave it in
        // place.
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
    EXPECT_EQ(0, missing.AttachDlgItem(parent, 1234));
    EXPECT_EQ(nullptr, missing.hwnd());

    // g_linkWindows is shared by all tests, so only the change in its size is checked.
    size_t before = g_linkWindows.size();
    HWND control = AddStatic(1158, "Web page", SS_LEFT);
    CLinkStatic link;
    // The id is taken as 16 bits.
    ASSERT_EQ(1, link.AttachDlgItem(parent, 0x10000 + 1158));
    link.SetUrl(kSite);
    EXPECT_EQ(control, link.hwnd());
    EXPECT_EQ(&link, FindLinkWindow(control));
    EXPECT_EQ(before + 1, g_linkWindows.size());
    // The underlined font is made on attach.
    EXPECT_NE(nullptr, link.font());

    // Destroying the control alone, while the object lives, drops its entry and clears the window,
    // font, address and visited state.
    DestroyWindow(control);
    EXPECT_EQ(nullptr, FindLinkWindow(control));
    EXPECT_EQ(before, g_linkWindows.size());
    EXPECT_EQ(nullptr, link.hwnd());
    EXPECT_EQ(nullptr, link.font());
    EXPECT_EQ(nullptr, link.url());
    EXPECT_FALSE(link.visited());
}

TEST_F(LinkStatic, ObjectGoingFirstGivesTheControlItsProcedureBack)
{
    HWND control = AddStatic(1161, "Mail", SS_LEFT);
    WNDPROC staticProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, GWLP_WNDPROC));
    {
        CLinkStatic link;
        ASSERT_EQ(1, link.AttachDlgItem(parent, 1161));
        // Attaching replaces the control's window procedure.
        EXPECT_NE(staticProc, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, GWLP_WNDPROC)));
    }
    // Destroying the object first puts the original procedure back and drops the entry. The later
    // press then reaches the static's own code and opens nothing.
    EXPECT_EQ(nullptr, FindLinkWindow(control));
    EXPECT_EQ(staticProc, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, GWLP_WNDPROC)));
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, 0); // reaches no dead object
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
        // The font is removed only while attaching, which shows the link takes its font at attach
        // time.
        if (!c.parentHasFont)
            g_parentFont = nullptr;
        AddStatic(1158, "Web page", SS_LEFT);
        CLinkStatic link;
        ASSERT_EQ(1, link.AttachDlgItem(parent, 1158));
        g_parentFont = saved;

        LOGFONTA font = {};
        ASSERT_NE(0, GetObjectA(link.font(), sizeof(font), &font));
        // The underline is added while the height, weight and face name follow the source font.
        EXPECT_EQ(1, font.lfUnderline);
        EXPECT_EQ(c.expected->lfHeight, font.lfHeight);
        EXPECT_EQ(c.expected->lfWeight, font.lfWeight);
        EXPECT_STREQ(c.expected->lfFaceName, font.lfFaceName);
        // Each case destroys its control, so id 1158 names a single child in the next one.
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

    // One press opens the address at once, with no owner, no parameters, no directory, the "open"
    // verb and SW_SHOWNORMAL.
    SendMessageA(link.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ASSERT_EQ(1u, g_shellCalls.size());
    EXPECT_EQ(nullptr, g_shellCalls[0].owner);
    EXPECT_EQ("open", g_shellCalls[0].verb);
    EXPECT_EQ(kSite, g_shellCalls[0].file);
    EXPECT_TRUE(g_shellCalls[0].noParameters);
    EXPECT_TRUE(g_shellCalls[0].noDirectory);
    EXPECT_EQ(SW_SHOWNORMAL, g_shellCalls[0].show);
    EXPECT_TRUE(link.visited());

    // After a visit all link pixels turn purple and none stay blue.
    Paint(link, canvas);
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
    // NOASSOC is an error result, and the failed open still marks the link visited.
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
    EXPECT_TRUE(failing.visited());

    SendMessageA(plain.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // Neither a link without an address nor a disabled one calls the shell.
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
        // Sets the cursor for all links. Null means none has been set.
        CLinkStatic::SetLinkCursor(c.cursorSet ? hand : nullptr);

        // The arrow is set first, so finding the hand afterwards proves the message changed the
        // cursor.
        SetCursor(arrow);
        LRESULT result = SendMessageA(link.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link.hwnd()),
                                      MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(c.handShown, GetCursor() == hand);
        if (c.handShown) {
            // Returning 1 reports WM_SETCURSOR as handled, so the cursor is not set again
            // elsewhere.
            EXPECT_EQ(1, result);
        }
        DestroyWindow(link.hwnd());
    }
}

TEST_F(LinkStatic, DisabledLinkIsDrawnInShadowAboveLeftAndHighlightInPlace)
{
    // Centred, so the shadow's left column is not cut off at the control's edge.
    AddStatic(1158, "Web page", SS_CENTER);
    CLinkStatic link;
    ASSERT_EQ(1, link.AttachDlgItem(parent, 1158));
    link.SetUrl(kSite);
    EnableWindow(link.hwnd(), FALSE);
    // Lets messages caused by disabling settle before the drawing is read.
    testutil::PumpMessages();

    Canvas canvas(200, 40, kBackground);
    Paint(link, canvas);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    // If the system's two colours were equal, their bounds would coincide and the offset check
    // could not tell them apart.
    ASSERT_NE(shadow, highlight);
    EXPECT_EQ(0, canvas.Count(kLinkBlue));
    EXPECT_EQ(0, canvas.Count(kVisitedPurple));
    RECT shadowBounds = canvas.Bounds(shadow);
    RECT highlightBounds = canvas.Bounds(highlight);
    ASSERT_FALSE(IsRectEmpty(&highlightBounds));
    // The shadow copy lies one pixel left of and one pixel above the highlight copy.
    EXPECT_EQ(highlightBounds.left - 1, shadowBounds.left);
    EXPECT_EQ(highlightBounds.top - 1, shadowBounds.top);
}

// Where the link pixels of a text drawn in a 200 x 60 control of that style lie.
struct Placement {
    // Bounding box of the blue pixels, and tmHeight of the link's font.
    RECT bounds;
    int lineHeight;
};

TEST_F(LinkStatic, StaticTypeDecidesAlignmentWrappingAndVerticalCentring)
{
    constexpr int kWidth = 200, kHeight = 60;
    // Measures with the link's own font selected into the canvas, until the end of the block. Each
    // call destroys its control, so the next call can reuse id 1158.
    auto place = [&](DWORD style, const char* text) {
        HWND control = AddStatic(1158, text, style, kWidth, kHeight);
        CLinkStatic link;
        EXPECT_EQ(1, link.AttachDlgItem(parent, 1158));
        Canvas canvas(kWidth, kHeight, kBackground);
        Paint(link, canvas);
        Placement placement = {canvas.Bounds(kLinkBlue), 0};
        TEXTMETRICA metrics = {};
        {
            ScopedSelection font(canvas.dc(), link.font());
            GetTextMetricsA(canvas.dc(), &metrics);
        }
        placement.lineHeight = metrics.tmHeight;
        DestroyWindow(control);
        return placement;
    };
    const char* shortText = "Link";
    const char* longText = "a link text that is much wider than the control it lives in";

    Placement left = place(SS_LEFT, shortText);
    Placement right = place(SS_RIGHT, shortText);
    Placement centre = place(SS_CENTER, shortText);
    // Left text starts within 1 pixel of the left edge. Right text reaches within 1 of the right
    // edge and starts past the middle. Centred text has side margins within 2 pixels of each
    // other.
    EXPECT_LE(left.bounds.left, 1);
    EXPECT_GE(right.bounds.right, kWidth - 1);
    EXPECT_GT(right.bounds.left, kWidth / 2);
    EXPECT_NEAR(centre.bounds.left, kWidth - centre.bounds.right, 2);
    EXPECT_LT(left.bounds.top, left.lineHeight / 2);

    Placement wrapped = place(SS_LEFT, longText);
    Placement cut = place(SS_LEFTNOWORDWRAP, longText);
    // Wrapped text has blue below the first line. Text without wrapping has none and runs to the
    // right edge.
    EXPECT_GT(wrapped.bounds.bottom, wrapped.lineHeight); // a second line
    EXPECT_LE(cut.bounds.bottom, cut.lineHeight);         // one line, cut at the right
    EXPECT_GE(cut.bounds.right, kWidth - 2);

    Placement oneLine = place(SS_CENTERIMAGE, shortText);
    EXPECT_NEAR(oneLine.bounds.left, kWidth - oneLine.bounds.right, 2);
    // With SS_CENTERIMAGE a single line sits lower than half of the leftover height minus 2. With
    // a 16-pixel line, for instance, that is (60 - 16) / 2 - 2 = 20.
    EXPECT_GT(oneLine.bounds.top, (kHeight - oneLine.lineHeight) / 2 - 2);
    EXPECT_LT(oneLine.bounds.bottom, kHeight); // centred, not at the top

    Placement twoLines = place(SS_CENTERIMAGE, "first\r\nsecond");
    // Two lines under SS_CENTERIMAGE start at the top and extend past the first line.
    EXPECT_LT(twoLines.bounds.top, twoLines.lineHeight / 2); // centred horizontally only, both lines shown
    EXPECT_GT(twoLines.bounds.bottom, twoLines.lineHeight);
}

TEST_F(LinkStatic, EnablingRepaintsAtOnceAndAgainWhenTheCheckArrives)
{
    AddStatic(1158, "Web page", SS_LEFT);
    CountingLink link;
    ASSERT_EQ(1, link.AttachDlgItem(parent, 1158));
    link.SetUrl(kSite);
    testutil::PumpMessages();

    link.draws = 0;
    // Disabling draws at least once before EnableWindow returns, and again once the queued check
    // is pumped.
    EnableWindow(link.hwnd(), FALSE);
    int atOnce = link.draws;
    EXPECT_GE(atOnce, 1);
    testutil::PumpMessages();
    EXPECT_GT(link.draws, atOnce);

    // A style change that flips WS_DISABLED posts the check too; another style change does not.
    testutil::PumpMessages();
    link.draws = 0;
    LONG_PTR style = GetWindowLongPtrA(link.hwnd(), GWL_STYLE);
    // Adding SS_NOTIFY leaves WS_DISABLED as it was, so nothing is drawn.
    SetWindowLongPtrA(link.hwnd(), GWL_STYLE, style | SS_NOTIFY);
    testutil::PumpMessages();
    EXPECT_EQ(0, link.draws);
    // Clearing WS_DISABLED through the style alone enables the window and leads to a redraw.
    SetWindowLongPtrA(link.hwnd(), GWL_STYLE, style & ~WS_DISABLED);
    testutil::PumpMessages();
    EXPECT_GE(link.draws, 1);
    EXPECT_TRUE(IsWindowEnabled(link.hwnd()));
}

TEST_F(LinkStatic, PaintMessageDrawsThroughTheLink)
{
    AddStatic(1158, "Web page", SS_LEFT);
    CountingLink link;
    ASSERT_EQ(1, link.AttachDlgItem(parent, 1158));
    testutil::PumpMessages();
    link.draws = 0;
    // UpdateWindow sends WM_PAINT at once, so exactly one Draw follows. No update region is left
    // afterwards.
    InvalidateRect(link.hwnd(), nullptr, TRUE);
    UpdateWindow(link.hwnd());
    EXPECT_EQ(1, link.draws);
    RECT update = {};
    EXPECT_FALSE(GetUpdateRect(link.hwnd(), &update, FALSE)); // validated
}

} // namespace
