// Arguments and figures shared by the chain benchmarks: chain (the hidden main dialog) and
// chain-options (option values given directly) take the same arguments and print the same lines.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace bench {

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

extern const char* kChainUsage;

bool ParseChainArgs(const std::vector<std::string>& args, ChainArgs& a);

// The lists, ranges and starting values the main window gives the option controls of dlg.
void PrepareControls(HWND dlg);
// Sets control id of dlg as a user would: a button's check, an edit's text, a list's selection or
// a trackbar's position. False when there is no such control of those kinds.
bool SetControl(HWND dlg, int id, const std::string& value);

// Common controls and the image library, as the program starts them.
void StartProcess();

// The GIF options of the arguments, set on the process-wide values.
void SetGifOptions(const ChainArgs& a);

// The controls, the border colour and the GIF options of the arguments on the hidden main dialog
// dlg, as the user would set them; false (with a message) when a --set names no such control.
bool ApplyChainArgs(HWND dlg, const ChainArgs& a, COLORREF& borderColor);

// The medians of a run's samples, in the lines both commands print.
struct ChainSamples {
    std::vector<double> load, fromResize, fromBorder, fromAdjust, write;
};
void PrintChainFigures(const ChainSamples& s, bool fromGiven);

} // namespace bench
