/*
 * Checks that a dialog mixing in CEndDialogCommand, with IDOK and 1054 mapped to
 * OnEndDialogCommand, ends its modal loop with IDOK for either id and any notification code. Each
 * command gets a fresh dialog whose answerer first sends the unmapped button 1055, which must
 * leave the dialog visible, then posts the command.
 */
#include "framework/EndDialogCommand.h"
#include "framework/Framework.h"
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include <windows.h>

namespace {

constexpr int kEndTestDialog = 920;

class EndTestDialog : public CDialogImpl<EndTestDialog>, public CEndDialogCommand<EndTestDialog> {
public:
    enum { IDD = kEndTestDialog };
    BEGIN_MSG_MAP(EndTestDialog)
        COMMAND_ID_HANDLER(IDOK, OnEndDialogCommand)
        COMMAND_ID_HANDLER(1054, OnEndDialogCommand)
    END_MSG_MAP()
};

TEST(EndDialogCommand, EndsWithOkWhateverTheCommand)
{
    struct {
        WORD id;
        WORD code;
    } commands[] = {{IDOK, BN_CLICKED}, {1054, BN_CLICKED}, {1054, BN_SETFOCUS}, {IDOK, 1}};
    for (const auto& command : commands) {
        EndTestDialog dialog;
        testutil::ModalAnswerer answerer([&](HWND hwnd) {
            // An unmapped button first: the dialog must stay open.
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1055, BN_CLICKED), 0);
            EXPECT_TRUE(IsWindowVisible(hwnd));
            PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(command.id, command.code), 0);
        });
        EXPECT_EQ(IDOK, dialog.DoModal(nullptr)) << command.id << " " << command.code;
        EXPECT_EQ(1, answerer.answered());
    }
}

} // namespace
