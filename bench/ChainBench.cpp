// ombrix-bench chain: the image chain and the output step as the program runs them, on the real
// main dialog (hidden), with options set on its controls as a user would set them.
#include "bench/Bench.h"
#include "bench/ChainArgs.h"

#include "app/MainDialog.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

using namespace bench;

// The lists, ranges and starting values the main window gives the option controls.
void PrepareControls(HWND dlg)
{
    for (int id : {IDC_HUE, IDC_SATURATION, IDC_LIGHTNESS}) {
        SendDlgItemMessageA(dlg, id, TBM_SETRANGE, TRUE, MAKELPARAM(0, 200));
        SendDlgItemMessageA(dlg, id, TBM_SETPOS, TRUE, 100);
    }
    const struct {
        int id;
        std::vector<const char*> texts;
        int selection;
    } lists[] = {{IDC_ROTATION, {"0", "90", "180", "270"}, 0},
                 {IDC_CROP_ANCHOR, {"Left Top", "Center", "Right Bottom"}, 1},
                 {IDC_NAME_PATTERN, {"filename", "filename & _ & fileindex", "fileindex & _ & filename"}, 0}};
    for (const auto& list : lists) {
        for (const char* text : list.texts)
            SendDlgItemMessageA(dlg, list.id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendDlgItemMessageA(dlg, list.id, CB_SETCURSEL, list.selection, 0);
    }
    CheckRadioButton(dlg, IDC_FIT_NOTHING, IDC_FIT_STRETCH, IDC_FIT_NOTHING);
    SetDlgItemInt(dlg, IDC_WIDTH, 800, FALSE);
    SetDlgItemInt(dlg, IDC_HEIGHT, 600, FALSE);
    SetDlgItemInt(dlg, IDC_BORDER_WIDTH, 0, FALSE);
}

// Sets a control the way its kind is set by hand: a button's check, an edit's text, a list's
// selection or a trackbar's position.
bool SetControl(HWND dlg, int id, const std::string& value)
{
    HWND control = GetDlgItem(dlg, id);
    if (!control)
        return false;
    char className[64] = "";
    GetClassNameA(control, className, sizeof(className));
    const int number = std::atoi(value.c_str());
    if (!lstrcmpiA(className, "Button")) {
        DWORD type = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE)) & BS_TYPEMASK;
        if (type == BS_AUTORADIOBUTTON && number)
            CheckRadioButton(dlg, IDC_FIT_NOTHING, IDC_FIT_STRETCH, id);
        else
            CheckDlgButton(dlg, id, number ? BST_CHECKED : BST_UNCHECKED);
    } else if (!lstrcmpiA(className, "Edit")) {
        SetDlgItemTextA(dlg, id, value.c_str());
    } else if (!lstrcmpiA(className, "ComboBox")) {
        SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(number), 0);
    } else if (!lstrcmpiA(className, TRACKBAR_CLASSA)) {
        SendMessageA(control, TBM_SETPOS, TRUE, number);
    } else {
        return false;
    }
    return true;
}

// The main dialog without its set-up and handlers: the options come from the arguments alone, and
// only the measured calls run the chain.
class BareMainDialog : public CMainDialog {
public:
    BOOL ProcessWindowMessage(HWND, UINT uMsg, WPARAM, LPARAM, LRESULT& lResult, DWORD) override
    {
        lResult = uMsg == WM_INITDIALOG;
        return uMsg == WM_INITDIALOG;
    }
};

int RunDialogChain(const std::vector<std::string>& args)
{
    ChainArgs a;
    if (!ParseChainArgs(args, a)) {
        std::fprintf(stderr, "usage: ombrix-bench chain %s\n", kChainUsage);
        return 1;
    }
    StartProcess();
    BareMainDialog dlg;
    HWND hwnd = dlg.Create(nullptr);
    if (!hwnd) {
        std::fprintf(stderr, "the main dialog could not be created\n");
        return 1;
    }
    PrepareControls(hwnd);
    for (const auto& set : a.sets)
        if (!SetControl(hwnd, set.first, set.second)) {
            std::fprintf(stderr, "no control %d to set\n", set.first);
            dlg.DestroyWindow();
            return 1;
        }
    if (a.borderColorGiven)
        dlg.m_borderColor = a.borderColor;
    SetGifOptions(a);
    dlg.m_previewEnabled = a.previewWidth > 0;
    if (dlg.m_previewEnabled)
        SetWindowPos(GetDlgItem(hwnd, IDC_PREVIEW), nullptr, 0, 0, a.previewWidth, a.previewHeight,
                     SWP_NOMOVE | SWP_NOZORDER);

    ChainSamples s;
    int code = 0;
    auto timed = [](std::vector<double>& samples, auto&& work) {
        double start = bench::NowMs();
        work();
        samples.push_back(bench::NowMs() - start);
    };
    try {
        const int loads = a.from < 0 ? a.repeat : 1;
        for (int i = 0; i < loads && !code; ++i) {
            int loaded = 0;
            timed(s.load, [&] { loaded = dlg.LoadSourceImage(a.image.c_str()); });
            if (!loaded) {
                std::printf("load failed\n");
                code = 2;
            }
        }
        const int first = a.from < 0 ? StageResize : a.from;
        for (int i = 0; i < a.repeat && !code; ++i) {
            if (first <= StageResize)
                timed(s.fromResize, [&] { dlg.RunPipeline(StageResize); });
            if (first <= StageBorder)
                timed(s.fromBorder, [&] { dlg.RunPipeline(StageBorder); });
            timed(s.fromAdjust, [&] { dlg.RunPipeline(StageAdjust); });
            if (!a.out.empty()) {
                int written = 0;
                timed(s.write, [&] { written = dlg.WriteGifOutput(a.out.c_str()); });
                if (!written) {
                    std::printf("write failed\n");
                    code = 3;
                }
            }
        }
    } catch (const std::exception& e) {
        std::printf("chain failed: %s\n", e.what());
        code = 4;
    }
    if (dlg.m_finalImage)
        std::printf("final=%zux%zu\n", dlg.m_finalImage->columns(), dlg.m_finalImage->rows());
    dlg.DestroyWindow();
    if (code)
        return code;

    PrintChainFigures(s, a.from >= 0);
    return 0;
}

bench::Registration chainReg("chain", kChainUsage, RunDialogChain);

} // namespace
