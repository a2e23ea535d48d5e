/*
 * Calls CPalettePopup's owner-draw routines directly with a hand-built DRAWITEMSTRUCT aimed at a
 * Canvas, then checks the pixels. The tests cover the 8 x 6 colour grid, one list entry for a
 * system colour, and list requests that must draw nothing. Each canvas starts filled with
 * kSentinel, so any pixel still holding it was not painted.
 */
#include "controls/PalettePopup.h"
#include "tests/support/Gtest.h"
#include "tests/controls/Canvas.h"

#include <windows.h>

namespace {

constexpr COLORREF kSentinel = RGB(1, 99, 7);

// Builds a full-redraw request covering the whole canvas. The grid's id makes it a button item,
// and any other id a list box item.
DRAWITEMSTRUCT Request(const Canvas& canvas, UINT id, UINT itemId, ULONG_PTR data, UINT state)
{
    DRAWITEMSTRUCT item = {};
    item.CtlType = id == IDC_PALETTE_GRID ? ODT_BUTTON : ODT_LISTBOX;
    item.CtlID = id;
    item.itemID = itemId;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hDC = canvas.dc();
    item.rcItem = {0, 0, canvas.width(), canvas.height()};
    item.itemData = data;
    return item;
}

TEST(PaletteDrawing, GridShowsEveryCellOutlinedAndTheMarkedOneSunken)
{
    // With 16-pixel cells, the 8 x 6 grid fills the 128 x 96 canvas exactly.
    constexpr int s = 16;
    Canvas canvas(8 * s, 6 * s, kSentinel);
    CPalettePopup popup;
    popup.m_cellSize = s;
    // Cell 13 is the marked one, so it alone should show the sunken shadow colour at its top-left
    // pixel.
    popup.m_curCell = 13;
    popup.DrawGrid(Request(canvas, IDC_PALETTE_GRID, 0, 0, 0));

    EXPECT_EQ(0, canvas.Count(kSentinel)); // the whole grid is painted
    for (int cell = 0; cell < kPaletteCellCount; ++cell) {
        SCOPED_TRACE(cell);
        // Cells run row by row, 8 to a row. Cell 13 is column 5 of row 1, so x = 80 and y = 16.
        int x = (cell % 8) * s, y = (cell / 8) * s;
        EXPECT_EQ(g_paletteColors[cell], canvas.At(x + s / 2, y + s / 2));
        // The black outline lies 3 pixels inside the top-left corner and 5 inside the
        // bottom-right, around the colour in the middle.
        EXPECT_EQ(RGB(0, 0, 0), canvas.At(x + 3, y + 3)); // the outline
        EXPECT_EQ(RGB(0, 0, 0), canvas.At(x + s - 5, y + s - 5));
        EXPECT_EQ(GetSysColor(cell == 13 ? COLOR_BTNSHADOW : COLOR_BTNFACE), canvas.At(x, y));
        // The cell's last column is left in the face colour as a gap between cells.
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), canvas.At(x + s - 1, y + s / 2)); // the gap between cells
    }
}

TEST(PaletteDrawing, ListItemShowsSwatchAndNameSelectedOrNot)
{
    // Item 1 carrying data 1 names system colour 1, COLOR_BACKGROUND.
    const int desktop = 1;
    COLORREF swatch = GetSysColor(COLOR_BACKGROUND);
    struct Case {
        const char* name;
        UINT state;
        COLORREF back;
        COLORREF swatchEdge;
    } cases[] = {
        {"plain", 0, GetSysColor(COLOR_WINDOW), RGB(0, 0, 0)},
        {"selected", ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(200, 16, kSentinel);
        CPalettePopup popup;
        popup.DrawListItem(Request(canvas, IDC_PALETTE_LIST, desktop, desktop, c.state));
        // The swatch: two item heights wide, 2 pixels in, around the colour's current value.
        EXPECT_EQ(c.swatchEdge, canvas.At(2, 2));
        EXPECT_EQ(c.swatchEdge, canvas.At(29, 13));
        EXPECT_EQ(swatch, canvas.At(16, 8));
        EXPECT_EQ(c.back, canvas.At(31, 8));  // between the swatch and the name
        EXPECT_EQ(c.back, canvas.At(190, 8)); // the opaque text rectangle
        EXPECT_EQ(0, canvas.Count(kSentinel));
        // The name in its text colour, starting right of the swatch.
        COLORREF text = GetSysColor(c.state ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
        // Counts name-coloured pixels from x 34 on; more than 10 shows that text was drawn in that
        // colour.
        int namePixels = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 34; x < 200; ++x)
                namePixels += canvas.At(x, y) == text;
        EXPECT_GT(namePixels, 10);
    }
}

TEST(PaletteDrawing, RequestsWithoutAnEntryDrawNothing)
{
    struct Case {
        UINT itemId;
        ULONG_PTR data;
    } cases[] = {{static_cast<UINT>(-1), 0}, {0, kSystemColorCount}, {3, ~ULONG_PTR(0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        Canvas canvas(200, 16, kSentinel);
        CPalettePopup popup;
        popup.DrawListItem(Request(canvas, IDC_PALETTE_LIST, c.itemId, c.data, ODS_FOCUS));
        EXPECT_EQ(200 * 16, canvas.Count(kSentinel));
    }
}

} // namespace
