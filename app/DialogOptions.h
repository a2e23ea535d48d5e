// The one place that reads the engine's option values from the main dialog's controls (IDD_MAIN).
// Free functions over the dialog window; each reads its controls when called.
#pragma once

#include "engine/ChainOptions.h"

#include <windows.h>

// IDC_RESIZE, IDC_WIDTH_ON, IDC_HEIGHT_ON, IDC_WIDTH, IDC_HEIGHT, the first checked of
// IDC_FIT_NOTHING, IDC_FIT_CROP, IDC_FIT_STRETCH, and IDC_CROP_ANCHOR; sizes kept in
// 0..kMaxImageSide, so that a value typed but not yet corrected cannot fail the chain.
ResizeOptions ReadResizeOptions(HWND dialog);
// IDC_BORDER, IDC_BORDER_WIDTH (kept in 0..kMaxBorderWidth), IDC_BORDER_3D, with the colour the
// dialog keeps for IDC_BORDER_COLOR.
BorderOptions ReadBorderOptions(HWND dialog, COLORREF color);
// IDC_ROTATION, IDC_HUE, IDC_SATURATION, IDC_LIGHTNESS.
AdjustOptions ReadAdjustOptions(HWND dialog);
// The client size of the preview box IDC_PREVIEW, with the dialog's preview flag.
PreviewOptions ReadPreviewOptions(HWND dialog, bool enabled);
// All four, for one run of the chain.
ChainOptions ReadChainOptions(HWND dialog, COLORREF borderColor, bool previewEnabled);
// IDC_PREFIX, IDC_NAME_PATTERN, IDC_SUFFIX.
NamingOptions ReadNamingOptions(HWND dialog);
