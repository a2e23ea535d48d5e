// Argument parsing and figure lines of the chain benchmarks.
#include "bench/ChainArgs.h"

#include "app/OptionLists.h"
#include "bench/Bench.h"
#include "engine/GifOptions.h"
#include "engine/ImageChain.h"
#include "engine/ImageLibrary.h"
#include "res/resource.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

// Accepts exactly six hex digits as RRGGBB, so "ff8000" gives red 255, green 128 and blue 0. Any
// trailing non-hex character makes *end non-zero, and the text is rejected.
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

// Maps a --from name to its stage constant. Any other name gives -1, which ParseChainArgs rejects.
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

} // namespace

// Walks the arguments left to right. An option that takes a value consumes the next argument
// through value, which advances i. Returns false for an unknown option, a missing or invalid
// value, or a second positional argument. Also returns false when no image is given. Options that
// are absent keep the ChainArgs defaults.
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
            // repeat is stored before the check, and any value below 1 fails.
            if (!value(v) || (a.repeat = std::atoi(v.c_str())) < 1)
                return false;
        } else if (arg == "--from") {
            if (!value(v) || (a.from = StageOf(v)) < 0)
                return false;
        } else if (arg == "--preview") {
            // The value must read as two positive numbers joined by x, as in 320x240.
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &a.previewWidth, &a.previewHeight) != 2 ||
                a.previewWidth <= 0 || a.previewHeight <= 0)
                return false;
        } else if (arg == "--set") {
            // The text splits at the first '='. The id goes through atoi, so a non-numeric id
            // becomes 0. Every --set is kept in order, including duplicates, so a later one is
            // applied after an earlier one.
            size_t eq;
            if (!value(v) || (eq = v.find('=')) == std::string::npos)
                return false;
            a.sets.emplace_back(std::atoi(v.substr(0, eq).c_str()), v.substr(eq + 1));
        } else if (arg == "--border-color") {
            if (!value(v) || !ParseColor(v, a.borderColor))
                return false;
            a.borderColorGiven = true;
        } else if (arg == "--gif-transparent") {
            // "none" stores 0 and a colour stores 1; without this option the value stays -1 and
            // SetGifOptions leaves the transparency globals alone.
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

// The main window's lists and ranges of the option controls, and their starting values.
void PrepareControls(HWND dlg)
{
    // All three trackbars start at 100, the fit starts at IDC_FIT_NOTHING, the size at 800x600 and
    // the border width at 0.
    FillOptionLists(dlg);
    for (int id : {IDC_HUE, IDC_SATURATION, IDC_LIGHTNESS})
        SendDlgItemMessageA(dlg, id, TBM_SETPOS, TRUE, 100);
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
    // Class names are compared without regard to case.
    if (!lstrcmpiA(className, "Button")) {
        DWORD type = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE)) & BS_TYPEMASK;
        // A non-zero value on an auto radio button checks it within the IDC_FIT_NOTHING to
        // IDC_FIT_STRETCH group, which unchecks the others in that range. A zero value goes to
        // CheckDlgButton and unchecks only that button.
        if (type == BS_AUTORADIOBUTTON && number)
            CheckRadioButton(dlg, IDC_FIT_NOTHING, IDC_FIT_STRETCH, id);
        else
            CheckDlgButton(dlg, id, number ? BST_CHECKED : BST_UNCHECKED);
    } else if (!lstrcmpiA(className, "Edit")) {
        SetDlgItemTextA(dlg, id, value.c_str());
    } else if (!lstrcmpiA(className, "ComboBox")) {
        // The number is used directly as the list index.
        SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(number), 0);
    } else if (!lstrcmpiA(className, TRACKBAR_CLASSA)) {
        SendMessageA(control, TBM_SETPOS, TRUE, number);
    } else {
        return false;
    }
    return true;
}

void StartProcess()
{
    // ICC_BAR_CLASSES registers the trackbar class, so this must run before any dialog with
    // trackbars is created.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    InitCommonControlsEx(&controls);
    StartImageLibrary();
}

const char* kChainUsage =
    "IMAGE [--out FILE.gif] [--repeat N] [--from resize|border|adjust] [--preview WxH] [--set ID=VALUE]... "
    "[--border-color RRGGBB] [--gif-transparent RRGGBB|none] [--gif-interlace] [--gif-reduce]";

void SetGifOptions(const ChainArgs& a)
{
    if (a.transparent >= 0) {
        // The global's sense is inverted: a colour (1) sets g_gifNoTransparency to 0, and none (0)
        // sets it to 1.
        g_gifNoTransparency = a.transparent ? 0 : 1;
        g_gifTransparentColor = a.transparentColor;
    }
    // Interlace and reduce are always written, so leaving out their flags sets them to false.
    g_gifInterlace = a.interlace;
    g_gifReduceColors = a.reduce;
}

bool ApplyChainArgs(HWND dlg, const ChainArgs& a, COLORREF& borderColor)
{
    // The controls are prepared first so that each --set overrides a starting value. Applying
    // stops at the first id that has no control.
    PrepareControls(dlg);
    for (const auto& set : a.sets)
        if (!SetControl(dlg, set.first, set.second)) {
            std::fprintf(stderr, "no control %d to set\n", set.first);
            return false;
        }
    if (a.borderColorGiven)
        borderColor = a.borderColor;
    SetGifOptions(a);
    return true;
}

// Stage figures come from differences of whole runs through the chain's entry points:
// resize = run from resize - run from border, border = run from border - run from adjust.
void PrintChainFigures(const ChainSamples& s, bool fromGiven)
{
    // For example, if from-resize is 50, from-border is 30 and from-adjust is 10, then resize is
    // 20, border is 20 and adjust is 10. Without --from, a load median of 120 gives load = 120 -
    // 50 = 70.
    const double r = Median(s.fromResize), b = Median(s.fromBorder), ad = Median(s.fromAdjust);
    // Without --from a load runs the whole chain: what it adds is the decode.
    const double loadOnly = Median(s.load) - (fromGiven ? 0.0 : r);
    std::printf("runs: load+chain=%.1f from-resize=%.1f from-border=%.1f from-adjust=%.1f\n", Median(s.load), r, b, ad);
    // A stage whose samples are empty, because --from skipped it, prints 0 instead of a
    // difference.
    std::printf("load=%.1f resize=%.1f border=%.1f adjust=%.1f write=%.1f\n", loadOnly,
                s.fromResize.empty() ? 0.0 : r - b, s.fromBorder.empty() ? 0.0 : b - ad, ad, Median(s.write));
}

} // namespace bench
