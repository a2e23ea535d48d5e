// The focused file's report and the notifications that carry no record.
#include "tests/shellbrowser/FileListFixture.h"

#include <algorithm>

using namespace shelltest;

namespace {

void SetState(HWND list, int item, UINT state, UINT mask)
{
    LVITEMA row = {};
    row.state = state;
    row.stateMask = mask;
    SendMessageA(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&row));
}

} // namespace

TEST_F(FileListTest, FocusingAFileReportsItsFullPathOnce)
{
    for (const char* name : {"a.png", "b.png", "c.png"})
        tree.MakeFile(name);
    ASSERT_EQ(1, ShowTree());
    ASSERT_EQ(3, ItemCount());
    ASSERT_TRUE(listener.reports.empty());

    SetState(list, 1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    ASSERT_EQ(1u, listener.reports.size());
    const FileReport& report = listener.reports[0];
    EXPECT_EQ(tree.Path(Cell(1, 0)), report.path);
    EXPECT_EQ(list.m_hWnd, report.sender);
    EXPECT_EQ(1, report.count);
    EXPECT_EQ(nullptr, report.pidl);

    // The arrow keys move the focus: each newly focused file is reported once, and last. (The file
    // left behind may come once more as its selection goes while it still holds the focus.)
    struct Move {
        UINT key;
        int focused;
    };
    for (Move move : {Move{VK_DOWN, 2}, Move{VK_UP, 1}, Move{VK_UP, 0}}) {
        SCOPED_TRACE(move.focused);
        const size_t before = listener.reports.size();
        list.SendMessage(WM_KEYDOWN, move.key, 0);
        list.SendMessage(WM_KEYUP, move.key, 0);
        const std::string path = tree.Path(Cell(move.focused, 0));
        ASSERT_LT(before, listener.reports.size());
        EXPECT_EQ(path, listener.reports.back().path);
        EXPECT_EQ(1, std::count_if(listener.reports.begin() + before, listener.reports.end(),
                                   [&](const FileReport& r) { return r.path == path; }));
    }

    // Another change of the focused item (its selection) reports it again.
    const size_t before = listener.reports.size();
    SetState(list, 0, 0, LVIS_SELECTED);
    ASSERT_EQ(before + 1, listener.reports.size());
    EXPECT_EQ(tree.Path(Cell(0, 0)), listener.reports.back().path);

    // Without a listener nothing is told and nothing breaks.
    list.m_listener = nullptr;
    SetState(list, 2, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(before + 1, listener.reports.size());
}

TEST_F(FileListTest, NotificationsWithoutARecordAreIgnored)
{
    tree.MakeFile("a.png");
    ASSERT_EQ(1, ShowTree());
    const int allocsBefore = malloc.allocs, freesBefore = malloc.frees;

    // A change for every item at once (-1) and a change of an item without a record.
    for (int item : {-1, 0}) {
        SCOPED_TRACE(item);
        NMLISTVIEW change = {};
        change.iItem = item;
        change.uNewState = LVIS_FOCUSED | LVIS_SELECTED;
        change.uChanged = LVIF_STATE;
        EXPECT_EQ(0, Reflect(change.hdr, LVN_ITEMCHANGED));
    }
    EXPECT_TRUE(listener.reports.empty());

    char text[16] = "untouched";
    NMLVDISPINFOA request = {};
    request.item.mask = LVIF_TEXT | LVIF_IMAGE;
    request.item.pszText = text;
    request.item.cchTextMax = sizeof(text);
    request.item.iImage = -7;
    EXPECT_EQ(0, Reflect(request.hdr, LVN_GETDISPINFOA));
    EXPECT_STREQ("untouched", text);
    EXPECT_EQ(-7, request.item.iImage);

    NMLISTVIEW deletion = {};
    deletion.iItem = 0;
    EXPECT_EQ(0, Reflect(deletion.hdr, LVN_DELETEITEM));
    EXPECT_EQ(allocsBefore, malloc.allocs);
    EXPECT_EQ(freesBefore, malloc.frees);

    // Other notifications get the default handling and leave the records alone.
    NMHDR click = {};
    Reflect(click, NM_CLICK);
    EXPECT_EQ(1, ItemCount());
    EXPECT_EQ(2u, malloc.Live());
}
