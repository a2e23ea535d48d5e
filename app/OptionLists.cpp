/*
 * Sets up the main dialog's option controls before use: each colour slider gets the range 0..200
 * with a tick mark every 10 positions, and three combo boxes receive fixed texts and a first
 * selection.
 */
#include "app/OptionLists.h"

#include "res/resource.h"

#include <commctrl.h>

#include <initializer_list>

namespace {

// selection indexes the list once the texts are added; CB_ADDSTRING appends them in order unless
// the box sorts.
void AddStrings(HWND dialog, int id, std::initializer_list<const char*> texts, int selection)
{
    for (const char* text : texts)
        ::SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ::SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}

} // namespace

void FillOptionLists(HWND dialog)
{
    for (int id : {IDC_HUE, IDC_SATURATION, IDC_LIGHTNESS}) {
        ::SendDlgItemMessageA(dialog, id, TBM_SETRANGE, TRUE, MAKELPARAM(0, 200));
        ::SendDlgItemMessageA(dialog, id, TBM_SETTICFREQ, 10, 0);
    }
    AddStrings(dialog, IDC_ROTATION, {"0", "90", "180", "270"}, 0);
    AddStrings(dialog, IDC_CROP_ANCHOR, {"Left Top", "Center", "Right Bottom"}, 1);
    AddStrings(dialog, IDC_NAME_PATTERN, {"filename", "filename & _ & fileindex", "fileindex & _ & filename"}, 0);
}
