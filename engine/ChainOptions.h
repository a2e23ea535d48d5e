// The option values the image chain and the output naming work from. The main window fills them
// from its controls (app/DialogOptions.h); anything else may fill them directly. Plain values: a
// copy can go to any thread.
#pragma once

#include <windows.h>

#include <string>

// How an image given both sides meets them: the checked radio button of the resize group, the
// first of "Nothing", "Crop image to fit :" and "Stretch image".
enum class ResizeFit {
    None,    // none of the three
    Inside,  // "Nothing": shrink to fit inside Width x Height
    Crop,    // "Crop image to fit :"
    Stretch, // "Stretch image"
};

constexpr int kMaxImageSide = 10000;  // the range the size edits keep
constexpr int kMaxBorderWidth = 100;  // the range the border width edit keeps

struct ResizeOptions {
    bool resize = false;              // the "Resize images" check box
    bool widthOn = false;             // the "Width :" check box
    bool heightOn = false;            // the "Height :" check box
    int width = 0;                    // the Width edit, read signed, kept in 0..kMaxImageSide
    int height = 0;                   // the Height edit, read signed, kept in 0..kMaxImageSide
    ResizeFit fit = ResizeFit::None;  // the three fit radio buttons
    int cropAnchor = -1;              // the anchor list: 0 "Left Top", 1 "Center", 2 "Right Bottom"; -1 none
};

struct BorderOptions {
    bool border = false;                  // the "Border" check box
    int width = 0;                        // the border width edit, read unsigned, kept in 0..kMaxBorderWidth
    bool threeD = false;                  // the "3d border" check box
    COLORREF color = RGB(100, 100, 100);  // the border's colour button (the main dialog's m_borderColor)
};

struct AdjustOptions {
    int rotation = 0;     // the rotation list: 0 "0", 1 "90", 2 "180", 3 "270"; -1 none (no rotation)
    int hue = 100;        // the Hue slider, 0..200, 100 unchanged
    int saturation = 100; // the Saturation slider, the same range
    int lightness = 100;  // the Lightness slider, the same range
};

// The preview: the resize stage fits its image into the box when on.
struct PreviewOptions {
    bool enabled = false; // the main dialog's m_previewEnabled
    int width = 0;        // the preview box's client width
    int height = 0;       // the preview box's client height
};

struct ChainOptions {
    ResizeOptions resize;
    BorderOptions border;
    AdjustOptions adjust;
    PreviewOptions preview;
};

struct NamingOptions {
    std::string prefix; // the prefix edit, at most 2079 characters
    int pattern = 0;    // the name list: 0 "filename", 1 "filename & _ & fileindex", 2 "fileindex & _ & filename"; -1 none
    std::string suffix; // the suffix edit, at most 2079 characters
};
