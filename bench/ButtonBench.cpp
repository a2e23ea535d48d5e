// Paint timings of the flat button: CFlatButton::Draw of a 75x23 text button and of a 56x56
// image-strip button, interleaved in one run.
#include "bench/Bench.h"

#include "base/GdiObjects.h"
#include "controls/FlatButton.h"
#include "res/resource.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Gives the benchmark the interaction state a user would cause.
class BenchButton : public CFlatButton {
public:
    // Writes CFlatButton's hover part and alpha directly, so that Draw paints the hot or fading
    // look without any mouse messages.
    void SetState(ButtonPart hover, BYTE alpha)
    {
        m_hoverPart = hover;
        m_alpha = alpha;
    }
};

// Creates a child push button in the default GUI font; CreateWindowExA returns null if creation
// fails.
HWND MakeButton(HWND parent, const char* text, int width, int height)
{
    HWND window = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0, 0, width,
                                  height, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return window;
}

struct Variant {
    const char* name;
    BenchButton* button;
    ButtonPart hover;
    BYTE alpha;
    bool toWindow;
    std::vector<double> samples;
};

int DrawCommand(const std::vector<std::string>& args)
{
    // The first argument is the number of rounds, at least 1; without it there are 31 rounds.
    const int rounds = args.empty() ? 31 : std::max(1, std::atoi(args[0].c_str()));
    const int batch = 50;
    HWND host = CreateWindowExA(0, "STATIC", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    if (!host) {
        std::fprintf(stderr, "button-draw needs a display\n");
        return 1;
    }
    BenchButton text, strip;
    text.Attach(MakeButton(host, "&Save", 75, 23), kCommandButtonStyle);
    strip.Attach(MakeButton(host, "&Save", 56, 56), kCommandButtonStyle);
    // Only the 56x56 button gets the Save image strip; if the strip fails to load, the command
    // ends with 1.
    if (!strip.SetImageStrip(GetModuleHandleA(nullptr), IDB_CMD_SAVE, FbsTextRight, RecolorTint)) {
        std::fprintf(stderr, "the Save strip did not load\n");
        return 1;
    }
    // The drawing target is a memory DC holding a 64x64 bitmap compatible with the screen.
    WindowDc screen(nullptr);
    MemoryDc target(screen.get());
    UniqueBitmap targetBitmap(CreateCompatibleBitmap(screen.get(), 64, 64));
    ScopedSelection selected(target.get(), targetBitmap.get());

    Variant variants[] = {
        {"text 75x23, cold", &text, PartNone, 255, false, {}},
        {"text 75x23, hot", &text, PartBody, 255, false, {}},
        {"strip 56x56, cold", &strip, PartNone, 255, false, {}},
        {"strip 56x56, hot, fading (blend at 153)", &strip, PartBody, 153, false, {}},
        {"text 75x23, cold, onto the window", &text, PartNone, 255, true, {}},
    };
    // Each round runs every variant once in turn, so drift over the run affects all the variants
    // alike.
    for (int r = 0; r < rounds; ++r) {
        for (Variant& v : variants) {
            // The state is set before every batch because text and strip are each shared by
            // several variants.
            v.button->SetState(v.hover, v.alpha);
            WindowDc window(v.button->hwnd());
            // Only the variant marked toWindow draws on the button's own window DC; the others
            // draw into the memory target.
            HDC dc = v.toWindow ? window.get() : target.get();
            const double start = bench::NowMs();
            for (int i = 0; i < batch; ++i)
                v.button->Draw(dc);
            // GdiFlush makes GDI finish any batched drawing before the clock stops, so that
            // drawing counts in this sample.
            GdiFlush();
            v.samples.push_back((bench::NowMs() - start) * 1000.0 / batch);
        }
    }
    // Ratios are relative to the first variant: 40 us against a base of 20 us prints x2.00. A base
    // of 0 prints x0.00.
    const double base = bench::Median(variants[0].samples);
    std::printf("CFlatButton::Draw, %d rounds of %d paints, interleaved (median us per paint, ratio to the first)\n",
                rounds, batch);
    for (Variant& v : variants) {
        const double us = bench::Median(v.samples);
        std::printf("  %-42s %8.1f us  x%.2f\n", v.name, us, base > 0 ? us / base : 0.0);
    }
    // Destroying the host also destroys its two child buttons.
    DestroyWindow(host);
    return 0;
}

bench::Registration drawReg("button-draw", "[ROUNDS]  CFlatButton::Draw of a text and an image-strip button",
                            DrawCommand);

} // namespace
