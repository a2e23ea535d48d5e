// The Convert command and its members: output naming, the output step, the folder walk and the
// one-file conversion, each over the engine.
#include "app/MainDialog.h"

#include "app/BatchDialogs.h"
#include "app/DialogOptions.h"
#include "base/PathHelpers.h"
#include "engine/FolderWalk.h"
#include "engine/GifOptions.h"
#include "engine/GifOutput.h"
#include "engine/OutputNaming.h"
#include "engine/Overwrite.h"

#include <shellapi.h>

#include <exception>

int g_yesToAll = 0;
int g_noToAll = 0;

bool CMainDialog::BuildOutputName(char* path, int index)
{
    return BuildOutputBaseName(path, kPathCapacity, path, index, ReadNamingOptions(m_hWnd));
}

int CMainDialog::WriteGifOutput(const char* outputPath)
{
    if (!m_finalImage)
        return 0;
    return WriteGifFile(*m_finalImage, CurrentGifSettings(), outputPath) ? 1 : 0;
}

void CMainDialog::CollectImageFiles(std::vector<std::string>& list, const char* folder, bool recursive)
{
    CollectImageFilesInto(list, folder, recursive);
}

BatchRequest CMainDialog::BatchRequestFromControls(const std::string& folder) const
{
    BatchRequest request;
    request.chain = ReadChainOptions(m_hWnd, m_borderColor, false);
    request.gif = CurrentGifSettings();
    request.naming = ReadNamingOptions(m_hWnd);
    request.outputFolder = folder;
    return request;
}

// One file as a batch of its own, on this thread, reported and asked about as in a batch.
int CMainDialog::ConvertFile(const char* folder, int index, CProgressDialog& progress)
{
    BatchRequest request = BatchRequestFromControls(folder);
    request.sources = {m_currentFile};
    request.firstIndex = index;
    request.workers = 0;
    BuildOutputName(m_currentFile, index);
    BatchHooks hooks = MakeDialogBatchHooks(progress);
    // The caller's range stays.
    hooks.setRange = nullptr;
    OverwriteAnswers answers{g_yesToAll, g_noToAll};
    hooks.answers = &answers;
    const BatchResult result = ConvertBatch(request, hooks);
    g_yesToAll = answers.yesToAll;
    g_noToAll = answers.noToAll;
    if (result.error)
        std::rethrow_exception(result.error);
    return result.end == BatchEnd::Completed ? 1 : 0;
}

void CMainDialog::OpenFolderInShell(const char* folder)
{
    ShellExecuteA(nullptr, "explore", folder, nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT CMainDialog::OnConvert(WORD, WORD, HWND, BOOL&)
{
    // A batch's own message pump and questions would let a second one start inside it.
    if (m_batchRunning)
        return 0;
    CProgressDialog progress;
    if (!progress.Create(m_hWnd))
        return 0;
    g_yesToAll = 0;
    g_noToAll = 0;
    // From the output folder's question to the last message, for the whole command.
    m_batchRunning = 1;
    int ran = 0;
    try {
        ran = RunBatch(progress);
    } catch (...) {
        m_batchRunning = 0;
        progress.DestroyWindow();
        throw;
    }
    m_batchRunning = 0;
    progress.DestroyWindow();
    if (ran && ::IsDlgButtonChecked(m_hWnd, IDC_EXPLORE_FILES) == BST_CHECKED) {
        char folder[kPathCapacity] = "";
        ::GetDlgItemTextA(m_hWnd, IDC_OUTPUT_FOLDER, folder, sizeof(folder));
        // Only a folder: the shell would open a file of that name with its program.
        if (folder[0] && ProbePath(folder) == kProbeFolder && m_openFolder)
            m_openFolder(folder);
    }
    return 0;
}
