// The question before an existing output file is replaced: Yes, Yes to All, No, No to All, Cancel.
#pragma once

#include "controls/FlatButton.h"
#include "framework/Framework.h"
#include "res/resource.h"

#include <string>

class CConfirmOverwriteDialog : public CDialogImpl<CConfirmOverwriteDialog> {
public:
    enum { IDD = IDD_CONFIRM_OVERWRITE };

    BEGIN_MSG_MAP(CConfirmOverwriteDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_RANGE_HANDLER(1, 8, OnAnswer)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    // Ends the dialog with the button's identifier: the answer (OverwriteAnswer).
    LRESULT OnAnswer(WORD, WORD id, HWND, BOOL&);

    // Full path of the existing target; shown shortened.
    std::string m_fileName;
    // Destroyed in reverse order, before the text.
    CFlatButton m_yesButton;
    CFlatButton m_yesToAllButton;
    CFlatButton m_noButton;
    CFlatButton m_noToAllButton;
    CFlatButton m_cancelButton;

private:
    // The five answer buttons become focusable flat command buttons.
    void AttachButtons();
};

// Asks about target over the window active now; returns the answer (Cancel when the dialog
// could not be shown).
int AskOverwrite(const char* target);
