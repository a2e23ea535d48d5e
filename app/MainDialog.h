// The main dialog: the one object the engine, the shell browser and the main window share. It
// keeps the four image stages of the chain, the preview bitmap and the current file and folder.
// Its members are defined by topic in app/MainDialog*.cpp; the engine's work behind them needs no
// dialog (engine/ImageChain.h, engine/OutputNaming.h, engine/GifOutput.h, engine/PreviewBitmap.h).
#pragma once

#include "base/GdiObjects.h"
#include "base/TextBuffer.h"
#include "controls/ColorButton.h"
#include "controls/FlatButton.h"
#include "controls/SpinEdit.h"
#include "engine/BatchRun.h"
#include "engine/ImageChain.h"
#include "engine/ProgressDialog.h"
#include "framework/Framework.h"
#include "framework/Splitter.h"
#include "res/resource.h"
#include "shellbrowser/FileListView.h"
#include "shellbrowser/SelectListeners.h"

#include <Magick++.h>

#include <memory>
#include <string>
#include <vector>

class CMainDialog : public CDialogImpl<CMainDialog> {
public:
    enum { IDD = IDD_MAIN };

    // Construction, message map and Exit: app/MainDialog.cpp.
    CMainDialog();
    ~CMainDialog() override;
    CMainDialog(const CMainDialog&) = delete;
    CMainDialog& operator=(const CMainDialog&) = delete;

    BEGIN_MSG_MAP(CMainDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDCANCEL, OnExit)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnExit(WORD, WORD, HWND, BOOL&);

    // Image chain and preview: app/MainDialogChain.cpp. Each reads its options from the controls
    // (app/DialogOptions.h) and runs the engine on the stage members.
    int LoadSourceImage(const char* path);
    void RunPipeline(int from);
    void ApplyResize();
    void CropToFit();
    void StretchToSize();
    void ApplyBorder();
    void ShowPreview(Magick::Image* image);

    // Output naming, the output step and the folder walk: app/MainDialogBatch.cpp.
    // BuildOutputName rewrites path (capacity kPathCapacity) to the output base name; false, with
    // path empty, when the name would not fit.
    bool BuildOutputName(char* path, int index);
    // Writes the final image as a GIF with the GIF options: 1 when written, 0 when there is no
    // final image or the file could not be written.
    int WriteGifOutput(const char* outputPath);
    void CollectImageFiles(std::vector<std::string>& list, const char* folder, bool recursive);

    // Enable rules: app/MainDialog.cpp.
    void EnableImageOptions(bool enable);

    // Enable rules (app/MainDialogEnable.cpp; EnableImageOptions above is defined there too).
    void UpdateOptionStates();

    // Settings file and its commands (app/MainDialogSettings.cpp).
    void SaveSettings(const char* path);
    void LoadSettings(const char* path);
    void ResetSettings();
    LRESULT OnSaveSettings(WORD, WORD, HWND, BOOL&);
    LRESULT OnLoadSettings(WORD, WORD, HWND, BOOL&);
    LRESULT OnReset(WORD, WORD, HWND, BOOL&);

    // Help command (app/MainDialogHelp.cpp).
    LRESULT OnHelp(WORD, WORD, HWND, BOOL&);

    // Per-file conversion and the batch (app/MainDialogBatch.cpp, app/MainDialogConvert.cpp).
    // ConvertFile converts the file m_currentFile names into folder through the stage members,
    // which then leaves its output base name there: 0 to stop the batch, 1 to go on. RunBatch runs
    // the convert command on worker threads: 0 when it did not start, 1 when it ran.
    int ConvertFile(const char* folder, int index, CProgressDialog& progress);
    int RunBatch(CProgressDialog& progress);
    LRESULT OnConvert(WORD, WORD, HWND, BOOL&);
    // Opens a folder in the shell ("Explore files"); tests and the benchmark put their own here.
    static void OpenFolderInShell(const char* folder);
    void (*m_openFolder)(const char* folder) = OpenFolderInShell;
    // Conversions side by side: below 0 chosen from the cores and the image library's memory
    // limit, 0 all on this thread.
    int m_batchWorkers = -1;
    BOOL m_batchRunning = 0;
    BatchResult m_lastBatch; // what the last batch did
    int m_lastBatchWorkers = 0;

    COLORREF m_borderColor = RGB(100, 100, 100);
    CFileListView m_fileList;
    CSpinEdit m_borderWidthEdit;
    CSpinEdit m_widthEdit;
    CSpinEdit m_heightEdit;
    CSpinEdit m_hueEdit;
    CSpinEdit m_saturationEdit;
    CSpinEdit m_lightnessEdit;
    CFlatButton m_listButton;
    CFlatButton m_detailsButton;
    CFlatButton m_smallIconsButton;
    CFlatButton m_largeIconsButton;
    CFlatButton m_convertButton;
    CFlatButton m_saveButton;
    CFlatButton m_loadButton;
    CFlatButton m_resetButton;
    CFlatButton m_helpButton;
    CFlatButton m_aboutButton;
    CFlatButton m_exitButton;
    CFlatButton m_gifSettingsButton;
    CFlatButton m_browseButton;
    CDropDownColorButton m_borderColorButton;
    CSplitterWindow m_splitter;
    std::unique_ptr<Magick::Image> m_sourceImage;
    std::unique_ptr<Magick::Image> m_resizedImage;
    std::unique_ptr<Magick::Image> m_borderedImage;
    std::unique_ptr<Magick::Image> m_finalImage;
    BOOL m_syncGuard = 0;
    BOOL m_updating = 1;
    BOOL m_previewEnabled = 1;
    WORD m_convertCommand = ID_CONVERT_SELECTION;
    char m_currentFile[kPathCapacity] = "";
    char m_currentFolder[kPathCapacity] = "";
    UniqueBitmap m_previewBitmap;
};
