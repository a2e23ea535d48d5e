// The file list's cells and icons, asked of the real list view as it asks them when it paints.
#include "tests/shellbrowser/FileListFixture.h"

#include <shellapi.h>
#include <stdlib.h>
#include <time.h>

#include <cstring>
#include <fstream>
#include <map>

using namespace shelltest;

namespace {

// The process's time zone for one scope (the platform reads the zone from TZ when asked).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        const char* old = getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

FILETIME FileTimeOf(WORD year, WORD month, WORD day, WORD hour, WORD minute)
{
    SYSTEMTIME utc = {year, month, 0, day, hour, minute, 0, 0};
    FILETIME file = {};
    SystemTimeToFileTime(&utc, &file);
    return file;
}

// The long date and 24-hour time of a wall-clock moment, as the user's locale writes them.
std::string LocalText(WORD year, WORD month, WORD day, WORD hour, WORD minute)
{
    SYSTEMTIME local = {year, month, 0, day, hour, minute, 0, 0};
    char date[80] = "", time[80] = "";
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &local, nullptr, date, sizeof(date));
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER, &local, nullptr, time,
                   sizeof(time));
    return std::string(date) + " " + time;
}

void SetSize(const std::string& path, LONGLONG size)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    LARGE_INTEGER at;
    at.QuadPart = size;
    EXPECT_TRUE(SetFilePointerEx(file, at, nullptr, FILE_BEGIN));
    EXPECT_TRUE(SetEndOfFile(file)); // sparse: no 5 GiB are written
    CloseHandle(file);
}

void SetModified(const std::string& path, const FILETIME& when)
{
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &when));
    CloseHandle(file);
}

} // namespace

TEST_F(FileListTest, FourColumnsFromTheFileAndTheShell)
{
    SetSize(tree.Path("big.png"), 5LL << 30);
    SetSize(tree.Path("known.gif"), 1234);
    SetSize(tree.Path("gone.bmp"), 10);
    ASSERT_EQ(1, ShowTree());
    std::map<std::string, int> row;
    for (int i = 0; i < ItemCount(); ++i)
        row[Cell(i, 0)] = i;
    ASSERT_EQ(3u, row.size());
    ASSERT_TRUE(row.count("big.png") && row.count("known.gif") && row.count("gone.bmp"));

    EXPECT_EQ("5368709120", Cell(row["big.png"], 1)) << "the full 64-bit size";
    EXPECT_EQ("1234", Cell(row["known.gif"], 1));

    // The type is the shell's name for the file's type, the same whichever way the file is named.
    SHFILEINFOA byPath = {};
    ASSERT_TRUE(SHGetFileInfoA(tree.Path("known.gif").c_str(), 0, &byPath, sizeof(byPath), SHGFI_TYPENAME));
    EXPECT_NE("", std::string(byPath.szTypeName));
    EXPECT_EQ(byPath.szTypeName, Cell(row["known.gif"], 2));

    // Every request looks again: a file deleted after listing shows a blank in every cell.
    ASSERT_TRUE(DeleteFileA(tree.Path("gone.bmp").c_str()));
    for (int sub = 0; sub < 4; ++sub)
        EXPECT_EQ(" ", Cell(row["gone.bmp"], sub)) << sub;

    // A column beyond the four, should one be added.
    char text[32] = "";
    NMLVDISPINFOA request = {};
    request.item.mask = LVIF_TEXT;
    request.item.iItem = row["known.gif"];
    request.item.iSubItem = 4;
    request.item.pszText = text;
    request.item.cchTextMax = sizeof(text);
    request.item.lParam = reinterpret_cast<LPARAM>(Record(row["known.gif"]));
    Reflect(request.hdr, LVN_GETDISPINFOA);
    EXPECT_STREQ("No data", text);

    // Cut to the list's buffer, terminated.
    std::memset(text, '#', sizeof(text));
    request.item.iSubItem = 0;
    request.item.cchTextMax = 5;
    Reflect(request.hdr, LVN_GETDISPINFOA);
    EXPECT_STREQ("know", text);
    EXPECT_EQ('#', text[5]);
}

TEST_F(FileListTest, ModifiedIsLocalTime)
{
    SetSize(tree.Path("known.gif"), 1);
    // 20:30 UTC on 4 July is 02:15 on 5 July at UTC+05:45 (a zone without summer time).
    SetModified(tree.Path("known.gif"), FileTimeOf(2021, 7, 4, 20, 30));
    ASSERT_EQ(1, ShowTree());
    ASSERT_EQ(1, ItemCount());
    {
        ScopedTimeZone zone("<+0545>-5:45");
        EXPECT_EQ(LocalText(2021, 7, 5, 2, 15), Cell(0, 3));
    }
    // Summer time comes from the date shown, not from today: 12:00 UTC in July is 14:00 in Central Europe.
    SetModified(tree.Path("known.gif"), FileTimeOf(2021, 7, 4, 12, 0));
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(LocalText(2021, 7, 4, 14, 0), Cell(0, 3));
    // A 24-hour time carries no AM/PM marker.
    EXPECT_NE(std::string::npos, Cell(0, 3).find("14:00")) << Cell(0, 3);
    EXPECT_EQ(std::string::npos, Cell(0, 3).find("PM")) << Cell(0, 3);
}

TEST_F(FileListTest, ANameWithWildcardsNeverShowsAnotherFilesValues)
{
    // "q0.jpg" is the first file that "q?.jpg" would match as a pattern.
    SetSize(tree.Path("q0.jpg"), 11);
    std::ofstream(UnixPathOf(tree.root()) + "/q?.jpg") << "abc";
    ASSERT_EQ(1, ShowTree());
    int wild = -1;
    for (int i = 0; i < ItemCount(); ++i)
        if (ParsingName(Record(i)->m_absPidl.get()) == tree.Path("q?.jpg"))
            wild = i;
    ASSERT_NE(-1, wild) << "the shell lists the file";
    const std::string size = Cell(wild, 1);
    EXPECT_NE("11", size);
    EXPECT_TRUE(size == "3" || size == " ") << size;
    EXPECT_EQ("11", Cell(1 - wild, 1));
}

TEST_F(FileListTest, IconsComeFromTheSystemImageList)
{
    tree.MakeFile("a.png");
    ASSERT_EQ(1, ShowTree());
    SHFILEINFOA info = {};
    auto systemSmall = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA("C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    EXPECT_EQ(systemSmall, reinterpret_cast<HIMAGELIST>(list.SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL)));
    EXPECT_TRUE(list.GetStyle() & LVS_SHAREIMAGELISTS) << "the list must never destroy the system's lists";

    LVITEMA row = {};
    row.mask = LVIF_IMAGE;
    row.iItem = 0;
    ASSERT_TRUE(list.SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row)));
    SHFILEINFOA byPath = {};
    ASSERT_TRUE(SHGetFileInfoA(tree.Path("a.png").c_str(), 0, &byPath, sizeof(byPath), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    EXPECT_EQ(byPath.iIcon, row.iImage) << "the file's own icon, no overlay";
    EXPECT_LT(0, ImageList_GetImageCount(systemSmall));
    EXPECT_LT(row.iImage, ImageList_GetImageCount(systemSmall));
}

TEST_F(FileListTest, NameTypeAndIconAreTheShellsAnswersForEachFile)
{
    // Several files of one extension, in either case, and of other extensions: what the list keeps
    // per extension must be what the shell says of every file by its own item list.
    for (const char* name : {"one.gif", "TWO.GIF", "three.Gif", "four.png", "five.jpg", "six.jpeg", "seven.psd"})
        tree.MakeFile(name);
    ASSERT_EQ(1, ShowTree());
    ASSERT_EQ(7, ItemCount());
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < ItemCount(); ++i) {
            const ListItemData* record = Record(i);
            ASSERT_NE(nullptr, record);
            const auto pidl = reinterpret_cast<LPCSTR>(record->m_absPidl.get());
            SHFILEINFOA shell = {};
            ASSERT_TRUE(SHGetFileInfoA(pidl, 0, &shell, sizeof(shell),
                                       SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_SYSICONINDEX |
                                           SHGFI_SMALLICON));
            SCOPED_TRACE(shell.szDisplayName);
            EXPECT_EQ(shell.szDisplayName, Cell(i, 0));
            EXPECT_EQ(shell.szTypeName, Cell(i, 2));
            LVITEMA row = {};
            row.mask = LVIF_IMAGE;
            row.iItem = i;
            ASSERT_TRUE(list.SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row)));
            EXPECT_EQ(shell.iIcon, row.iImage);
        }
        // The same once the answers are kept.
    }
}
