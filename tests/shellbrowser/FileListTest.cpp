// The file list over real folders: what is listed, in which order, with which records, and when nothing is.
#include "tests/shellbrowser/FileListFixture.h"

#include "shellbrowser/ComRef.h"

#include <shlobj.h>

#include <algorithm>
#include <fstream>

using namespace shelltest;

namespace {

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// A supported file on the desktop itself, for as long as the test runs.
class DesktopFile {
public:
    explicit DesktopFile(const char* name)
    {
        char folder[MAX_PATH] = "";
        SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, folder);
        CreateDirectoryA(folder, nullptr);
        m_path = std::string(folder) + "\\" + name;
        HANDLE file = CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        m_made = file != INVALID_HANDLE_VALUE;
        if (m_made)
            CloseHandle(file);
    }
    ~DesktopFile() { DeleteFileA(m_path.c_str()); }
    bool made() const { return m_made; }

private:
    std::string m_path;
    bool m_made = false;
};

} // namespace

TEST_F(FileListTest, ListsOnlySupportedFilesInTheFoldersOrder)
{
    for (const char* name : {"a.JPG", "b.jpeg", "c.txt", "d.tif", "e", "x.jp", "y.pc", "z.tif", "w.tiff", ".h.jpg",
                             "pack.tar.GIF", "period.", "notes.jpg.txt"})
        tree.MakeFile(name);
    ASSERT_TRUE(tree.MakeFolder("f.gif"));
    ASSERT_TRUE(tree.MakeFolder("d.jpg"));
    tree.MakeFile("d.jpg\\inner");

    tree.MakeFile("marked.png");
    SetFileAttributesA(tree.Path("marked.png").c_str(), FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(GetFileAttributesA(tree.Path("marked.png").c_str()) & FILE_ATTRIBUTE_HIDDEN);

    ASSERT_EQ(1, ShowTree());
    const std::vector<std::string> listed = {"a.JPG", "b.jpeg", "d.tif", "z.tif", "w.tiff", "pack.tar.GIF"};
    EXPECT_EQ(Sorted(listed), Sorted(Names())) << "no folder, hidden file or other extension";
    EXPECT_EQ(InShellOrder(listed), Names()) << "nothing is sorted";
    EXPECT_TRUE(listener.reports.empty()) << "listing focuses nothing";
}

TEST_F(FileListTest, EachRecordNamesItsFileAndGoesWithItsItem)
{
    for (const char* name : {"one.png", "two.bmp", "three.gif", "skip.txt"})
        tree.MakeFile(name);
    ASSERT_EQ(1, ShowTree());
    ASSERT_EQ(3, ItemCount());
    for (int i = 0; i < ItemCount(); ++i) {
        SCOPED_TRACE(i);
        const ListItemData* record = Record(i);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(tree.Path(Cell(i, 0)), ParsingName(record->m_absPidl.get()));
        EXPECT_EQ(1u, CountPidlItems(record->m_relPidl.get()));
        ASSERT_NE(nullptr, record->m_parentFolder);
        char name[kDisplayNameCapacity];
        ASSERT_TRUE(GetItemDisplayName(record->m_parentFolder, record->m_relPidl.get(), SHGDN_FORPARSING, name));
        EXPECT_EQ(tree.Path(Cell(i, 0)), name);
        EXPECT_TRUE(record->m_attributes & SFGAO_FILESYSTEM);
        EXPECT_FALSE(record->m_attributes & SFGAO_FOLDER);
    }
    // Two lists per live record, nothing else left over from listing.
    EXPECT_EQ(6u, malloc.Live());

    // Showing the folder again replaces the records; deleting the items frees them.
    ASSERT_EQ(1, ShowTree());
    EXPECT_EQ(6u, malloc.Live());
    list.SendMessage(LVM_DELETEITEM, 0);
    EXPECT_EQ(4u, malloc.Live());
    list.SendMessage(LVM_DELETEALLITEMS);
    EXPECT_EQ(0u, malloc.Live());

    ASSERT_EQ(1, ShowTree());
    dialog.DestroyWindow(); // the rest go with the window (checked in TearDown)
    EXPECT_EQ(0u, malloc.Live());
}

// Names outside ASCII are rows of their own, each record naming its own file: "a.jpg" and
// "\u0101.jpg" once showed as two "a.jpg" rows that both led to the first file.
TEST_F(FileListTest, NamesOutsideAsciiAreRowsOfTheirOwn)
{
    ASSERT_EQ(65001u, GetACP());
    const std::vector<std::string> names = {"a.jpg", "\xc4\x81.jpg", "\xce\xa9mega.png", "\xf0\x9f\x98\x80.gif",
                                            "\xf0\x90\x90\x80.bmp"};
    for (const std::string& name : names)
        tree.MakeFile(name, name); // each file as long as its name
    ASSERT_EQ(1, ShowTree());
    EXPECT_EQ(Sorted(names), Sorted(Names()));
    for (int i = 0; i < ItemCount(); ++i) {
        SCOPED_TRACE(Cell(i, 0));
        const ListItemData* record = Record(i);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(tree.Path(Cell(i, 0)), ParsingName(record->m_absPidl.get()));
        EXPECT_EQ(std::to_string(Cell(i, 0).size()), Cell(i, 1)) << "the size of its own file";
    }
}

TEST_F(FileListTest, NoListShowsNothingWhileTheEmptyListIsTheDesktop)
{
    DesktopFile onDesktop("ombrix-on-desktop.gif");
    ASSERT_TRUE(onDesktop.made());

    const std::vector<BYTE> empty = ListBytes({});
    ASSERT_EQ(1, list.ShowFolder(AsList(empty)));
    std::vector<std::string> names = Names();
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "ombrix-on-desktop.gif"));
    for (int i = 0; i < ItemCount(); ++i)
        EXPECT_EQ(1u, CountPidlItems(Record(i)->m_absPidl.get())) << "desktop items are their own absolute lists";

    list.SendMessage(LVM_DELETEALLITEMS); // as the main window does before showing another folder
    EXPECT_EQ(0, list.ShowFolder(nullptr));
    EXPECT_EQ(0, ItemCount());
}

TEST_F(FileListTest, AFolderThatCannotBeReachedListsNothing)
{
    tree.MakeFile("a.png");
    CPidl folder(AbsoluteUnderRoot(tree.root()));
    ASSERT_TRUE(folder);
    // A level that cannot be bound: a file taken for a folder.
    CPidl fileAsFolder(AbsoluteUnderRoot(tree.Path("a.png")));
    ASSERT_TRUE(fileAsFolder);
    EXPECT_EQ(0, list.ShowFolder(fileAsFolder.get()));
    EXPECT_EQ(0, ItemCount());

    // A folder that went away since its list was made.
    CPidl gone(AbsoluteUnderRoot(tree.Path("gone")));
    EXPECT_FALSE(gone);
    ASSERT_TRUE(tree.MakeFolder("gone"));
    gone.reset(AbsoluteUnderRoot(tree.Path("gone")));
    ASSERT_TRUE(gone);
    RemoveDirectoryA(tree.Path("gone").c_str());
    list.ShowFolder(gone.get());
    EXPECT_EQ(0, ItemCount()) << "a folder that is gone lists nothing";

    // An empty folder is reached and listed: nothing to show.
    ASSERT_TRUE(tree.MakeFolder("empty"));
    CPidl empty(AbsoluteUnderRoot(tree.Path("empty")));
    EXPECT_EQ(1, list.ShowFolder(empty.get()));
    EXPECT_EQ(0, ItemCount());
}

TEST_F(FileListTest, AListThroughMyComputerIsBoundLevelByLevel)
{
    tree.MakeFile("deep.png");
    ASSERT_TRUE(tree.MakeFolder("sub"));
    tree.MakeFile("sub\\inner.gif");
    ComRef<IShellFolder> desktop;
    ASSERT_TRUE(SUCCEEDED(SHGetDesktopFolder(desktop.put())));
    std::string path = tree.Path("sub");
    std::vector<WCHAR> wide(path.size() + 1);
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    LPITEMIDLIST parsed = nullptr;
    ASSERT_TRUE(SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &parsed, nullptr)));
    CPidl absolute(ClonePidl(parsed));
    CoTaskMemFree(parsed);
    ASSERT_GE(CountPidlItems(absolute.get()), 5u) << "My Computer, Z:, tmp, the tree and sub";

    ASSERT_EQ(1, list.ShowFolder(absolute.get()));
    EXPECT_EQ(std::vector<std::string>{"inner.gif"}, Names());
    EXPECT_EQ(tree.Path("sub\\inner.gif"), ParsingName(Record(0)->m_absPidl.get()));
}
