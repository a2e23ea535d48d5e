// ombrix-bench chain: the image chain and the output step as the program runs them, on the real
// main dialog (hidden), with options set on its controls as a user would set them.
#include "bench/Bench.h"
#include "bench/ChainArgs.h"

#include "app/MainDialog.h"
#include "testkit/BareMainDialog.h"

#include <commctrl.h>

#include <cstdio>
#include <exception>
#include <vector>

namespace {

using namespace bench;

// Returns 1 for bad arguments, a dialog that cannot be created or an unknown control, 2 for a
// failed load, 3 for a failed write and 4 for an exception. Otherwise it prints the figures and
// returns 0.
int RunDialogChain(const std::vector<std::string>& args)
{
    ChainArgs a;
    if (!ParseChainArgs(args, a)) {
        std::fprintf(stderr, "usage: ombrix-bench chain %s\n", kChainUsage);
        return 1;
    }
    // Common controls and the image library are started before the dialog is created.
    StartProcess();
    BareMainDialog dlg;
    HWND hwnd = dlg.Create(nullptr);
    if (!hwnd) {
        std::fprintf(stderr, "the main dialog could not be created\n");
        return 1;
    }
    if (!ApplyChainArgs(hwnd, a, dlg.m_borderColor)) {
        dlg.DestroyWindow();
        return 1;
    }
    // A preview is enabled only when --preview gave a size; the preview control is resized to that
    // size and keeps its position.
    dlg.m_previewEnabled = a.previewWidth > 0;
    if (dlg.m_previewEnabled)
        SetWindowPos(GetDlgItem(hwnd, IDC_PREVIEW), nullptr, 0, 0, a.previewWidth, a.previewHeight,
                     SWP_NOMOVE | SWP_NOZORDER);

    ChainSamples s;
    int code = 0;
    // A sample is recorded even when the work fails; failures are caught by the checks after each
    // call.
    auto timed = [](std::vector<double>& samples, auto&& work) {
        double start = bench::NowMs();
        work();
        samples.push_back(bench::NowMs() - start);
    };
    try {
        // Without --from the image is loaded repeat times; with --from it is loaded once, as
        // set-up before the partial runs.
        const int loads = a.from < 0 ? a.repeat : 1;
        for (int i = 0; i < loads && !code; ++i) {
            int loaded = 0;
            timed(s.load, [&] { loaded = dlg.LoadSourceImage(a.image.c_str()); });
            if (!loaded) {
                std::printf("load failed\n");
                code = 2;
            }
        }
        // Every stage at or after the first one runs once per repeat, and the run from adjust
        // happens on every repeat.
        const int first = a.from < 0 ? StageResize : a.from;
        for (int i = 0; i < a.repeat && !code; ++i) {
            if (first <= StageResize)
                timed(s.fromResize, [&] { dlg.RunPipeline(StageResize); });
            if (first <= StageBorder)
                timed(s.fromBorder, [&] { dlg.RunPipeline(StageBorder); });
            timed(s.fromAdjust, [&] { dlg.RunPipeline(StageAdjust); });
            if (!a.out.empty()) {
                int written = 0;
                // The write follows the chain runs of each repeat, so every repeat writes the
                // output file again.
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
    // The final size is printed even after a failure, before the dialog is destroyed.
    if (dlg.m_finalImage)
        std::printf("final=%zux%zu\n", dlg.m_finalImage->columns(), dlg.m_finalImage->rows());
    dlg.DestroyWindow();
    if (code)
        return code;

    // Passing fromGiven tells PrintChainFigures whether to subtract a chain run from the load
    // median.
    PrintChainFigures(s, a.from >= 0);
    return 0;
}

bench::Registration chainReg("chain", kChainUsage, RunDialogChain);

} // namespace
