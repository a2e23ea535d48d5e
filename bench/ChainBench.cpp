// ombrix-bench chain: the image chain and the output step as the program runs them, on the real
// main dialog (hidden), with options set on its controls as a user would set them.
// ombrix-bench chain-plain: the same library calls for one fixed option set in a plain loop, the
// yardstick for the chain's own overhead. ombrix-bench make-image: a test picture as a file.
#include "bench/Bench.h"

#include "app/MainDialog.h"
#include "engine/FileIO.h"
#include "engine/GifOptions.h"
#include "engine/ImageLibrary.h"
#include "engine/MagickColor.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

namespace {

struct ChainArgs {
    std::string image;
    std::string out;
    int repeat = 5;
    int from = -1;
    int previewWidth = 0, previewHeight = 0;
    std::vector<std::pair<int, std::string>> sets;
    bool borderColorGiven = false;
    COLORREF borderColor = 0;
    int transparent = -1; // -1 untouched, 0 none, 1 colour
    COLORREF transparentColor = 0;
    bool interlace = false, reduce = false;
};

bool ParseColor(const std::string& text, COLORREF& color)
{
    if (text.size() != 6)
        return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (*end)
        return false;
    color = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    return true;
}

int StageOf(const std::string& name)
{
    if (name == "resize")
        return StageResize;
    if (name == "border")
        return StageBorder;
    if (name == "adjust")
        return StageAdjust;
    return -1;
}

bool ParseChainArgs(const std::vector<std::string>& args, ChainArgs& a)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--out") {
            if (!value(a.out))
                return false;
        } else if (arg == "--repeat") {
            if (!value(v) || (a.repeat = std::atoi(v.c_str())) < 1)
                return false;
        } else if (arg == "--from") {
            if (!value(v) || (a.from = StageOf(v)) < 0)
                return false;
        } else if (arg == "--preview") {
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &a.previewWidth, &a.previewHeight) != 2 ||
                a.previewWidth <= 0 || a.previewHeight <= 0)
                return false;
        } else if (arg == "--set") {
            size_t eq;
            if (!value(v) || (eq = v.find('=')) == std::string::npos)
                return false;
            a.sets.emplace_back(std::atoi(v.substr(0, eq).c_str()), v.substr(eq + 1));
        } else if (arg == "--border-color") {
            if (!value(v) || !ParseColor(v, a.borderColor))
                return false;
            a.borderColorGiven = true;
        } else if (arg == "--gif-transparent") {
            if (!value(v))
                return false;
            if (v == "none")
                a.transparent = 0;
            else if (ParseColor(v, a.transparentColor))
                a.transparent = 1;
            else
                return false;
        } else if (arg == "--gif-interlace") {
            a.interlace = true;
        } else if (arg == "--gif-reduce") {
            a.reduce = true;
        } else if (a.image.empty() && arg.compare(0, 2, "--") != 0) {
            a.image = arg;
        } else {
            return false;
        }
    }
    return !a.image.empty();
}

void StartProcess()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    InitCommonControlsEx(&controls);
    StartImageLibrary();
}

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

const char* kChainUsage =
    "IMAGE [--out FILE.gif] [--repeat N] [--from resize|border|adjust] [--preview WxH] [--set ID=VALUE]... "
    "[--border-color RRGGBB] [--gif-transparent RRGGBB|none] [--gif-interlace] [--gif-reduce]";

// Stage figures come from differences of whole runs through the program's own entry points:
// resize = run from resize - run from border, border = run from border - run from adjust.
int RunChain(const std::vector<std::string>& args)
{
    ChainArgs a;
    if (!ParseChainArgs(args, a)) {
        std::fprintf(stderr, "usage: ombrix-bench chain %s\n", kChainUsage);
        return 1;
    }
    StartProcess();
    CMainDialog dlg;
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
    if (a.transparent >= 0) {
        g_gifNoTransparency = a.transparent ? 0 : 1;
        g_gifTransparentColor = a.transparentColor;
    }
    g_gifInterlace = a.interlace;
    g_gifReduceColors = a.reduce;
    dlg.m_previewEnabled = a.previewWidth > 0;
    if (dlg.m_previewEnabled)
        SetWindowPos(GetDlgItem(hwnd, IDC_PREVIEW), nullptr, 0, 0, a.previewWidth, a.previewHeight,
                     SWP_NOMOVE | SWP_NOZORDER);

    std::vector<double> load, fromResize, fromBorder, fromAdjust, write;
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
            timed(load, [&] { loaded = dlg.LoadSourceImage(a.image.c_str()); });
            if (!loaded) {
                std::printf("load failed\n");
                code = 2;
            }
        }
        const int first = a.from < 0 ? StageResize : a.from;
        for (int i = 0; i < a.repeat && !code; ++i) {
            if (first <= StageResize)
                timed(fromResize, [&] { dlg.RunPipeline(StageResize); });
            if (first <= StageBorder)
                timed(fromBorder, [&] { dlg.RunPipeline(StageBorder); });
            timed(fromAdjust, [&] { dlg.RunPipeline(StageAdjust); });
            if (!a.out.empty()) {
                int written = 0;
                timed(write, [&] { written = dlg.WriteGifOutput(a.out.c_str()); });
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

    const double r = bench::Median(fromResize), b = bench::Median(fromBorder), ad = bench::Median(fromAdjust);
    // Without --from a load runs the whole chain: what it adds is the decode.
    const double loadOnly = bench::Median(load) - (a.from < 0 ? r : 0.0);
    std::printf("runs: load+chain=%.1f from-resize=%.1f from-border=%.1f from-adjust=%.1f\n", bench::Median(load), r, b,
                ad);
    std::printf("load=%.1f resize=%.1f border=%.1f adjust=%.1f write=%.1f\n", loadOnly, fromResize.empty() ? 0.0 : r - b,
                fromBorder.empty() ? 0.0 : b - ad, ad, bench::Median(write));
    return 0;
}

// The chain's library calls for: resize to cover 1600 x 1200 and crop at the centre, a 10-pixel
// 3-D frame, rotation by 90 degrees, modulate 90/110/120, then a GIF with transparent colour
// 100,100,100, interlacing and the colour option. chain with
//   --set 1007=1 --set 1008=1 --set 1009=1 --set 1010=1600 --set 1011=1200 --set 1013=1
//   --set 1016=1 --set 1019=10 --set 1017=1 --set 1002=1 --set 1021=120 --set 1022=110 --set 1023=90
//   --border-color 646464 --gif-transparent 646464 --gif-interlace --gif-reduce
// runs the same work through the program.
int RunPlain(const std::vector<std::string>& args)
{
    if (args.empty()) {
        std::fprintf(stderr, "usage: ombrix-bench chain-plain IMAGE [--out FILE.gif] [--repeat N]\n");
        return 1;
    }
    std::string out;
    int repeat = 5;
    for (size_t i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--out")
            out = args[i + 1];
        else if (args[i] == "--repeat")
            repeat = std::max(1, std::atoi(args[i + 1].c_str()));
    }
    StartProcess();
    std::vector<double> load, resize, border, adjust, write;
    try {
        for (int i = 0; i < repeat; ++i) {
            double t0 = bench::NowMs();
            std::string bytes;
            if (!ReadWholeFile(args[0].c_str(), bytes)) {
                std::printf("load failed\n");
                return 2;
            }
            Magick::Image source;
            source.quiet(true);
            source.magick("JPEG");
            source.read(Magick::Blob(bytes.data(), bytes.size()));
            double t1 = bench::NowMs();
            Magick::Image resized(source);
            resized.modifyImage();
            const double f = std::min(resized.columns() / 1600.0, resized.rows() / 1200.0);
            resized.scale(Magick::Geometry(static_cast<size_t>(std::ceil(resized.columns() / f)),
                                           static_cast<size_t>(std::ceil(resized.rows() / f))));
            resized.crop(Magick::Geometry(1600, 1200, (resized.columns() - 1600) / 2, (resized.rows() - 1200) / 2));
            resized.page(Magick::Geometry(0, 0, 0, 0));
            double t2 = bench::NowMs();
            Magick::Image bordered(resized);
            bordered.modifyImage();
            bordered.matteColor(ToMagickColor(RGB(100, 100, 100)));
            bordered.frame(10, 10, 5, 5);
            double t3 = bench::NowMs();
            Magick::Image final(bordered);
            final.modifyImage();
            final.rotate(90.0);
            final.modulate(90, 110, 120);
            double t4 = bench::NowMs();
            if (!out.empty()) {
                final.magick("GIF");
                RoundToEightBits(final);
                final.transparent(ToMagickColor(RGB(100, 100, 100)));
                final.interlaceType(Magick::LineInterlace);
                final.quantizeColors(256);
                Magick::Blob blob;
                final.write(&blob);
                if (!WriteFileReplacing(out.c_str(), blob.data(), blob.length())) {
                    std::printf("write failed\n");
                    return 3;
                }
            }
            double t5 = bench::NowMs();
            load.push_back(t1 - t0);
            resize.push_back(t2 - t1);
            border.push_back(t3 - t2);
            adjust.push_back(t4 - t3);
            write.push_back(t5 - t4);
        }
    } catch (const std::exception& e) {
        std::printf("chain failed: %s\n", e.what());
        return 4;
    }
    std::printf("load=%.1f resize=%.1f border=%.1f adjust=%.1f write=%.1f\n", bench::Median(load),
                bench::Median(resize), bench::Median(border), bench::Median(adjust), bench::Median(write));
    return 0;
}

// A width x height JPEG of smooth colour ramps with fine noise, like a photograph to the coders.
int MakeImage(const std::vector<std::string>& args)
{
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ombrix-bench make-image OUT.jpg WIDTH HEIGHT\n");
        return 1;
    }
    const size_t width = std::strtoul(args[1].c_str(), nullptr, 10);
    const size_t height = std::strtoul(args[2].c_str(), nullptr, 10);
    if (!width || !height)
        return 1;
    StartProcess();
    std::vector<unsigned char> rgb(width * height * 3);
    unsigned seed = 1;
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) & 15) - 8;
            unsigned char* p = &rgb[(y * width + x) * 3];
            p[0] = static_cast<unsigned char>(std::clamp(static_cast<int>(x * 255 / width) + noise, 0, 255));
            p[1] = static_cast<unsigned char>(std::clamp(static_cast<int>(y * 255 / height) + noise, 0, 255));
            p[2] = static_cast<unsigned char>(std::clamp(static_cast<int>((x + y) * 127 / (width + height)) + noise, 0, 255));
        }
    Magick::Image image(width, height, "RGB", Magick::CharPixel, rgb.data());
    image.quality(90);
    Magick::Blob blob;
    image.write(&blob, "JPEG");
    return WriteFileReplacing(args[0].c_str(), blob.data(), blob.length()) ? 0 : 3;
}

bench::Registration chainReg("chain", kChainUsage, RunChain);
bench::Registration plainReg("chain-plain", "IMAGE [--out FILE.gif] [--repeat N]", RunPlain);
bench::Registration makeReg("make-image", "OUT.jpg WIDTH HEIGHT", MakeImage);

} // namespace
