// The main dialog's option values as the engine reads them, each when a step needs it. Sizes are
// kept in the ranges the numeric edits keep, so that a value typed but not yet corrected cannot
// fail the chain.
#include "app/MainDialog.h"

#include <commctrl.h>

bool CMainDialog::IsOptionChecked(int id) const
{
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

int CMainDialog::ReadOptionInt(int id, int maxValue) const
{
    int value = static_cast<int>(GetDlgItemInt(id, nullptr, TRUE));
    if (value < 0)
        return 0;
    return value > maxValue ? maxValue : value;
}

int CMainDialog::ReadComboIndex(int id) const
{
    return static_cast<int>(::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0));
}

int CMainDialog::ReadTrackbar(int id) const
{
    return static_cast<int>(::SendDlgItemMessageA(m_hWnd, id, TBM_GETPOS, 0, 0));
}

SIZE CMainDialog::PreviewBoxSize() const
{
    RECT rect = {0, 0, 0, 0};
    HWND box = ::GetDlgItem(m_hWnd, IDC_PREVIEW);
    if (box)
        ::GetClientRect(box, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}
