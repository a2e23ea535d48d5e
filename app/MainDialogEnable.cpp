// Which option controls of the main dialog accept input: the resize and border dependants follow
// their check boxes, and the image options follow the last image load.
#include "app/MainDialog.h"

namespace {

// A rule enables its controls exactly when every one of its conditions is checked. Lists end at 0.
struct EnableRule {
    int controls[6];
    int conditions[5];
};

const EnableRule kEnableRules[] = {
    {{IDC_BORDER_WIDTH_LABEL, IDC_BORDER_WIDTH, IDC_BORDER_COLOR_LABEL, IDC_BORDER_COLOR, IDC_BORDER_3D}, {IDC_BORDER}},
    {{IDC_WIDTH_ON, IDC_HEIGHT_ON}, {IDC_RESIZE}},
    {{IDC_WIDTH}, {IDC_RESIZE, IDC_WIDTH_ON}},
    {{IDC_HEIGHT}, {IDC_RESIZE, IDC_HEIGHT_ON}},
    // The fitting choices only apply when both sides are given, the anchor only with cropping.
    {{IDC_FIT_NOTHING, IDC_FIT_CROP, IDC_FIT_STRETCH}, {IDC_RESIZE, IDC_WIDTH_ON, IDC_HEIGHT_ON}},
    {{IDC_CROP_ANCHOR}, {IDC_RESIZE, IDC_WIDTH_ON, IDC_HEIGHT_ON, IDC_FIT_CROP}},
};

// The options that need a loaded image; the dependants of 1007 and 1016 keep their own rules.
const int kImageOptions[] = {
    IDC_ROTATION, IDC_ROTATE_GROUP, IDC_RESIZE, IDC_BORDER, IDC_HUE, IDC_SATURATION, IDC_LIGHTNESS,
    IDC_HUE_VALUE, IDC_SATURATION_VALUE, IDC_LIGHTNESS_VALUE, IDC_HUE_LABEL, IDC_SATURATION_LABEL,
    IDC_LIGHTNESS_LABEL,
};

} // namespace

void CMainDialog::UpdateOptionStates()
{
    for (const EnableRule& rule : kEnableRules) {
        bool enable = true;
        for (const int* id = rule.conditions; *id && enable; ++id)
            enable = IsDlgButtonChecked(*id) == BST_CHECKED;
        for (const int* id = rule.controls; *id; ++id)
            ::EnableWindow(::GetDlgItem(m_hWnd, *id), enable);
    }
}

void CMainDialog::EnableImageOptions(bool enable)
{
    for (int id : kImageOptions)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}
