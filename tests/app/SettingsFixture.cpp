/*
 * Gives the settings tests a main dialog that is reset before each test, plus readers for single
 * controls and a snapshot of every control's state keyed by kind and id. SetUp runs the base
 * fixture's setup first, so the dialog exists before ResetSettings runs on it. Controls walks the
 * four id tables below and adds the border colour held in dlg, so two snapshots compare as plain
 * maps. SetEverything moves each of those controls away from its reset value through inherited
 * setters.
 */
#include "tests/app/SettingsFixture.h"

#include <commctrl.h>

namespace chaintest {

namespace {

// These tables decide what Controls records, so a control left out of them is never compared.
const int kChecks[] = {IDC_RESIZE, IDC_WIDTH_ON, IDC_HEIGHT_ON, IDC_FIT_NOTHING, IDC_FIT_CROP, IDC_FIT_STRETCH,
                       IDC_BORDER, IDC_BORDER_3D, IDC_EXPLORE_FILES};
const int kTexts[] = {IDC_WIDTH, IDC_HEIGHT, IDC_BORDER_WIDTH, IDC_HUE_VALUE, IDC_SATURATION_VALUE,
                      IDC_LIGHTNESS_VALUE, IDC_PREFIX, IDC_SUFFIX, IDC_OUTPUT_FOLDER};
const int kLists[] = {IDC_CROP_ANCHOR, IDC_ROTATION, IDC_NAME_PATTERN};
const int kSliders[] = {IDC_HUE, IDC_SATURATION, IDC_LIGHTNESS};

} // namespace

void SettingsDialog::SetUp()
{
    ChainTest::SetUp();
    dlg.ResetSettings();
}

Snapshot SettingsDialog::Controls()
{
    Snapshot s;
    for (int id : kChecks)
        s["check " + std::to_string(id)] = std::to_string(IsDlgButtonChecked(hwnd, id));
    for (int id : kTexts)
        s["text " + std::to_string(id)] = Text(id);
    for (int id : kLists)
        s["list " + std::to_string(id)] = std::to_string(List(id));
    for (int id : kSliders)
        s["slider " + std::to_string(id)] = std::to_string(Slider(id));
    // The colour has no control to read, so it comes from the dialog object.
    s["colour"] = std::to_string(dlg.m_borderColor);
    return s;
}

std::string SettingsDialog::Text(int id)
{
    char text[kPathCapacity] = "";
    GetDlgItemTextA(hwnd, id, text, sizeof(text));
    return text;
}

bool SettingsDialog::Checked(int id)
{
    return IsDlgButtonChecked(hwnd, id) == BST_CHECKED;
}

LRESULT SettingsDialog::List(int id)
{
    return SendDlgItemMessageA(hwnd, id, CB_GETCURSEL, 0, 0);
}

LRESULT SettingsDialog::Slider(int id)
{
    return SendDlgItemMessageA(hwnd, id, TBM_GETPOS, 0, 0);
}

void SettingsDialog::SetEverything(int crop)
{
    // With crop 2 the fit is IDC_FIT_CROP and the anchor index is 1. With crop 0 the fit is
    // stretch and the anchor list keeps its reset choice.
    SetResize(true, 321, true, 123, crop ? IDC_FIT_CROP : IDC_FIT_STRETCH);
    if (crop)
        Select(IDC_CROP_ANCHOR, crop - 1);
    Check(IDC_BORDER, true);
    SetInt(IDC_BORDER_WIDTH, 17);
    dlg.m_borderColor = RGB(1, 2, 3);
    Check(IDC_BORDER_3D, true);
    // Each row holds a trackbar, its text box and a position. The box gets the position minus 100,
    // so 137 shows 37 and 0 shows -100.
    const int sliders[][3] = {{IDC_HUE, IDC_HUE_VALUE, 0}, {IDC_SATURATION, IDC_SATURATION_VALUE, 137},
                              {IDC_LIGHTNESS, IDC_LIGHTNESS_VALUE, 200}};
    for (const auto& p : sliders) {
        SetTrackbar(p[0], p[2]);
        SetInt(p[1], p[2] - 100);
    }
    Select(IDC_ROTATION, 3);
    // The spaces around the prefix and suffix and inside the folder are part of the values, so any
    // trimming shows as a snapshot difference.
    SetText(IDC_PREFIX, "  web ");
    Select(IDC_NAME_PATTERN, 2);
    SetText(IDC_SUFFIX, " _s ");
    SetText(IDC_OUTPUT_FOLDER, "C:\\out put\\");
    Check(IDC_EXPLORE_FILES, true);
}

} // namespace chaintest
