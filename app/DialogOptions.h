// The one place that reads the engine's option values from the main dialog's controls (template
// 129). Free functions over the dialog window; each reads its controls when called.
#pragma once

#include "engine/ChainOptions.h"

#include <windows.h>

// 1007 to 1011 and 1012 to 1015; sizes kept in 0..kMaxImageSide, so that a value typed but not yet
// corrected cannot fail the chain.
ResizeOptions ReadResizeOptions(HWND dialog);
// 1016, 1019 (kept in 0..kMaxBorderWidth), 1017, with the colour the dialog keeps.
BorderOptions ReadBorderOptions(HWND dialog, COLORREF color);
// 1002, 1021, 1022, 1023.
AdjustOptions ReadAdjustOptions(HWND dialog);
// The client size of the preview box 1043, with the dialog's preview flag.
PreviewOptions ReadPreviewOptions(HWND dialog, bool enabled);
// All four, for one run of the chain.
ChainOptions ReadChainOptions(HWND dialog, COLORREF borderColor, bool previewEnabled);
// 1027, 1028, 1029.
NamingOptions ReadNamingOptions(HWND dialog);
