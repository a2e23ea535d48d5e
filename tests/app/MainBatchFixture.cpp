// The hidden main dialog of the batch tests, its tree, its file list and its dialog answers.
#include "tests/app/MainBatchFixture.h"

#include "app/OptionLists.h"
#include "engine/FileIO.h"
#include "engine/ImageFile.h"
#include "engine/Overwrite.h"
#include "shellbrowser/Pidl.h"

#include <commctrl.h>

namespace batchtest {

// Folders the dialog asked to open, collected by RecordOpened and cleared in SetUp.
std::vector<std::string> MainBatchTest::s_opened;

// The worker count depends on the build: 0 when built with AddressSanitizer, 4 otherwise.
int TestWorkers()
{
#ifdef __SANITIZE_ADDRESS__
    return 0;
#else
    return 4;
#endif
}

namespace {

// Installed as the dialog's folder opener, so a finished batch records the folder instead of
// opening a window.
void RecordOpened(const char* folder)
{
    MainBatchTest::s_opened.push_back(folder);
}

std::string ItemText(HWND dialog, int id)
{
    // Text longer than 4095 characters is cut.
    char text[4096] = "";
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

} // namespace

void MainBatchTest::SetUp()
{
    // The shell allocator is fetched once and kept for later tests.
    if (!g_shellMalloc)
        SHGetMalloc(&g_shellMalloc);
    hwnd = dlg.Create(nullptr);
    ASSERT_NE(nullptr, hwnd);
    // The combo boxes must hold their items before CB_SETCURSEL can select one.
    FillOptionLists(hwnd);
    for (int id : {IDC_HUE, IDC_SATURATION, IDC_LIGHTNESS})
        SendDlgItemMessageA(hwnd, id, TBM_SETPOS, TRUE, 100);
    SendDlgItemMessageA(hwnd, IDC_ROTATION, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageA(hwnd, IDC_CROP_ANCHOR, CB_SETCURSEL, 1, 0);
    SendDlgItemMessageA(hwnd, IDC_NAME_PATTERN, CB_SETCURSEL, 0, 0);
    CheckRadioButton(hwnd, IDC_FIT_NOTHING, IDC_FIT_STRETCH, IDC_FIT_NOTHING);
    SetDlgItemInt(hwnd, IDC_WIDTH, 800, FALSE);
    SetDlgItemInt(hwnd, IDC_HEIGHT, 600, FALSE);
    SetDlgItemInt(hwnd, IDC_BORDER_WIDTH, 0, FALSE);
    // Sources go in "in", which becomes the current folder, and results go in "out", the output
    // folder.
    tree.MakeFolder("in");
    tree.MakeFolder("out");
    lstrcpyA(dlg.m_currentFolder, tree.Path("in").c_str());
    SetText(IDC_OUTPUT_FOLDER, tree.Path("out").c_str());
    dlg.m_batchWorkers = TestWorkers();
    dlg.m_openFolder = RecordOpened;
    s_opened.clear();
    // The stored all-answers are cleared, so one test's choice does not carry into the next.
    g_yesToAll = 0;
    g_noToAll = 0;
}

void MainBatchTest::TearDown()
{
    // A failed Create leaves hwnd null, and there is nothing to tear down.
    if (!hwnd)
        return;
    // The dialog does not reflect the list's deletions to it here: its records go by hand.
    if (m_listShown)
        for (int i = 0; i < ListCount(); ++i)
            delete Record(i);
    dlg.DestroyWindow();
    // The pump delivers the messages the destruction posted before the next test starts.
    testutil::PumpMessages();
}

void MainBatchTest::MakePicture(const std::string& relative, size_t width, size_t height, const char* tag)
{
    std::vector<unsigned char> rgb(width * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>((i * 37 + width * 11 + height) & 255);
    Magick::Image image(width, height, "RGB", Magick::CharPixel, rgb.data());
    Magick::Blob blob;
    image.write(&blob, tag);
    // The file is replaced if present, and a failed write fails the test.
    ASSERT_TRUE(WriteFileReplacing(tree.Path(relative).c_str(), blob.data(), blob.length()));
}

// A 2-pixel border and rotation index 1, so the chain changes each picture.
void MainBatchTest::SetRotatingChain()
{
    Check(IDC_BORDER, true);
    SetDlgItemInt(hwnd, IDC_BORDER_WIDTH, 2, FALSE);
    SendDlgItemMessageA(hwnd, IDC_ROTATION, CB_SETCURSEL, 1, 0);
}

void MainBatchTest::SetText(int id, const char* text)
{
    SetDlgItemTextA(hwnd, id, text);
}

std::string MainBatchTest::Text(int id) const
{
    return ItemText(hwnd, id);
}

void MainBatchTest::Check(int id, bool on)
{
    CheckDlgButton(hwnd, id, on ? BST_CHECKED : BST_UNCHECKED);
}

// Overwrite questions, recognised by their path control, are answered with the question button and
// any other box with the message-box button.
std::function<void(HWND)> Answering(int question, int messageBox)
{
    return [question, messageBox](HWND dialog) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgItem(dialog, IDC_OVERWRITE_PATH) ? question : messageBox, BN_CLICKED), 0);
    };
}

// Every box other than the main and progress dialogs is counted and recorded, its path in
// questions or its text in messages; the return value is how many were answered.
int MainBatchTest::Convert(WORD command, const std::function<void(HWND)>& answer)
{
    dlg.m_convertCommand = command;
    int answered = 0;
    testutil::ModalAnswerer answerer([&](HWND dialog) {
        // The main dialog, activated again after the batch, and the progress dialog are no questions.
        if (dialog == hwnd || GetDlgItem(dialog, IDC_PROGRESS_BAR))
            return;
        if (GetDlgItem(dialog, IDC_OVERWRITE_PATH))
            questions.push_back(ItemText(dialog, IDC_OVERWRITE_PATH));
        else
            messages.push_back(ItemText(dialog, 0xFFFF));
        ++answered;
        if (answer)
            answer(dialog);
        else
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    BOOL handled = TRUE;
    dlg.OnConvert(BN_CLICKED, IDC_CONVERT, nullptr, handled);
    // The pump drains what the batch posted before the caller checks results.
    testutil::PumpMessages();
    return answered;
}

// The list is subclassed so that it shows the "in" folder through its parsed absolute ID list,
// which CPidl then owns.
void MainBatchTest::ShowInputInList()
{
    HWND list = GetDlgItem(hwnd, IDC_FILE_LIST);
    ASSERT_TRUE(dlg.m_fileList.SubclassWindow(list));
    IShellFolder* desktop = nullptr;
    ASSERT_TRUE(SUCCEEDED(SHGetDesktopFolder(&desktop)));
    std::string path = tree.Path("in");
    std::vector<WCHAR> wide(path.size() + 1);
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    LPITEMIDLIST absolute = nullptr;
    HRESULT parsed = desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &absolute, nullptr);
    desktop->Release();
    ASSERT_TRUE(SUCCEEDED(parsed));
    CPidl owner(absolute);
    // The flag is set before ShowFolder, so TearDown deletes the records even if the assertion
    // below fails.
    m_listShown = true;
    ASSERT_EQ(1, dlg.m_fileList.ShowFolder(owner.get()));
}

int MainBatchTest::ListCount() const
{
    return static_cast<int>(SendDlgItemMessageA(hwnd, IDC_FILE_LIST, LVM_GETITEMCOUNT, 0, 0));
}

// The row's lParam holds the record pointer; an invalid row gives null.
ListItemData* MainBatchTest::Record(int item) const
{
    LVITEMA row = {};
    row.mask = LVIF_PARAM;
    row.iItem = item;
    if (!SendDlgItemMessageA(hwnd, IDC_FILE_LIST, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row)))
        return nullptr;
    return reinterpret_cast<ListItemData*>(row.lParam);
}

// The parsing name of the record's absolute ID list is the full path; without a record the text
// stays empty.
std::string MainBatchTest::ListPath(int item) const
{
    IShellFolder* desktop = nullptr;
    SHGetDesktopFolder(&desktop);
    char text[kDisplayNameCapacity] = "";
    const ListItemData* record = Record(item);
    if (record && desktop)
        GetItemDisplayName(desktop, record->m_absPidl.get(), SHGDN_FORPARSING, text);
    if (desktop)
        desktop->Release();
    return text;
}

// Only the selected bit is set, so earlier selections stay.
void MainBatchTest::Select(const std::vector<int>& items)
{
    HWND list = GetDlgItem(hwnd, IDC_FILE_LIST);
    for (int item : items) {
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED;
        state.state = LVIS_SELECTED;
        SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
    }
}

// Only the header is read for the size; an unreadable file gives 0 x 0.
std::pair<size_t, size_t> MainBatchTest::SizeOf(const std::string& path)
{
    size_t columns = 0, rows = 0;
    if (!PingImageFile(path.c_str(), columns, rows))
        return {0, 0};
    return {columns, rows};
}

// "-" marks a failed read, keeping it apart from an empty file.
std::string MainBatchTest::Bytes(const std::string& path)
{
    std::string bytes;
    return ReadWholeFile(path.c_str(), bytes) ? bytes : "-";
}

// True for folders as well as files.
bool MainBatchTest::Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace batchtest
