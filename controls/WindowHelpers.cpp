/*
 * Folds ASCII capitals to lower case, and centres a window over another window or the work area
 * while keeping it inside that area.
 */
#include "controls/WindowHelpers.h"

#include <cstring>

void LowerCaseInPlace(char* text)
{
    if (!text)
        return;
    size_t length = std::strlen(text);
    for (size_t i = 0; i < length; ++i) {
        if (text[i] >= 'A' && text[i] <= 'Z')
            text[i] = static_cast<char>(text[i] + 0x20);
    }
}

namespace {

RECT WorkArea()
{
    RECT area = {};
    // When the work area cannot be read, the whole primary screen stands in for it.
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) {
        area.left = 0;
        area.top = 0;
        area.right = GetSystemMetrics(SM_CXSCREEN);
        area.bottom = GetSystemMetrics(SM_CYSCREEN);
    }
    return area;
}

// The centred coordinate on one axis, pulled back inside [low, high); the low edge wins.
LONG Place(LONG refLow, LONG refHigh, LONG size, LONG low, LONG high)
{
    // For example, ref 0..1000 and size 300 give 350; with low 400 that becomes 400, and a window
    // wider than the area stays at the low edge.
    LONG pos = refLow + (refHigh - refLow - size) / 2;
    if (pos < low)
        pos = low;
    else if (pos + size > high)
        pos = high - size;
    return pos;
}

} // namespace

BOOL CenterWindowOver(HWND window, HWND other)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    LONG width = rect.right - rect.left;
    LONG height = rect.bottom - rect.top;

    RECT area = WorkArea();
    RECT ref = {};
    if (!other || !GetWindowRect(other, &ref) || (ref.left == 0 && ref.top == 0 && ref.right == 0 && ref.bottom == 0))
        ref = area;

    LONG x = Place(ref.left, ref.right, width, area.left, area.right);
    LONG y = Place(ref.top, ref.bottom, height, area.top, area.bottom);
    // No move is made when the window already stands at the computed position.
    if (x == rect.left && y == rect.top)
        return 0;
    return SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
