// The Help command: the help file's first topic, beside the program.
#include "app/MainDialog.h"

#include "app/Help.h"
#include "app/ProgramPath.h"

LRESULT CMainDialog::OnHelp(WORD, WORD, HWND, BOOL&)
{
    // Without the program's whole path there is no help file to name.
    char folder[kPathCapacity];
    if (PathBesideProgram("", folder, sizeof(folder)))
        ShowHelp(m_hWnd, folder);
    return 0;
}
