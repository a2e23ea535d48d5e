// The question before an existing output file is replaced: Yes, Yes to All, No, No to All, Cancel.
#pragma once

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

private:
    // Where the five answer buttons become flat buttons; until then they stay the template's push buttons.
    void AttachButtons();
};

// Asks about target over the window active now; returns the answer (Cancel when the dialog
// could not be shown).
int AskOverwrite(const char* target);
