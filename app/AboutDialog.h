// The About box: the picture, the product name and version, the notice and two hyperlinks, one to
// the product's web page and one to the support mail address.
#pragma once

#include "controls/FlatButton.h"
#include "controls/LinkStatic.h"
#include "framework/DialogImpl.h"
#include "framework/EndDialogCommand.h"
#include "res/resource.h"

#include <windows.h>

// The links' fixed targets: the only texts the program hands to the shell from here.
constexpr char kProductPageUrl[] = "https://ombrix.example/";
constexpr char kSupportMailUrl[] = "mailto:support@ombrix.example";

class CAboutDialog : public CDialogImpl<CAboutDialog>, public CEndDialogCommand<CAboutDialog> {
public:
    enum { IDD = IDD_ABOUT };

    // Enter (OK is the default push button), OK, Esc and the close box all close the box.
    BEGIN_MSG_MAP(CAboutDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDOK, OnEndDialogCommand)
        COMMAND_ID_HANDLER(IDCANCEL, OnEndDialogCommand)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);

    CFlatButton m_okButton;
    CLinkStatic m_siteLink;
    CLinkStatic m_mailLink;
};
