// The colour palette popup's colours (48 fixed cells, 25 system colours) and the arithmetic of
// its grid, keys and placement, kept apart from the window so it can be checked on its own.
#pragma once

#include <windows.h>

constexpr int kPaletteColumns = 8;
constexpr int kPaletteRows = 6;
constexpr int kPaletteCellCount = kPaletteColumns * kPaletteRows;
constexpr int kSystemColorCount = 25;

// Row by row: cell index = column + 8 x row.
extern const COLORREF g_paletteColors[kPaletteCellCount];

// A system colour in its OLE form (0x80000000 + the system colour index) and its name.
struct SystemColorEntry {
    DWORD value;
    const char* name;
};
extern const SystemColorEntry g_systemColors[kSystemColorCount];

// The cell under (x, y), given as unsigned 16-bit values in the grid's client coordinates, or -1.
int PaletteCellAt(int x, int y, const RECT& client, int cellSize);

// The marked cell after an arrow key (VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN), kept within 0 to 47;
// any other key leaves it as it is.
int MovePaletteCell(int cell, UINT key);

// The first cell of that colour, or -1.
int FindPaletteCell(COLORREF color);
// The position of the system colour whose OLE form is color, or -1.
int FindSystemColor(COLORREF color);
// The current RGB value of a system colour's OLE form.
COLORREF SystemColorRgb(DWORD oleColor);

// Side of one cell from the widest name (its width plus its height) and the system metrics.
int PaletteCellSize(int widestName, int vScrollWidth, int borderWidth);
// The popup's window rectangle from the tab control's: moved to start at 0, frame room added.
RECT PopupFrame(RECT tabWindow, int cxEdge, int cyEdge);
// The popup's top: y, or moved up so that a popup of that height ends at the screen's bottom.
int PopupTop(int y, int height, int screenHeight);
