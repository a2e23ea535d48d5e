// The batch's members: output naming, the output step and the folder walk, each over the engine.
#include "app/MainDialog.h"

#include "app/DialogOptions.h"
#include "engine/FolderWalk.h"
#include "engine/GifOptions.h"
#include "engine/GifOutput.h"
#include "engine/OutputNaming.h"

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

int CMainDialog::ConvertFile(int)
{
    return 1;
}

void CMainDialog::RunBatch()
{
}

LRESULT CMainDialog::OnConvert(WORD, WORD, HWND, BOOL&)
{
    return 0;
}
