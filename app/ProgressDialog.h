// The modeless progress dialog of a batch: the file being converted, a bar, and Cancel.
#pragma once

#include "controls/FlatButton.h"
#include "engine/ProgressCallback.h"
#include "framework/Framework.h"
#include "res/resource.h"

class CProgressDialog : public CDialogImpl<CProgressDialog>, public IProgressCallback {
public:
    enum { IDD = IDD_PROGRESS };

    BEGIN_MSG_MAP(CProgressDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDC_PROGRESS_CANCEL, OnCancel)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&);

    // The bar's range becomes 0 .. count (a 32-bit range: batches of more than 65535 files fill it too).
    void SetRange(int count);
    // Shows the texts, steps the bar, dispatches the thread's waiting messages and returns m_continue.
    int OnNextFile(const char* from, const char* to) override;
    // Dispatches every message waiting for the thread (untranslated), leaving a quit request queued.
    void DispatchWaiting();

    // 1 until Cancel is pressed; the batch sets it back to 1 at its end.
    int m_continue = 1;
    CFlatButton m_cancelButton;

private:
    // The Cancel button becomes a focusable flat command button.
    void AttachButtons();
};
