// The option values the image chain, the output naming and the GIF output work from. The main
// window fills them from its controls (dialog template 129, app/DialogOptions.h); anything else may
// fill them directly. Plain values: a copy can go to any thread.
#pragma once

#include <windows.h>

#include <string>

// Which radio button of the resize group is checked, the first in the order 1012, 1013, 1014.
enum class ResizeFit {
    None,    // none of the three
    Inside,  // radio button 1012 "Nothing": shrink to fit inside Width x Height
    Crop,    // radio button 1013 "Crop image to fit :"
    Stretch, // radio button 1014 "Stretch image"
};

constexpr int kMaxImageSide = 10000;  // the range the size edits keep
constexpr int kMaxBorderWidth = 100;  // the range the border width edit keeps

struct ResizeOptions {
    bool resize = false;              // check box 1007 "Resize images"
    bool widthOn = false;             // check box 1008 "Width :"
    bool heightOn = false;            // check box 1009 "Height :"
    int width = 0;                    // edit 1010, read signed, kept in 0..kMaxImageSide
    int height = 0;                   // edit 1011, read signed, kept in 0..kMaxImageSide
    ResizeFit fit = ResizeFit::None;  // radio buttons 1012, 1013, 1014
    int cropAnchor = -1;              // combo box 1015: 0 "Left Top", 1 "Center", 2 "Right Bottom"; -1 none
};

struct BorderOptions {
    bool border = false;                  // check box 1016 "Border"
    int width = 0;                        // edit 1019, read unsigned, kept in 0..kMaxBorderWidth
    bool threeD = false;                  // check box 1017 "3d border"
    COLORREF color = RGB(100, 100, 100);  // colour button 1018 (the main dialog's m_borderColor)
};

struct AdjustOptions {
    int rotation = 0;     // combo box 1002: 0 "0", 1 "90", 2 "180", 3 "270"; -1 none (no rotation)
    int hue = 100;        // trackbar 1021, 0..200, 100 unchanged
    int saturation = 100; // trackbar 1022
    int lightness = 100;  // trackbar 1023
};

// The preview: the resize stage fits its image into the box when on.
struct PreviewOptions {
    bool enabled = false; // the main dialog's m_previewEnabled
    int width = 0;        // static 1043, client width
    int height = 0;       // static 1043, client height
};

struct ChainOptions {
    ResizeOptions resize;
    BorderOptions border;
    AdjustOptions adjust;
    PreviewOptions preview;
};

struct NamingOptions {
    std::string prefix; // edit 1027, at most 2079 characters
    int pattern = 0;    // combo box 1028: 0 "filename", 1 "filename & _ & fileindex", 2 "fileindex & _ & filename"; -1 none
    std::string suffix; // edit 1029, at most 2079 characters
};

// The GIF options of the output step: the process-wide g_gif* values (engine/GifOptions.h), which
// the GIF options dialog (template 236) edits.
struct GifSettings {
    bool noTransparency = true;                      // g_gifNoTransparency: radio button 1179 "None"
    COLORREF transparentColor = RGB(100, 100, 100);  // g_gifTransparentColor: colour button 1181
    bool interlace = false;                          // g_gifInterlace: check box 1182 "Interlace image"
    bool reduceColors = false;                       // g_gifReduceColors: check box 1160 "Convert to 256 colors"
};
