/*
 * Shows the overwrite question as a modal dialog and turns the pressed button into the answer.
 * AskOverwrite copies the target path into the dialog and runs it over the active window.
 * OnInitDialog centres the dialog, attaches the five flat buttons, and shows the question icon
 * with the shortened path. OnAnswer ends the dialog with the command id, which AskOverwrite then
 * returns.
 */
#include "app/OverwriteDialog.h"

#include "base/PathHelpers.h"
#include "engine/Overwrite.h"
#include "framework/Window.h"

namespace {

constexpr size_t kShownPathLength = 40;

} // namespace

LRESULT CConfirmOverwriteDialog::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    HWND parent = ::GetParent(m_hWnd);
    CenterWindowOver(m_hWnd, parent);
    ::SetForegroundWindow(parent);
    ::SetActiveWindow(m_hWnd);
    AttachButtons();
    HICON icon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_QUESTION));
    ::SendDlgItemMessageA(m_hWnd, IDC_OVERWRITE_ICON, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    char shown[kShownPathLength + 6];
    ShortenPath(m_fileName.c_str(), shown, kShownPathLength);
    ::SetDlgItemTextA(m_hWnd, IDC_OVERWRITE_PATH, shown);
    // The focus stays where the system left it.
    return 0;
}

LRESULT CConfirmOverwriteDialog::OnAnswer(WORD, WORD id, HWND, BOOL&)
{
    EndDialog(id);
    return 0;
}

void CConfirmOverwriteDialog::AttachButtons()
{
    const struct {
        CFlatButton& button;
        int id;
    } buttons[] = {{m_yesButton, IDOK},
                   {m_yesToAllButton, IDC_OVERWRITE_YES_TO_ALL},
                   {m_noButton, IDC_OVERWRITE_NO},
                   {m_noToAllButton, IDC_OVERWRITE_NO_TO_ALL},
                   {m_cancelButton, IDCANCEL}};
    for (const auto& entry : buttons)
        entry.button.AttachDlgItem(m_hWnd, entry.id, kCommandButtonStyle);
}

int AskOverwrite(const char* target)
{
    CConfirmOverwriteDialog dialog;
    dialog.m_fileName = target ? target : "";
    INT_PTR answer = dialog.DoModal(::GetActiveWindow());
    // DoModal gives 0 or -1 when the dialog could not be created, and both become kAnswerCancel.
    return answer <= 0 ? kAnswerCancel : static_cast<int>(answer);
}
