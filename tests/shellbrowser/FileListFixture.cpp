/*
 * Builds a real file list for each test and reads it back the way the list view reads itself.
 * SetUp creates the dialog, subclasses its list view 1031, sets up the image lists, inserts the
 * four columns and attaches the recording listener. It all has to run before any ShowTree or
 * ShowFolder call. The helpers only send list-view messages, so every cell and record comes from
 * the list's own handlers. TearDown destroys the window and then checks that the counting
 * allocator has no live blocks and saw no double frees.
 */
#include "tests/shellbrowser/FileListFixture.h"

#include "shellbrowser/ComRef.h"

#include <algorithm>

namespace shelltest {

void FileListTest::SetUp()
{
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    // Subclass first, so that the image lists, columns and later notifications all reach
    // CFileListView's handlers.
    ASSERT_TRUE(list.SubclassWindow(dialog.GetDlgItem(1031)));
    EXPECT_EQ(1, list.InitImageLists());
    struct Column {
        const char* text;
        int width, format;
    };
    const Column columns[] = {{"Name", 200, LVCFMT_LEFT}, {"Size", 100, LVCFMT_RIGHT}, {"Type", 100, LVCFMT_LEFT},
                              {"Modified", 100, LVCFMT_LEFT}};
    // Column i is sub-item i: the tests read the size from sub-item 1, the type from 2 and the
    // modified time from 3.
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = columns[i].format;
        column.cx = columns[i].width;
        column.pszText = const_cast<char*>(columns[i].text);
        column.iSubItem = i;
        list.SendMessage(LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    list.m_listener = &listener;
    dialog.ShowWindow(SW_SHOWNOACTIVATE);
}

void FileListTest::TearDown()
{
    // A test may already have destroyed the dialog, leaving m_hWnd null.
    if (dialog.m_hWnd)
        dialog.DestroyWindow();
    // Every record (and so every list it held) went with the window.
    EXPECT_EQ(0u, malloc.Live());
    EXPECT_EQ(0, malloc.doubleFrees);
}

int FileListTest::ShowTree()
{
    CPidl folder(AbsoluteUnderRoot(tree.root()));
    EXPECT_TRUE(folder);
    return list.ShowFolder(folder.get());
}

int FileListTest::ItemCount() const
{
    return static_cast<int>(::SendMessageA(list.m_hWnd, LVM_GETITEMCOUNT, 0, 0));
}

// The list supplies the text through its LVN_GETDISPINFO handler. Text longer than 299 characters
// comes back cut. A failed request returns the empty starting buffer.
std::string FileListTest::Cell(int item, int subItem) const
{
    char text[300] = "";
    LVITEMA row = {};
    row.iSubItem = subItem;
    row.pszText = text;
    row.cchTextMax = sizeof(text);
    ::SendMessageA(list.m_hWnd, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&row));
    return text;
}

std::vector<std::string> FileListTest::Names() const
{
    std::vector<std::string> names;
    for (int i = 0; i < ItemCount(); ++i)
        names.push_back(Cell(i, 0));
    return names;
}

// Returns nullptr when the item does not exist. The pointer belongs to the list and is invalid
// once its item is deleted.
const ListItemData* FileListTest::Record(int item) const
{
    LVITEMA row = {};
    row.mask = LVIF_PARAM;
    row.iItem = item;
    if (!::SendMessageA(list.m_hWnd, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row)))
        return nullptr;
    return reinterpret_cast<const ListItemData*>(row.lParam);
}

// Skips the dialog and sends OCM_NOTIFY straight to the list. The header is filled as if the list
// sent it, so the header should be the first member of the full notification structure.
LRESULT FileListTest::Reflect(NMHDR& header, UINT code) const
{
    header.hwndFrom = list.m_hWnd;
    header.idFrom = 1031;
    header.code = code;
    return ::SendMessageA(list.m_hWnd, OCM_NOTIFY, 1031, reinterpret_cast<LPARAM>(&header));
}

std::vector<std::string> FileListTest::InShellOrder(const std::vector<std::string>& wanted) const
{
    std::vector<std::string> order;
    CPidl folder(AbsoluteUnderRoot(tree.root()));
    ComRef<IShellFolder> bound(BindAbsolute(folder.get()));
    ComRef<IEnumIDList> items;
    // A folder that cannot be bound or enumerated gives an empty order.
    if (!bound || FAILED(bound->EnumObjects(nullptr, SHCONTF_NONFOLDERS, items.put())) || !items)
        return order;
    LPITEMIDLIST next = nullptr;
    ULONG fetched = 0;
    // Ends on S_FALSE or any failure, fetching one item at a time.
    while (items->Next(1, &next, &fetched) == S_OK && fetched == 1) {
        // Owning each fetched item frees it on every pass, whether or not its name is kept.
        CPidl item(next);
        char name[kDisplayNameCapacity];
        if (GetItemDisplayName(bound.get(), item.get(), SHGDN_NORMAL, name) &&
            std::find(wanted.begin(), wanted.end(), name) != wanted.end())
            order.push_back(name);
    }
    return order;
}

} // namespace shelltest
