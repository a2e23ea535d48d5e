// The GIF options dialog: no transparency or one transparent colour, interlacing and reduction
// to 256 colours, read from the settings file's "GIF" section when it opens and written on Ok.
#pragma once

#include "base/TextBuffer.h"
#include "controls/ColorButton.h"
#include "controls/FlatButton.h"
#include "framework/DialogImpl.h"
#include "framework/EndDialogCommand.h"
#include "res/resource.h"

#include <windows.h>

// Where the dialog finds the settings file: false when there is no path to use.
using SettingsPathFunction = bool (*)(char* out, size_t capacity);

class CGifOptionsDialog : public CDialogImpl<CGifOptionsDialog>, public CEndDialogCommand<CGifOptionsDialog> {
public:
    enum { IDD = IDD_GIF_OPTIONS };

    // Puts source in place of "settings.oxs beside the program"; returns the one it replaced.
    static SettingsPathFunction SetSettingsPathSource(SettingsPathFunction source);

    // Ok saves and ends; Cancel only ends (with IDOK too), and so do Esc and the close box
    // (IDCANCEL). IDOK itself (Enter without a focused push button) leaves the dialog open.
    BEGIN_MSG_MAP(CGifOptionsDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDC_GIF_OK, OnOK)
        COMMAND_ID_HANDLER(IDC_GIF_CANCEL, OnEndDialogCommand)
        COMMAND_ID_HANDLER(IDCANCEL, OnEndDialogCommand)
        COMMAND_HANDLER(IDC_GIF_NO_TRANSPARENCY, BN_CLICKED, OnTransparencyNone)
        COMMAND_HANDLER(IDC_GIF_COLOR_TRANSPARENCY, BN_CLICKED, OnTransparencyColor)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnOK(WORD, WORD, HWND, BOOL&);
    LRESULT OnTransparencyNone(WORD, WORD, HWND, BOOL&);
    LRESULT OnTransparencyColor(WORD, WORD, HWND, BOOL&);

    // Both skip the file when the path is empty; the controls then show the defaults and Ok still
    // sets the process's GIF options.
    void LoadGifOptions(const char* path);
    void SaveGifOptions(const char* path);

    CFlatButton m_cancelButton;
    CDropDownColorButton m_colorButton;
    CFlatButton m_okButton;
    char m_settingsPath[kPathCapacity] = "";
    COLORREF m_transparentColor = RGB(100, 100, 100);

private:
    void ShowDefaults();
};
