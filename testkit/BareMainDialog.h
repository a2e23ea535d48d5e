// The main dialog with the controls as its template makes them: no set-up when it opens and no
// handlers, for tests and benchmarks that set every option themselves and run the adapters by hand.
#pragma once

#include "app/MainDialog.h"

class BareMainDialog : public CMainDialog {
public:
    BOOL ProcessWindowMessage(HWND, UINT uMsg, WPARAM, LPARAM, LRESULT& lResult, DWORD) override
    {
        lResult = uMsg == WM_INITDIALOG;
        return uMsg == WM_INITDIALOG;
    }
};
