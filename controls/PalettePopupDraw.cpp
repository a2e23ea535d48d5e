// The palette popup's owner drawing: the grid in one piece through an off-screen bitmap (it never
// flickers as the marked cell moves), and one item of the system colour list.
#include "controls/PalettePopup.h"

#include "base/GdiObjects.h"

#include <cstring>

void CPalettePopup::DrawGrid(const DRAWITEMSTRUCT& item)
{
    const RECT& area = item.rcItem;
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    MemoryDc memory(item.hDC);
    UniqueBitmap picture(CreateCompatibleBitmap(item.hDC, width, height));
    if (!memory.get() || !picture)
        return;
    ScopedSelection selectedPicture(memory.get(), picture.get());
    FillRect(memory.get(), &area, GetSysColorBrush(COLOR_BTNFACE));

    int s = m_cellSize;
    for (int i = 0; i < kPaletteCellCount; ++i) {
        int column = i % kPaletteColumns;
        int row = i / kPaletteColumns;
        RECT cell = {column * s, row * s, column * s + s - 1, row * s + s - 1};
        InflateRect(&cell, -3, -3);
        UniqueBrush brush(CreateSolidBrush(g_paletteColors[i]));
        {
            // The memory context's default pen gives the 1-pixel black outline.
            ScopedSelection selectedBrush(memory.get(), brush.get());
            Rectangle(memory.get(), cell.left, cell.top, cell.right, cell.bottom);
        }
        InflateRect(&cell, 3, 3);
        if (i == m_curCell)
            DrawEdge(memory.get(), &cell, EDGE_SUNKEN, BF_RECT);
    }
    BitBlt(item.hDC, area.left, area.top, width, height, memory.get(), 0, 0, SRCCOPY);
}

void CPalettePopup::DrawListItem(const DRAWITEMSTRUCT& item)
{
    // An empty list asks for its focus rectangle with no item; there is no entry to draw then.
    if (item.itemID == static_cast<UINT>(-1) || item.itemData >= static_cast<ULONG_PTR>(kSystemColorCount))
        return;
    const SystemColorEntry& entry = g_systemColors[item.itemData];
    HDC dc = item.hDC;
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    int itemHeight = item.rcItem.bottom - item.rcItem.top;

    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    RECT swatch = item.rcItem;
    swatch.right = swatch.left + 2 * itemHeight;
    InflateRect(&swatch, -2, -2);
    UniqueBrush brush(CreateSolidBrush(SystemColorRgb(entry.value)));
    if (selected) {
        // A 1-pixel light edge around the colour.
        FillRect(dc, &swatch, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        InflateRect(&swatch, -1, -1);
        FillRect(dc, &swatch, brush.get());
    } else {
        ScopedSelection selectedBrush(dc, brush.get());
        Rectangle(dc, swatch.left, swatch.top, swatch.right, swatch.bottom);
    }

    RECT text = item.rcItem;
    text.left += 2 * itemHeight + 2;
    COLORREF oldBack = SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    COLORREF oldText = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    ExtTextOutA(dc, text.left, text.top, ETO_CLIPPED | ETO_OPAQUE, &text, entry.name,
                static_cast<UINT>(std::strlen(entry.name)), nullptr);
    if (selected)
        DrawFocusRect(dc, &item.rcItem);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
}
