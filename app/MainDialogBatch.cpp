// The batch driver: the output folder settled, the files chosen, the batch run by the engine with
// the main window closed to input, what it did told, and the state put back afterwards.
#include "app/MainDialog.h"

#include "app/BatchDialogs.h"
#include "app/DialogOptions.h"
#include "base/PathHelpers.h"
#include "engine/FolderWalk.h"
#include "engine/OutputFolder.h"
#include "engine/OutputNaming.h"
#include "shellbrowser/Pidl.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

constexpr const char* kCaption = "Ombrix";

void Tell(HWND owner, const std::string& text)
{
    MessageBoxA(owner, text.c_str(), kCaption, MB_OK | MB_ICONWARNING);
}

// Every selected item's path, in list order; an item the shell gives no path keeps its place empty.
std::vector<std::string> SelectedPaths(HWND list)
{
    std::vector<std::string> paths;
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop)))
        desktop = nullptr;
    for (int item = ListView_GetNextItem(list, -1, LVNI_SELECTED); item != -1;
         item = ListView_GetNextItem(list, item, LVNI_SELECTED)) {
        LVITEMA entry = {};
        entry.mask = LVIF_PARAM;
        entry.iItem = item;
        std::string path;
        if (desktop && SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry)) && entry.lParam) {
            const ListItemData* data = reinterpret_cast<const ListItemData*>(entry.lParam);
            char text[kDisplayNameCapacity];
            if (data->m_absPidl && GetItemDisplayName(desktop, data->m_absPidl.get(), SHGDN_FORPARSING, text))
                path = text;
        }
        paths.push_back(path);
    }
    if (desktop)
        desktop->Release();
    return paths;
}

// The main window takes no input for its life, so nothing can change a batch while it runs; the
// progress dialog and the questions stay live. The focus comes back where it was.
class InputClosed {
public:
    explicit InputClosed(HWND window) : m_window(window), m_focus(GetFocus())
    {
        EnableWindow(m_window, FALSE);
    }
    ~InputClosed()
    {
        EnableWindow(m_window, TRUE);
        if (m_focus && IsWindow(m_focus) && (m_focus == m_window || IsChild(m_window, m_focus)))
            SetFocus(m_focus);
    }
    InputClosed(const InputClosed&) = delete;
    InputClosed& operator=(const InputClosed&) = delete;

private:
    HWND m_window;
    HWND m_focus;
};

// What the batch did not do that the user expects it to, in one text; empty when it did it all.
std::string BatchEndText(const BatchResult& batch)
{
    std::vector<std::string> parts;
    if (batch.end == BatchEnd::Failed)
        parts.push_back("The conversion stopped" + (batch.stoppedAt.empty() ? std::string() : " at " + batch.stoppedAt) +
                        ":\n" + batch.reason);
    if (batch.failed > 0)
        parts.push_back(std::to_string(batch.failed) + (batch.failed == 1 ? " output file" : " output files") +
                        " could not be written, the first:\n" + batch.firstFailed);
    if (batch.sameTarget > 0)
        parts.push_back(std::to_string(batch.sameTarget) + (batch.sameTarget == 1 ? " file was" : " files were") +
                        " not written: another file of this batch has the same output name. The first:\n" +
                        batch.firstSameTarget);
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "\n\n") + part;
    return text;
}

} // namespace

int CMainDialog::RunBatch(CProgressDialog& progress)
{
    // Options are read once: the main window takes no input until the batch ends.
    const NamingOptions naming = ReadNamingOptions(m_hWnd);
    // Without a pattern every file would get the one name ".gif".
    if (naming.pattern < 0 || naming.pattern > 2) {
        Tell(m_hWnd, "No file name pattern is selected.\nNothing was converted.");
        return 0;
    }
    for (const std::string* text : {&naming.prefix, &naming.suffix})
        if (!IsSafeNameText(text->c_str())) {
            Tell(m_hWnd, "\"" + *text + "\" cannot be part of a file name: it must not hold \\ / : * ? \" < > |, \"..\" "
                         "or control characters.\nNothing was converted.");
            return 0;
        }

    char box[kPathCapacity] = "";
    ::GetDlgItemTextA(m_hWnd, IDC_OUTPUT_FOLDER, box, sizeof(box));
    std::string folder;
    if (!box[0]) {
        if (!IsFolder(m_currentFolder))
            return 0;
        folder = m_currentFolder;
    } else if (!ResolveOutputFolder(box, m_currentFolder, folder)) {
        return 0;
    }
    if (!IsFolder(folder.c_str())) {
        if (::MessageBoxA(m_hWnd, "The output folder does not exist. Do you want to create it?", kCaption,
                        MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return 0;
        if (!CreateFolderTree(folder.c_str()) || !IsFolder(folder.c_str())) {
            Tell(m_hWnd, "The output folder " + folder + " could not be created.\nNothing was converted.");
            return 0;
        }
    }
    ::SetDlgItemTextA(m_hWnd, IDC_OUTPUT_FOLDER, folder.c_str());

    BatchRequest request = BatchRequestFromControls(folder);
    switch (m_convertCommand) {
    case ID_CONVERT_SELECTION:
        // The list lives in the splitter: it is not one of the dialog's own items.
        request.sources = SelectedPaths(m_fileList.m_hWnd);
        break;
    case ID_CONVERT_ALL:
    case ID_CONVERT_ALL_RECURSIVELY:
        // The output folder inside the walked tree holds earlier outputs, not sources.
        CollectImageFilesInto(request.sources, m_currentFolder, m_convertCommand == ID_CONVERT_ALL_RECURSIVELY,
                              filesystem::IdentityOf(folder.c_str()));
        break;
    default:
        break;
    }
    request.workers = m_batchWorkers;
    BatchHooks hooks = MakeDialogBatchHooks(progress);
    const auto ask = hooks.askOverwrite;
    // A modal question gives its owner back its input when it ends; the main window stays closed.
    hooks.askOverwrite = [this, ask](const std::string& target) {
        const int answer = ask(target);
        ::EnableWindow(m_hWnd, FALSE);
        return answer;
    };
    OverwriteAnswers answers{g_yesToAll, g_noToAll};
    hooks.answers = &answers;

    const std::string focused = m_currentFile;
    m_previewEnabled = 0;
    {
        InputClosed closed(m_hWnd);
        m_lastBatch = ConvertBatch(request, hooks);
    }
    g_yesToAll = answers.yesToAll;
    g_noToAll = answers.noToAll;
    m_lastBatchWorkers = m_lastBatch.workers;
    progress.m_continue = 1;
    m_previewEnabled = 1;

    // An output may have replaced the focused file: the stages and the preview follow it again.
    CopyBounded(m_currentFile, sizeof(m_currentFile), focused.c_str());
    if (!focused.empty() && m_lastBatch.written > 0)
        ReloadSource(focused.c_str()); // a failure here must not hide the batch's own message
    const std::string told = BatchEndText(m_lastBatch);
    if (!told.empty())
        Tell(m_hWnd, told);
    return 1;
}
