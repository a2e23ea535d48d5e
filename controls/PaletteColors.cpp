// The palette popup's colour tables and the arithmetic of its grid, keys and placement.
#include "controls/PaletteColors.h"

#include <ole2.h>
#include <olectl.h>

const COLORREF g_paletteColors[kPaletteCellCount] = {
    0x000000, 0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040,
    0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,
    0x808080, 0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0,
    0xC0C0C0, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,
    0xE0E0E0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF,
    0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF,
};

// A position in this table is what FindSystemColor returns and what each list line carries as item
// data.
const SystemColorEntry g_systemColors[kSystemColorCount] = {
    {0x80000000, "Scroll Bars"},
    {0x80000001, "Desktop"},
    {0x80000002, "Active Title Bar"},
    {0x80000003, "Inactive Title Bar"},
    {0x80000004, "Menu Bar"},
    {0x80000005, "Window Background"},
    {0x80000006, "Window Frame"},
    {0x80000007, "Menu Text"},
    {0x80000008, "Window Text"},
    {0x80000009, "Active Title Bar Text"},
    {0x8000000A, "Active Border"},
    {0x8000000B, "Inactive Border"},
    {0x8000000C, "Application Workspace"},
    {0x8000000D, "Highlight"},
    {0x8000000E, "Highlight Text"},
    {0x8000000F, "Button Face"},
    {0x80000010, "Button Shadow"},
    {0x80000011, "Disabled Text"},
    {0x80000012, "Button Text"},
    {0x80000013, "Inactive Title Bar Text"},
    {0x80000014, "Button Highlight"},
    {0x80000015, "Button Dark Shadow"},
    {0x80000016, "Button Light Shadow"},
    {0x80000017, "ToolTip Text"},
    {0x80000018, "ToolTip"},
};

int PaletteCellAt(int x, int y, const RECT& client, int cellSize)
{
    // Points left of or above the grid, or a cell size of zero or less, give -1 before any
    // division.
    if (cellSize <= 0 || x < client.left || y < client.top)
        return -1;
    // Example: with cellSize 20, the point 45, 30 from the corner gives column 2, row 1, so cell 2
    // + 8 × 1 = 10.
    int column = (x - client.left) / cellSize;
    int row = (y - client.top) / cellSize;
    // Points past column 7 or row 5 are outside the grid even when they are inside the client
    // area.
    if (column >= kPaletteColumns || row >= kPaletteRows)
        return -1;
    return column + kPaletteColumns * row;
}

int MovePaletteCell(int cell, UINT key)
{
    switch (key) {
    case VK_LEFT:
        // Left wraps to the end of the previous row: from cell 8 it goes to cell 7.
        cell -= 1;
        break;
    case VK_UP:
        cell -= kPaletteColumns;
        break;
    case VK_RIGHT:
        cell += 1;
        break;
    case VK_DOWN:
        cell += kPaletteColumns;
        break;
    default:
        return cell;
    }
    // Up from the first row lands on cell 0, not in the same column.
    if (cell < 0)
        return 0;
    // Down from the last row is clamped: cell 44 + 8 = 52 becomes 47.
    if (cell > kPaletteCellCount - 1)
        return kPaletteCellCount - 1;
    return cell;
}

int FindPaletteCell(COLORREF color)
{
    for (int i = 0; i < kPaletteCellCount; ++i)
        if (g_paletteColors[i] == color)
            return i;
    return -1;
}

int FindSystemColor(COLORREF color)
{
    for (int i = 0; i < kSystemColorCount; ++i)
        if (g_systemColors[i].value == color)
            return i;
    return -1;
}

COLORREF SystemColorRgb(DWORD oleColor)
{
    COLORREF rgb = 0;
    // OleTranslateColor resolves the OLE form with the current system colours. When it fails, the
    // low byte is used as the system colour index.
    if (FAILED(OleTranslateColor(oleColor, nullptr, &rgb)))
        return GetSysColor(static_cast<int>(oleColor & 0xFF));
    return rgb;
}

int PaletteCellSize(int widestName, int vScrollWidth, int borderWidth)
{
    // MulDiv rounds. Example: 120 + 17 + 2 × 1 = 139 gives 139 × 5 / 32 = 21.7, so the cell is 22.
    return MulDiv(widestName + vScrollWidth + 2 * borderWidth, 5, 32);
}

RECT PopupFrame(RECT tabWindow, int cxEdge, int cyEdge)
{
    RECT r = tabWindow;
    // A negative left or top shifts the rectangle to start at 0 and keeps its size.
    if (r.left < 0)
        OffsetRect(&r, -r.left, 0);
    if (r.top < 0)
        OffsetRect(&r, 0, -r.top);
    // Each side gets one edge plus one pixel, so the width grows by 2 × cxEdge + 2.
    r.right += 2 * cxEdge + 2;
    r.bottom += 2 * cyEdge + 2;
    return r;
}

int PopupTop(int y, int height, int screenHeight)
{
    // Example: y 700, height 200, screen 768. 900 is not below 768, so the top becomes 568. A
    // popup ending exactly at the bottom is also set to screenHeight - height, which is the same
    // top.
    return y + height < screenHeight ? y : screenHeight - height;
}
