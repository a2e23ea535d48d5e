// The chain tests' files and their hidden main dialog, set up as the main window sets it up.
#include "tests/app/ChainFixture.h"

#include "app/OptionLists.h"
#include "engine/FileIO.h"

#include <commctrl.h>

namespace chaintest {

// Encodes into a blob first, so the file holds exactly the coder's bytes; the fatal assertion
// returns only from this helper, so a failed write does not by itself stop the calling test.
void WriteImage(Magick::Image image, const char* tag, const std::string& path)
{
    Magick::Blob blob;
    image.write(&blob, tag);
    ASSERT_TRUE(WriteFileReplacing(path.c_str(), blob.data(), blob.length())) << path;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(WriteFileReplacing(path.c_str(), bytes.data(), bytes.size())) << path;
}

std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    ReadWholeFile(path.c_str(), bytes);
    return bytes;
}

// GetFileAttributesA answers for any existing path, directories included, and gives
// INVALID_FILE_ATTRIBUTES when nothing is there.
bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void ChainTest::SetUp()
{
    // A fatal failure here keeps the test body from running; TearDown still runs and finds hwnd
    // null.
    hwnd = dlg.Create(nullptr);
    ASSERT_NE(nullptr, hwnd);
    // The lists and ranges of the main window's own set-up, then the starting values.
    FillOptionLists(hwnd);
    // 100 on all three sliders is the neutral modulate, so the final image matches the bordered
    // one until a test moves them.
    for (int id : {IDC_HUE, IDC_SATURATION, IDC_LIGHTNESS})
        SetTrackbar(id, 100);
    Select(IDC_ROTATION, 0);
    Select(IDC_CROP_ANCHOR, 1);
    Select(IDC_NAME_PATTERN, 0);
    CheckRadioButton(hwnd, IDC_FIT_NOTHING, IDC_FIT_STRETCH, IDC_FIT_NOTHING);
    SetInt(IDC_WIDTH, 800);
    SetInt(IDC_HEIGHT, 600);
    SetInt(IDC_BORDER_WIDTH, 0);
    // Sizes are checked at full size unless a test turns the preview on.
    dlg.m_previewEnabled = 0;
}

void ChainTest::TearDown()
{
    if (hwnd)
        dlg.DestroyWindow();
}

void ChainTest::Check(int id, bool on)
{
    CheckDlgButton(hwnd, id, on ? BST_CHECKED : BST_UNCHECKED);
}

void ChainTest::SetInt(int id, int value)
{
    // Signed, so negative values reach the controls as typed, which the resize cases with -5 and
    // -20 need.
    SetDlgItemInt(hwnd, id, static_cast<UINT>(value), TRUE);
}

void ChainTest::SetText(int id, const char* text)
{
    SetDlgItemTextA(hwnd, id, text);
}

void ChainTest::Select(int comboId, int index)
{
    SendDlgItemMessageA(hwnd, comboId, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ChainTest::SetTrackbar(int id, int position)
{
    // TBM_SETPOS sends no notification to the dialog, so nothing reruns; tests call RunPipeline
    // themselves after moving a slider.
    SendDlgItemMessageA(hwnd, id, TBM_SETPOS, TRUE, position);
}

void ChainTest::SetResize(bool widthOn, int width, bool heightOn, int height, int fitId)
{
    Check(IDC_RESIZE, true);
    Check(IDC_WIDTH_ON, widthOn);
    Check(IDC_HEIGHT_ON, heightOn);
    SetInt(IDC_WIDTH, width);
    SetInt(IDC_HEIGHT, height);
    CheckRadioButton(hwnd, IDC_FIT_NOTHING, IDC_FIT_STRETCH, fitId);
}

// Each call overwrites the same file unless a name is given; the result is LoadSourceImage's, 1 on
// a load and 0 on a failure.
int ChainTest::LoadImage(const Magick::Image& image, const char* name)
{
    std::string path = scratch.Path(name);
    WriteImage(image, "PNG", path);
    return dlg.LoadSourceImage(path.c_str());
}

} // namespace chaintest
