// The About box run modally over a real window: its picture (when the program's art is linked in),
// texts and links, the links' targets through a stand-in for the shell, and which keys close it.
#include "app/AboutDialog.h"
#include "framework/Module.h"
#include "tests/dialogs/DialogDriver.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

using dlgtest::ModalSteps;

std::vector<std::string> g_opened;
std::vector<std::string> g_verbs;

// Records the verb with the show value, such as "open/1", and the file. It returns 42, a value
// above 32, the range ShellExecuteA uses for success.
HINSTANCE WINAPI RecordShellOpen(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, INT show)
{
    g_verbs.push_back(std::string(verb ? verb : "") + "/" + std::to_string(show));
    g_opened.push_back(file ? file : "");
    return reinterpret_cast<HINSTANCE>(42);
}

// The static of the dialog whose text is text, or null.
HWND StaticWithText(HWND dialog, const char* text)
{
    // The children are walked in z-order, and the first one whose text matches is returned.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (dlgtest::WindowText(child) == text)
            return child;
    return nullptr;
}

HWND PictureStatic(HWND dialog)
{
    // SS_TYPEMASK is needed because a static's type is a value within those bits, not a single
    // flag.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
            return child;
    return nullptr;
}

bool HasResource(WORD id, LPCSTR type)
{
    // The search uses the module's resource instance, so the art checks below are skipped in
    // builds that do not link those resources.
    return FindResourceA(g_module.GetResourceInstance(), MAKEINTRESOURCEA(id), type) != nullptr;
}

class AboutDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old open function is kept so TearDown can put it back, and the records are cleared
        // for each test.
        m_oldOpen = CLinkStatic::SetShellOpen(RecordShellOpen);
        g_opened.clear();
        g_verbs.clear();
    }
    void TearDown() override { CLinkStatic::SetShellOpen(m_oldOpen); }

    INT_PTR Open(CAboutDialog& dlg, std::vector<dlgtest::Step> steps, size_t* done = nullptr)
    {
        // The driver is made before DoModal, which returns only when the dialog ends; the caption
        // passed is the one the dialog shows. done reports how many steps ran.
        ModalSteps driver("About Ombrix", std::move(steps));
        INT_PTR result = dlg.DoModal(owner.hwnd());
        if (done)
            *done = driver.done();
        return result;
    }

    testutil::HostWindow owner{300, 200};
    ShellOpenFunction m_oldOpen = nullptr;
};

TEST_F(AboutDialogTest, ShowsThePictureTextsAndTwoLinksWithFixedTargets)
{
    CAboutDialog dlg;
    size_t done = 0;
    INT_PTR result = Open(
        dlg,
        {[&](HWND dialog) {
             EXPECT_EQ("About Ombrix", dlgtest::WindowText(dialog));
             EXPECT_NE(nullptr, StaticWithText(dialog, "Ombrix"));
             EXPECT_EQ("1.1", dlgtest::ItemText(dialog, IDC_ABOUT_VERSION));
             EXPECT_NE(nullptr, StaticWithText(dialog, "Visit Ombrix User Site"));
             EXPECT_NE(nullptr, StaticWithText(dialog, "E-Mail Support"));
             EXPECT_EQ("https://ombrix.example/", dlgtest::ItemText(dialog, IDC_ABOUT_SITE));
             EXPECT_EQ("support@ombrix.example", dlgtest::ItemText(dialog, IDC_ABOUT_MAIL));

             HWND picture = PictureStatic(dialog);
             ASSERT_NE(nullptr, picture);
             EXPECT_TRUE(GetWindowLongPtrA(picture, GWL_STYLE) & SS_SUNKEN);
             if (HasResource(IDB_ABOUT, MAKEINTRESOURCEA(2) /* RT_BITMAP */))
                 EXPECT_NE(0, SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
             else
                 std::printf("note: bitmap %d is not linked in; the picture is not checked\n", IDB_ABOUT);

             EXPECT_EQ(&dlg.m_siteLink, FindLinkWindow(GetDlgItem(dialog, IDC_ABOUT_SITE)));
             EXPECT_EQ(&dlg.m_mailLink, FindLinkWindow(GetDlgItem(dialog, IDC_ABOUT_MAIL)));
             EXPECT_STREQ("https://ombrix.example/", dlg.m_siteLink.url());
             EXPECT_STREQ("mailto:support@ombrix.example", dlg.m_mailLink.url());
             EXPECT_EQ(&dlg.m_okButton, FindButtonWindow(GetDlgItem(dialog, IDOK)));
             EXPECT_EQ(kPlainButtonStyle, dlg.m_okButton.style());

             // The hand over both links, once the program's cursor is linked in.
             if (HasResource(IDCUR_HAND, MAKEINTRESOURCEA(12) /* RT_GROUP_CURSOR */)) {
                 HCURSOR hand = LoadCursorA(g_module.GetResourceInstance(), MAKEINTRESOURCEA(IDCUR_HAND));
                 for (int id : {IDC_ABOUT_SITE, IDC_ABOUT_MAIL}) {
                     HWND link = GetDlgItem(dialog, id);
                     // The cursor is cleared first so a hand found afterwards can only have been
                     // set by the link's WM_SETCURSOR handling.
                     SetCursor(nullptr);
                     // WM_SETCURSOR carries the link as the window under the pointer, HTCLIENT as
                     // the hit code and WM_MOUSEMOVE as the mouse message.
                     SendMessageA(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
                     EXPECT_EQ(hand, GetCursor()) << id;
                 }
             } else {
                 std::printf("note: cursor %d is not linked in; the hand is not checked\n", IDCUR_HAND);
             }
         },
         [](HWND dialog) {
             PostMessageA(GetDlgItem(dialog, IDC_ABOUT_SITE), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
             PostMessageA(GetDlgItem(dialog, IDC_ABOUT_SITE), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
         },
         [&](HWND dialog) {
             EXPECT_EQ(std::vector<std::string>{"https://ombrix.example/"}, g_opened);
             EXPECT_TRUE(dlg.m_siteLink.visited());
             EXPECT_FALSE(dlg.m_mailLink.visited());
             PostMessageA(GetDlgItem(dialog, IDC_ABOUT_MAIL), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
         },
         [](HWND dialog) { dlgtest::PostButtonCommand(dialog, IDOK); }},
        &done);
    // All four steps ran before the dialog closed.
    EXPECT_EQ(4u, done);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<std::string>{"https://ombrix.example/", "mailto:support@ombrix.example"}), g_opened);
    EXPECT_EQ((std::vector<std::string>{"open/1", "open/1"}), g_verbs); // SW_SHOWNORMAL
}

// In each case the first step sends the input. If the dialog is still open, the second step marks
// it as not closed and ends it with OK. Every row, Esc and IDCANCEL included, expects the dialog
// to close with IDOK.
TEST_F(AboutDialogTest, EnterOkEscAndTheCloseBoxCloseIt)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> input;
        bool closes;
    } cases[] = {
        {"Esc", [](HWND d) { dlgtest::PostKey(d, VK_ESCAPE); }, true},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, true},
        {"IDCANCEL", [](HWND d) { PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }, true},
        {"Enter", [](HWND d) { dlgtest::PostKey(d, VK_RETURN); }, true},
        {"OK clicked", [](HWND d) { dlgtest::PostButtonCommand(d, IDOK); }, true},
        {"OK with another notification", [](HWND d) {
             // A BN_DOUBLECLICKED from the OK button closes the dialog just as a click does.
             PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAboutDialog dlg;
        bool closed = true;
        size_t done = 0;
        INT_PTR result = Open(dlg,
                              {[&](HWND dialog) { c.input(dialog); },
                               [&](HWND dialog) {
                                   // Still here: the input did not close it.
                                   closed = false;
                                   EXPECT_TRUE(IsWindowVisible(dialog));
                                   dlgtest::PostButtonCommand(dialog, IDOK);
                               }},
                              &done);
        EXPECT_EQ(IDOK, result);
        EXPECT_GE(done, 1u);
        EXPECT_EQ(c.closes, closed);
        // None of these inputs opens a link.
        EXPECT_TRUE(g_opened.empty());
    }
}

} // namespace
