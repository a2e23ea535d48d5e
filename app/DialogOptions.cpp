// Option values from template 129's controls: check states, dialog integers, list selections,
// trackbar positions, texts and the preview box's client size.
#include "app/DialogOptions.h"

#include "base/TextBuffer.h"
#include "res/resource.h"

#include <commctrl.h>

namespace {

bool Checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// Clamps the control's number to 0..maxValue. No success flag is asked for, so text that is not a
// number reads as 0. An unsigned value above INT_MAX turns negative in the cast and so also
// becomes 0. For example, -5 becomes 0 and maxValue + 1 becomes maxValue.
int BoundedInt(HWND dialog, int id, BOOL isSigned, int maxValue)
{
    const int value = static_cast<int>(GetDlgItemInt(dialog, id, nullptr, isSigned));
    if (value < 0)
        return 0;
    return value > maxValue ? maxValue : value;
}

// CB_GETCURSEL gives CB_ERR (-1) when nothing is selected, and callers see that -1 unchanged.
int ComboIndex(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

int TrackbarPosition(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, id, TBM_GETPOS, 0, 0));
}

std::string Text(HWND dialog, int id)
{
    // Text longer than kPathCapacity - 1 characters is cut to fit the buffer.
    char text[kPathCapacity] = "";
    GetDlgItemTextA(dialog, id, text, kPathCapacity);
    return text;
}

} // namespace

ResizeOptions ReadResizeOptions(HWND dialog)
{
    ResizeOptions options;
    options.resize = Checked(dialog, IDC_RESIZE);
    options.widthOn = Checked(dialog, IDC_WIDTH_ON);
    options.heightOn = Checked(dialog, IDC_HEIGHT_ON);
    options.width = BoundedInt(dialog, IDC_WIDTH, TRUE, kMaxImageSide);
    options.height = BoundedInt(dialog, IDC_HEIGHT, TRUE, kMaxImageSide);
    // The first checked button wins; when none is checked, fit keeps the value a fresh
    // ResizeOptions holds.
    if (Checked(dialog, IDC_FIT_NOTHING))
        options.fit = ResizeFit::Inside;
    else if (Checked(dialog, IDC_FIT_CROP))
        options.fit = ResizeFit::Crop;
    else if (Checked(dialog, IDC_FIT_STRETCH))
        options.fit = ResizeFit::Stretch;
    options.cropAnchor = ComboIndex(dialog, IDC_CROP_ANCHOR);
    return options;
}

BorderOptions ReadBorderOptions(HWND dialog, COLORREF color)
{
    BorderOptions options;
    options.border = Checked(dialog, IDC_BORDER);
    // Read unsigned, so a typed minus sign is not taken as a number and the width becomes 0.
    options.width = BoundedInt(dialog, IDC_BORDER_WIDTH, FALSE, kMaxBorderWidth);
    options.threeD = Checked(dialog, IDC_BORDER_3D);
    options.color = color;
    return options;
}

AdjustOptions ReadAdjustOptions(HWND dialog)
{
    AdjustOptions options;
    options.rotation = ComboIndex(dialog, IDC_ROTATION);
    options.hue = TrackbarPosition(dialog, IDC_HUE);
    options.saturation = TrackbarPosition(dialog, IDC_SATURATION);
    options.lightness = TrackbarPosition(dialog, IDC_LIGHTNESS);
    return options;
}

PreviewOptions ReadPreviewOptions(HWND dialog, bool enabled)
{
    PreviewOptions options;
    options.enabled = enabled;
    RECT rect = {0, 0, 0, 0};
    // Without the preview box the rectangle stays zero, giving a 0 by 0 preview size; a client
    // rectangle starts at 0,0, so right and bottom are the size.
    if (HWND box = GetDlgItem(dialog, IDC_PREVIEW))
        GetClientRect(box, &rect);
    options.width = rect.right - rect.left;
    options.height = rect.bottom - rect.top;
    return options;
}

// Reads all four groups in one call, so a run of the chain sees the controls as they stood at a
// single moment.
ChainOptions ReadChainOptions(HWND dialog, COLORREF borderColor, bool previewEnabled)
{
    ChainOptions options;
    options.resize = ReadResizeOptions(dialog);
    options.border = ReadBorderOptions(dialog, borderColor);
    options.adjust = ReadAdjustOptions(dialog);
    options.preview = ReadPreviewOptions(dialog, previewEnabled);
    return options;
}

NamingOptions ReadNamingOptions(HWND dialog)
{
    NamingOptions options;
    options.prefix = Text(dialog, IDC_PREFIX);
    options.pattern = ComboIndex(dialog, IDC_NAME_PATTERN);
    options.suffix = Text(dialog, IDC_SUFFIX);
    return options;
}
