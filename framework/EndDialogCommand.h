// A command handler that dialogs share to close themselves: a base for CDialogImpl-derived classes
// (class CMyDialog : public CDialogImpl<CMyDialog>, public CEndDialogCommand<CMyDialog>), mapped with
// COMMAND_ID_HANDLER(id, OnEndDialogCommand).
#pragma once

#include <windows.h>

template <class T>
class CEndDialogCommand {
public:
    // Ends the dialog with IDOK whatever the button and the notification code.
    LRESULT OnEndDialogCommand(WORD /*code*/, WORD /*id*/, HWND /*control*/, BOOL& /*bHandled*/)
    {
        ::EndDialog(static_cast<T*>(this)->m_hWnd, IDOK);
        return 0;
    }
};
