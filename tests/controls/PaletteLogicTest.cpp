/*
 * Tests the palette's pure functions: hit testing a point to a cell, moving the mark with arrow
 * keys, finding a start colour among the palette cells and system colours, and the layout
 * arithmetic for cell size, popup frame and vertical placement.
 */
#include "controls/PaletteColors.h"
#include "tests/support/Gtest.h"

#include <windows.h>

namespace {

TEST(PaletteCellAt, CellsTruncateAndEverythingOutsideIsNoCell)
{
    // 152 x 114 is 8 x 6 cells of 19 pixels each.
    const RECT grid = {0, 0, 152, 114};
    struct Case {
        int x, y, cell;
    } cases[] = {
        {0, 0, 0},      {18, 18, 0},    {19, 0, 1},     {151, 113, 47},  {133, 0, 7},
        {0, 95, 40},    {152, 0, -1},   {0, 114, -1},   {65535, 0, -1},  {0, 65535, -1},
        {65535, 65535, -1}, {38, 57, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Cell = row * 8 + column, with truncating division. (38,57) is column 2 of row 3, so 3 *
        // 8 + 2 = 26; x 152, y 114 and the 65535 values lie outside the grid.
        EXPECT_EQ(c.cell, PaletteCellAt(c.x, c.y, grid, 19));
    }
    EXPECT_EQ(-1, PaletteCellAt(5, 5, grid, 0)); // not laid out yet
}

TEST(MovePaletteCell, ArrowsStepAndStopAtBothEnds)
{
    struct Case {
        int from;
        UINT key;
        int to;
    } cases[] = {
        {-1, VK_RIGHT, 0}, {-1, VK_DOWN, 7}, {-1, VK_LEFT, 0}, {-1, VK_UP, 0},  {0, VK_LEFT, 0},
        {3, VK_UP, 0},     {11, VK_UP, 3},   {44, VK_DOWN, 47}, {47, VK_RIGHT, 47}, {39, VK_DOWN, 47},
        {20, VK_RIGHT, 21}, {20, VK_LEFT, 19}, {20, VK_DOWN, 28}, {7, VK_RIGHT, 8}, {5, VK_RETURN, 5},
        {-1, 'A', -1},
    };
    // From no mark (-1), Down goes to 7 and the other arrows to 0. Moves clamp at 0 and 47 instead
    // of wrapping, for example 3 Up gives 0 and 44 Down gives 47, while Right from 7 continues to
    // 8. Non-arrow keys return the cell unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        EXPECT_EQ(c.to, MovePaletteCell(c.from, c.key));
    }
}

TEST(PaletteColors, StartColoursFindTheirCellOrSystemEntry)
{
    EXPECT_EQ(0, FindPaletteCell(RGB(0, 0, 0)));
    EXPECT_EQ(13, FindPaletteCell(RGB(0, 128, 128)));
    EXPECT_EQ(40, FindPaletteCell(RGB(255, 255, 255)));
    EXPECT_EQ(-1, FindPaletteCell(RGB(100, 100, 100)));
    EXPECT_EQ(-1, FindPaletteCell(0x80000005)); // a system colour is no palette colour

    // As the cases show, a value with the high bit set holds a system colour index: 0x80000005
    // gives 5, and 24 is the last accepted index, so 0x80000019 and a plain 5 give -1.
    EXPECT_EQ(5, FindSystemColor(0x80000005));
    EXPECT_EQ(24, FindSystemColor(0x80000018));
    EXPECT_EQ(-1, FindSystemColor(0x80000019));
    EXPECT_EQ(-1, FindSystemColor(5));
    for (int i = 0; i < kSystemColorCount; ++i) {
        SCOPED_TRACE(g_systemColors[i].name);
        // Each table entry's value resolves to the same RGB that GetSysColor returns for its
        // index.
        EXPECT_EQ(GetSysColor(i), SystemColorRgb(g_systemColors[i].value));
    }
}

TEST(PaletteLayout, CellSizeFrameAndScreenPlacement)
{
    // MulDiv rounds to the nearest: 119 * 5 / 32 = 18.6, 109 * 5 / 32 = 17.03.
    EXPECT_EQ(19, PaletteCellSize(100, 17, 1));
    EXPECT_EQ(17, PaletteCellSize(90, 17, 1));

    struct FrameCase {
        RECT tab;
        RECT frame;
    } frames[] = {
        {{0, 0, 100, 80}, {0, 0, 106, 86}},
        {{-2, -26, 154, 116}, {0, 0, 162, 148}},
        {{3, -4, 50, 40}, {3, 0, 56, 50}},
    };
    // With arguments 2, 2, the frame is the tab's width and height plus 6, and a negative left or
    // top becomes 0. For example, {-2,-26,154,116} is 156 x 142, giving {0,0,162,148}.
    for (const FrameCase& c : frames) {
        SCOPED_TRACE(testing::Message() << c.tab.left << "," << c.tab.top);
        RECT r = PopupFrame(c.tab, 2, 2);
        EXPECT_TRUE(EqualRect(&c.frame, &r)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }

    // A popup that would end at or below the screen's bottom is moved up to 768 - 150 = 618. So
    // 700, which would end at 850, also becomes 618.
    EXPECT_EQ(500, PopupTop(500, 150, 768));
    EXPECT_EQ(617, PopupTop(617, 150, 768)); // ends one pixel above the bottom
    EXPECT_EQ(618, PopupTop(618, 150, 768)); // ends exactly at it: moved to the same place
    EXPECT_EQ(618, PopupTop(700, 150, 768));
}

} // namespace
