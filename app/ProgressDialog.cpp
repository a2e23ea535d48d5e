#include "app/ProgressDialog.h"

#include <commctrl.h>

LRESULT CProgressDialog::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETSTEP, 1, 0);
    AttachButtons();
    // The focus stays where the system left it.
    return 0;
}

LRESULT CProgressDialog::OnCancel(WORD, WORD, HWND, BOOL&)
{
    m_continue = 0;
    return 0;
}

void CProgressDialog::AttachButtons()
{
    m_cancelButton.AttachDlgItem(m_hWnd, IDC_PROGRESS_CANCEL, kCommandButtonStyle);
}

void CProgressDialog::SetRange(int count)
{
    ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, count < 0 ? 0 : count);
}

int CProgressDialog::OnNextFile(const char* from, const char* to)
{
    ::SetDlgItemTextA(m_hWnd, IDC_PROGRESS_FROM, from);
    ::SetDlgItemTextA(m_hWnd, IDC_PROGRESS_TO, to);
    ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_STEPIT, 0, 0);
    DispatchWaiting();
    return m_continue;
}

void CProgressDialog::DispatchWaiting()
{
    // Not translated: key presses make no characters while a batch runs. A quit request is left
    // in the queue for the loop that owns it.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        DispatchMessageA(&msg);
    }
}
