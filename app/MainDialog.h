// The main dialog: the main window and the listener of the shell browser's tree and list. It
// keeps the four image stages of the chain, the preview bitmap and the current file and folder.
// Its members are defined by topic in app/MainDialog*.cpp; the engine's work behind them needs no
// dialog (engine/ImageChain.h, engine/OutputNaming.h, engine/GifOutput.h, engine/PreviewBitmap.h).
#pragma once

#include "app/ProgressDialog.h"
#include "base/GdiObjects.h"
#include "base/Handles.h"
#include "base/TextBuffer.h"
#include "controls/ColorButton.h"
#include "controls/FlatButton.h"
#include "controls/SpinEdit.h"
#include "engine/BatchEntry.h"
#include "engine/ImageChain.h"
#include "framework/Framework.h"
#include "framework/Splitter.h"
#include "res/resource.h"
#include "shellbrowser/FileListView.h"
#include "shellbrowser/FolderTreePane.h"
#include "shellbrowser/SelectListeners.h"

#include <Magick++.h>

#include <memory>
#include <string>
#include <vector>

// The batch-wide overwrite answers of the Convert command: cleared when it starts, kept after it.
extern int g_yesToAll;
extern int g_noToAll;

class CMainDialog : public CDialogImpl<CMainDialog>, public IFolderSelectListener, public IFileSelectListener {
public:
    enum { IDD = IDD_MAIN };

    // Construction and Exit: app/MainDialog.cpp.
    CMainDialog();
    ~CMainDialog() override;
    CMainDialog(const CMainDialog&) = delete;
    CMainDialog& operator=(const CMainDialog&) = delete;

    // Tested in this order; every notification no entry takes goes back to the control that sent
    // it, which is how the file list inside the splitter gets its own notifications.
    BEGIN_MSG_MAP(CMainDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_HSCROLL, OnHScroll)
        MESSAGE_HANDLER(WM_ENTERSIZEMOVE, OnEnterSizeMove)
        MESSAGE_HANDLER(WM_EXITSIZEMOVE, OnExitSizeMove)
        COMMAND_ID_HANDLER(IDOK, OnNoOp)
        COMMAND_ID_HANDLER(IDCANCEL, OnExit)
        COMMAND_RANGE_HANDLER(ID_CONVERT_SELECTION, ID_CONVERT_ALL_RECURSIVELY, OnConvertMenu)
        COMMAND_HANDLER(IDC_CONVERT, BN_CLICKED, OnConvert)
        COMMAND_HANDLER(IDC_HELP_BUTTON, BN_CLICKED, OnHelp)
        COMMAND_HANDLER(IDC_ABOUT_BUTTON, BN_CLICKED, OnAbout)
        COMMAND_RANGE_CODE_HANDLER(IDC_RESIZE, IDC_HEIGHT_ON, BN_CLICKED, OnResizeChanged)
        COMMAND_RANGE_CODE_HANDLER(IDC_WIDTH, IDC_HEIGHT, EN_CHANGE, OnResizeChanged)
        COMMAND_RANGE_CODE_HANDLER(IDC_FIT_NOTHING, IDC_FIT_STRETCH, BN_CLICKED, OnResizeChanged)
        COMMAND_HANDLER(IDC_CROP_ANCHOR, CBN_SELCHANGE, OnResizeChanged)
        COMMAND_RANGE_CODE_HANDLER(IDC_BORDER, IDC_BORDER_COLOR, BN_CLICKED, OnBorderChanged)
        COMMAND_HANDLER(IDC_BORDER_WIDTH, EN_CHANGE, OnBorderChanged)
        COMMAND_RANGE_HANDLER(IDC_VIEW_DETAILS, IDC_VIEW_LARGEICONS, OnViewMode)
        COMMAND_HANDLER(IDC_ROTATION, CBN_SELCHANGE, OnRotateChanged)
        COMMAND_RANGE_CODE_HANDLER(IDC_HUE_VALUE, IDC_LIGHTNESS_VALUE, EN_CHANGE, OnAdjustEditChanged)
        COMMAND_HANDLER(IDC_SAVE_SETTINGS, BN_CLICKED, OnSaveSettings)
        COMMAND_HANDLER(IDC_LOAD_SETTINGS, BN_CLICKED, OnLoadSettings)
        COMMAND_HANDLER(IDC_BROWSE_FOLDER, BN_CLICKED, OnBrowseOutputFolder)
        COMMAND_HANDLER(IDC_RESET_SETTINGS, BN_CLICKED, OnReset)
        COMMAND_HANDLER(IDC_GIF_SETTINGS, BN_CLICKED, OnGifSettings)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    LRESULT OnExit(WORD, WORD, HWND, BOOL&);

    // Window set-up, the view buttons and the two listeners: app/MainDialogSetup.cpp.
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    // The tree's start-up fill: the desktop's folders, the first one expanded and selected.
    void InitFolderTree();
    LRESULT InitControls();
    LRESULT OnViewMode(WORD, WORD, HWND, BOOL&);
    int OnFolderSelected(HWND sender, int count, LPCITEMIDLIST absPidl, const char* path) override;
    int OnFileSelected(HWND sender, int count, LPCITEMIDLIST pidl, const char* path) override;

    // The option handlers and the other commands: app/MainDialogHandlers.cpp.
    LRESULT OnNoOp(WORD, WORD, HWND, BOOL&);
    LRESULT OnConvertMenu(WORD, WORD, HWND, BOOL&);
    LRESULT OnAbout(WORD, WORD, HWND, BOOL&);
    LRESULT OnResizeChanged(WORD, WORD, HWND, BOOL&);
    LRESULT OnBorderChanged(WORD, WORD, HWND, BOOL&);
    LRESULT OnRotateChanged(WORD, WORD, HWND, BOOL&);
    LRESULT OnHScroll(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnAdjustEditChanged(WORD, WORD, HWND, BOOL&);
    LRESULT OnBrowseOutputFolder(WORD, WORD, HWND, BOOL&);
    LRESULT OnGifSettings(WORD, WORD, HWND, BOOL&);
    LRESULT OnEnterSizeMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnExitSizeMove(UINT, WPARAM, LPARAM, BOOL&);
    // The chain from a stage on for a handler: an image library failure ends only this run, the
    // stages and the preview keeping what they held. False then.
    bool RerunChain(int from);
    // LoadSourceImage with the library's failures caught: 0 for them too (a failed load).
    int ReloadSource(const char* path);

    // Image chain and preview: app/MainDialogChain.cpp. Each reads its options from the controls
    // (app/DialogOptions.h) and runs the engine on the stage members.
    int LoadSourceImage(const char* path);
    void RunPipeline(int from);
    void ApplyResize();
    void CropToFit();
    void StretchToSize();
    void ApplyBorder();
    void ShowPreview(Magick::Image* image);

    // Output naming, the output step and the folder walk: app/MainDialogConvert.cpp.
    // BuildOutputName rewrites path (capacity kPathCapacity) to the output base name; false, with
    // path empty, when the name would not fit.
    bool BuildOutputName(char* path, int index);
    // Writes the final image as a GIF with the GIF options: 1 when written, 0 when there is no
    // final image or the file could not be written.
    int WriteGifOutput(const char* outputPath);
    void CollectImageFiles(std::vector<std::string>& list, const char* folder, bool recursive);

    // Enable rules: app/MainDialogEnable.cpp.
    void EnableImageOptions(bool enable);
    void UpdateOptionStates();

    // Settings file and its commands (app/MainDialogSettings.cpp).
    void SaveSettings(const char* path);
    void LoadSettings(const char* path);
    void ResetSettings();
    LRESULT OnSaveSettings(WORD, WORD, HWND, BOOL&);
    LRESULT OnLoadSettings(WORD, WORD, HWND, BOOL&);
    LRESULT OnReset(WORD, WORD, HWND, BOOL&);

    // Help command (app/MainDialogHandlers.cpp).
    LRESULT OnHelp(WORD, WORD, HWND, BOOL&);

    // Per-file conversion and the Convert command (app/MainDialogConvert.cpp), the batch
    // (app/MainDialogBatch.cpp), each over ConvertBatch. ConvertFile converts the file
    // m_currentFile names into folder at full size, whatever the preview, and leaves its output
    // base name there: 0 to stop the batch, 1 to go on. RunBatch runs the convert command on
    // worker threads: 0 when it did not start, 1 when it ran.
    int ConvertFile(const char* folder, int index, CProgressDialog& progress);
    int RunBatch(CProgressDialog& progress);
    // The batch's options read from the controls, with folder as its output folder.
    BatchRequest BatchRequestFromControls(const std::string& folder) const;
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
    CFolderTreePane m_folderTree;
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
    // The window's icons, made when it opens and destroyed with the object.
    UniqueIcon m_bigIcon;
    UniqueIcon m_smallIcon;
};
