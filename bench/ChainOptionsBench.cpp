// ombrix-bench chain-options: the same chain and output step as chain, from option values given
// directly (no dialog), with the same arguments: each --set ID=VALUE goes to the option field that
// control ID of template 129 stands for, read as the dialog would read the control.
#include "bench/Bench.h"
#include "bench/ChainArgs.h"

#include "engine/ChainOptions.h"
#include "engine/GifOptions.h"
#include "engine/GifOutput.h"
#include "engine/ImageChain.h"
#include "engine/PreviewBitmap.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

using namespace bench;

// A list's index as CB_SETCURSEL leaves it: -1 outside the list.
int ListIndex(int value, int count)
{
    // With a count of 4, the value 3 gives 3 and the value 4 gives -1.
    return value >= 0 && value < count ? value : -1;
}

// A non-zero value selects fit. A zero value resets the fit to None only when fit is the current
// choice.
void SetFit(ResizeOptions& r, ResizeFit fit, int on)
{
    if (on)
        r.fit = fit;
    else if (r.fit == fit)
        r.fit = ResizeFit::None;
}

// The starting values chain gives the controls, then each --set; false for an id with no field.
bool BuildOptions(const ChainArgs& a, ChainOptions& o)
{
    // These starting values apply before the --set values: 800x600, the Inside fit and crop anchor
    // 1.
    o.resize.width = 800;
    o.resize.height = 600;
    o.resize.fit = ResizeFit::Inside;
    o.resize.cropAnchor = 1;
    if (a.borderColorGiven)
        o.border.color = a.borderColor;
    // The preview size comes from --preview; a width of 0 leaves the preview off.
    o.preview.enabled = a.previewWidth > 0;
    o.preview.width = a.previewWidth;
    o.preview.height = a.previewHeight;
    // Each value is read with atoi. Sides clamp to 0..kMaxImageSide and trackbar positions to
    // 0..200, so 250 becomes 200 and -5 becomes 0.
    for (const auto& set : a.sets) {
        const int n = std::atoi(set.second.c_str());
        const int side = std::clamp(n, 0, kMaxImageSide);
        const int position = std::clamp(n, 0, 200);
        switch (set.first) {
        case IDC_RESIZE: o.resize.resize = n != 0; break;
        case IDC_WIDTH_ON: o.resize.widthOn = n != 0; break;
        case IDC_HEIGHT_ON: o.resize.heightOn = n != 0; break;
        case IDC_WIDTH: o.resize.width = side; break;
        case IDC_HEIGHT: o.resize.height = side; break;
        // IDC_FIT_NOTHING stands for the Inside fit here.
        case IDC_FIT_NOTHING: SetFit(o.resize, ResizeFit::Inside, n); break;
        case IDC_FIT_CROP: SetFit(o.resize, ResizeFit::Crop, n); break;
        case IDC_FIT_STRETCH: SetFit(o.resize, ResizeFit::Stretch, n); break;
        case IDC_CROP_ANCHOR: o.resize.cropAnchor = ListIndex(n, 3); break;
        case IDC_BORDER: o.border.border = n != 0; break;
        case IDC_BORDER_WIDTH: o.border.width = std::clamp(n, 0, kMaxBorderWidth); break;
        case IDC_BORDER_3D: o.border.threeD = n != 0; break;
        case IDC_ROTATION: o.adjust.rotation = ListIndex(n, 4); break;
        case IDC_HUE: o.adjust.hue = position; break;
        case IDC_SATURATION: o.adjust.saturation = position; break;
        case IDC_LIGHTNESS: o.adjust.lightness = position; break;
        default:
            // An id with no option field makes the command print its usage and return 1.
            std::fprintf(stderr, "no option for control %d\n", set.first);
            return false;
        }
    }
    return true;
}

int RunOptionsChain(const std::vector<std::string>& args)
{
    ChainArgs a;
    ChainOptions options;
    if (!ParseChainArgs(args, a) || !BuildOptions(a, options)) {
        std::fprintf(stderr, "usage: ombrix-bench chain-options %s\n", kChainUsage);
        return 1;
    }
    StartProcess();
    // The GIF options are set on the process-wide values before any write.
    SetGifOptions(a);
    std::unique_ptr<Magick::Image> source, resized, bordered, final;
    // StageSet is built from the four image pointers, which RunChain fills stage by stage.
    const StageSet stages{source, resized, bordered, final};
    // What the dialog's chain does at its end with the preview on.
    auto run = [&](int from) {
        // The preview is built only when RunChain returns true and a preview was asked for; it
        // dereferences final.
        if (RunChain(stages, from, options) && options.preview.enabled)
            CreatePreviewBitmap(*final, options.preview.width, options.preview.height);
    };

    ChainSamples s;
    int code = 0;
    auto timed = [](std::vector<double>& samples, auto&& work) {
        double start = NowMs();
        work();
        samples.push_back(NowMs() - start);
    };
    try {
        const int loads = a.from < 0 ? a.repeat : 1;
        for (int i = 0; i < loads && !code; ++i) {
            // Each timed load also includes a chain run from resize when the load succeeds, even
            // when --from is given.
            timed(s.load, [&] {
                if (LoadSource(source, a.image.c_str()))
                    run(StageResize);
            });
            // A failed load is detected by source being empty after the call.
            if (!source) {
                std::printf("load failed\n");
                code = 2;
            }
        }
        const int first = a.from < 0 ? StageResize : a.from;
        for (int i = 0; i < a.repeat && !code; ++i) {
            if (first <= StageResize)
                timed(s.fromResize, [&] { run(StageResize); });
            if (first <= StageBorder)
                timed(s.fromBorder, [&] { run(StageBorder); });
            timed(s.fromAdjust, [&] { run(StageAdjust); });
            if (!a.out.empty()) {
                bool written = false;
                // The write fails when no final image exists or when WriteGifFile returns false.
                timed(s.write, [&] { written = final && WriteGifFile(*final, CurrentGifSettings(), a.out.c_str()); });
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
    // The final size is printed even after a failure; the stage images are freed when the unique
    // pointers go out of scope.
    if (final)
        std::printf("final=%zux%zu\n", final->columns(), final->rows());
    if (code)
        return code;
    // Without --from, the load median here includes a run from resize, which PrintChainFigures
    // subtracts.
    PrintChainFigures(s, a.from >= 0);
    return 0;
}

bench::Registration optionsReg("chain-options", kChainUsage, RunOptionsChain);

} // namespace
