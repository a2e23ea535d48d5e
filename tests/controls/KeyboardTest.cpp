// Keyboard use of flat buttons in a dialog: mnemonics click their buttons.
#include "tests/controls/ButtonFixture.h"

#include "tests/res/controls.h"
#include "tests/support/WindowTest.h"

using namespace fbtest;
using testutil::PumpMessages;

namespace {

HINSTANCE Module()
{
    return GetModuleHandleA(nullptr);
}

// One TestButton for each dialog item, and the wParam of every WM_COMMAND the dialog receives, in
// order.
struct DialogButtons {
    TestButton save, yes, cancel, view, plain;
    std::vector<WPARAM> commands;
};

INT_PTR CALLBACK ButtonsDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The pointer is read on every message but is null until WM_INITDIALOG stores it, so earlier
    // messages fall through to FALSE.
    auto* buttons = reinterpret_cast<DialogButtons*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        buttons = reinterpret_cast<DialogButtons*>(lParam);
        buttons->save.AttachDlgItem(dialog, IDC_CTL_SAVE, kCommandButtonStyle);
        buttons->yes.AttachDlgItem(dialog, IDC_CTL_YES, kCommandButtonStyle);
        buttons->cancel.AttachDlgItem(dialog, IDCANCEL, kCommandButtonStyle);
        buttons->view.AttachDlgItem(dialog, IDC_CTL_VIEW, kViewButtonStyle);
        buttons->plain.AttachDlgItem(dialog, IDC_CTL_PLAIN, kPlainButtonStyle);
        // Returning TRUE lets the dialog manager set the initial focus.
        return TRUE;
    }
    if (msg == WM_COMMAND && buttons) {
        buttons->commands.push_back(wParam);
        return TRUE;
    }
    return FALSE;
}

TEST(ButtonKeyboard, MnemonicsClickTheirButtons)
{
    fbtest::ParkCursor();
    DialogButtons buttons;
    HWND dialog = CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_CTL_BUTTONS), nullptr, ButtonsDialogProc,
                                     reinterpret_cast<LPARAM>(&buttons));
    ASSERT_NE(nullptr, dialog);
    // Attaching to an ID that is not in the dialog returns 0 and leaves the button unattached.
    EXPECT_EQ(0, buttons.save.AttachDlgItem(dialog, 4321, 0)); // no such item
    SetFocus(buttons.view.hwnd());
    PumpMessages();
    const struct {
        char key;
        int id;
    } cases[] = {{'s', IDC_CTL_SAVE}, {'y', IDC_CTL_YES}, {'c', IDCANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        buttons.commands.clear();
        // A hand-built WM_CHAR aimed at the focused button, handed to IsDialogMessageA so the
        // dialog manager can match it against the buttons' mnemonics.
        MSG msg = {GetFocus(), WM_CHAR, static_cast<WPARAM>(c.key), 0, 0, {0, 0}};
        EXPECT_TRUE(IsDialogMessageA(dialog, &msg));
        PumpMessages();
        // Exactly one command is expected: the BN_CLICKED of the button whose mnemonic matched.
        ASSERT_EQ(1u, buttons.commands.size());
        EXPECT_EQ(MAKEWPARAM(c.id, BN_CLICKED), buttons.commands[0]);
    }
    // BM_CLICK itself, as the dialog manager sends it, also clicks.
    buttons.commands.clear();
    SendMessageA(buttons.plain.hwnd(), BM_CLICK, 0, 0);
    PumpMessages();
    ASSERT_EQ(1u, buttons.commands.size());
    EXPECT_EQ(MAKEWPARAM(IDC_CTL_PLAIN, BN_CLICKED), buttons.commands[0]);
    DestroyWindow(dialog);
}

} // namespace
