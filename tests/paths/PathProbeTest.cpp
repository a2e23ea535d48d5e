/*
 * Checks the path helpers ProbePath, IsFolder and CreateFolderTree against a fresh temporary tree
 * that holds a folder "dir", a file inside it and a file at the root. ProbePath is expected to
 * answer -1 for a folder, 1 for a file and 0 for anything else, including a null or empty path.
 * IsFolder must leave the process's current directory as it found it, even when that directory is
 * longer than 260 characters. CreateFolderTree answers 1 when the whole chain of folders exists
 * afterwards and 0 otherwise.
 */
#include "base/PathHelpers.h"
#include "tests/support/Gtest.h"
#include "tests/support/TempTree.h"

#include <windows.h>

#include <string>

namespace {

// Reads the current directory through the wide call and converts it to the ANSI code page. The
// buffers start zeroed, so a failed call yields an empty string. The 8192-byte buffer leaves room
// for double-byte output from up to 4096 wide characters.
std::string CurrentDirectory()
{
    WCHAR wide[4096] = {};
    GetCurrentDirectoryW(4096, wide);
    char buffer[8192] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, buffer, sizeof(buffer), nullptr, nullptr);
    return buffer;
}

// Each test gets its own TempTree, filled in SetUp with dir, dir\a.gif and file.txt.
class PathProbe : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.MakeFolder("dir");
        tree.MakeFile("dir\\a.gif");
        tree.MakeFile("file.txt");
    }
    TempTree tree;
};

// A trailing separator still names a folder, but after a file it names nothing. Wildcard
// characters must be taken literally.
TEST_F(PathProbe, TellsFilesFoldersAndNothing)
{
    struct {
        std::string path;
        int expected;
    } cases[] = {
        {tree.Path("dir"), -1},
        {tree.Path("dir\\"), -1},
        {tree.Path("dir/"), -1},
        {"Z:\\", -1},
        {"C:\\", -1},
        {tree.Path("dir\\a.gif"), 1},
        {tree.Path("file.txt"), 1},
        {tree.Path("file.txt\\"), 0},
        {tree.Path("missing"), 0},
        {tree.Path("missing\\"), 0},
        // names are literal: no wildcard may match a.gif or dir
        {tree.Path("dir\\*.gif"), 0},
        {tree.Path("dir\\?.gif"), 0},
        {tree.Path("d*"), 0},
        {tree.Path("*"), 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ProbePath(c.path.c_str())) << c.path;
    // A null pointer must give 0 rather than fault.
    EXPECT_EQ(0, ProbePath(nullptr));
}

TEST_F(PathProbe, IsFolderEntersAndComesBack)
{
    // Taken before any IsFolder call and compared after each group of calls, so a call that
    // changed folders and never came back is caught.
    std::string before = CurrentDirectory();
    EXPECT_EQ(1, IsFolder(tree.Path("dir").c_str()));
    EXPECT_EQ(before, CurrentDirectory());
    EXPECT_EQ(0, IsFolder(tree.Path("file.txt").c_str()));
    EXPECT_EQ(0, IsFolder(tree.Path("missing").c_str()));
    EXPECT_EQ(0, IsFolder(""));
    EXPECT_EQ(before, CurrentDirectory());
}

TEST_F(PathProbe, IsFolderWithLongCurrentDirectory)
{
    // A current directory longer than 260 characters must not make every folder look missing.
    std::string deep = tree.root();
    std::string relative;
    // Each pass adds one 40-character folder, with a separator after the first, until the full
    // path reaches 300 characters.
    while (deep.size() < 300) {
        relative += (relative.empty() ? "" : "\\") + std::string(40, 'd');
        deep = tree.Path(relative);
        ASSERT_TRUE(tree.MakeFolder(relative));
    }
    WCHAR before[4096] = {};
    GetCurrentDirectoryW(4096, before);
    WCHAR wide[1024] = {};
    MultiByteToWideChar(CP_ACP, 0, deep.c_str(), -1, wide, 1024);
    // The wide call is needed because the target is longer than 260 characters. The old directory
    // is restored before the checks, so a failing check cannot leave the process inside the deep
    // folder.
    ASSERT_TRUE(SetCurrentDirectoryW(wide));
    int result = IsFolder(tree.Path("dir").c_str());
    std::string during = CurrentDirectory();
    SetCurrentDirectoryW(before);
    EXPECT_EQ(1, result);
    // IsFolder must not have left the process in the folder it tested.
    EXPECT_EQ(deep, during);
}

TEST_F(PathProbe, CreateFolderTreeCreatesMissingParents)
{
    std::string target = tree.Path("dir\\b\\c");
    EXPECT_EQ(1, CreateFolderTree(target.c_str()));
    EXPECT_EQ(-1, ProbePath(tree.Path("dir\\b").c_str()));
    EXPECT_EQ(-1, ProbePath(target.c_str()));
    // trailing separator, and again on what exists now
    EXPECT_EQ(1, CreateFolderTree(tree.Path("x\\y\\").c_str()));
    EXPECT_EQ(-1, ProbePath(tree.Path("x\\y").c_str()));
    EXPECT_EQ(1, CreateFolderTree(target.c_str()));
    // A drive root already exists, so the call succeeds without creating anything.
    EXPECT_EQ(1, CreateFolderTree("Z:\\"));
    // "/" and doubled separators at the end still create the folder
    EXPECT_EQ(1, CreateFolderTree(tree.Path("slash/").c_str()));
    EXPECT_EQ(-1, ProbePath(tree.Path("slash").c_str()));
    EXPECT_EQ(1, CreateFolderTree(tree.Path("double\\\\").c_str()));
    EXPECT_EQ(-1, ProbePath(tree.Path("double").c_str()));
}

TEST_F(PathProbe, CreateFolderTreeFailures)
{
    // An existing file in the way is a failure, and the file must stay a file.
    EXPECT_EQ(0, CreateFolderTree(tree.Path("file.txt").c_str()));
    EXPECT_EQ(1, ProbePath(tree.Path("file.txt").c_str()));
    EXPECT_EQ(0, CreateFolderTree(tree.Path("file.txt\\sub").c_str()));

    DWORD drives = GetLogicalDrives();
    char missing = 0;
    // Searches from Y down to D for a letter whose bit is clear in the drive mask, where bit 0 is
    // A; for example, Y is bit 24.
    for (char letter = 'Y'; letter >= 'D' && !missing; --letter) {
        if (!(drives & (1u << (letter - 'A'))))
            missing = letter;
    }
    ASSERT_NE(0, missing);
    std::string onMissingDrive = std::string(1, missing) + ":\\a\\b";
    EXPECT_EQ(0, CreateFolderTree(onMissingDrive.c_str()));

    // A path longer than a path buffer is refused whole, not cut into a shorter folder.
    std::string tooLong = tree.Path("long\\") + std::string(kPathCapacity, 'z');
    EXPECT_EQ(0, CreateFolderTree(tooLong.c_str()));
    EXPECT_EQ(0, ProbePath(tree.Path("long").c_str()));
}

TEST_F(PathProbe, CreateFolderTreeOnDeepPathReturns)
{
    // About a thousand one-letter folders: the system may refuse the deep ones, but the call must
    // come back, and its answer must match what exists.
    std::string path = tree.Path("deep");
    // Each "\a" adds two characters, so the loop builds roughly a thousand levels.
    while (path.size() < 2000)
        path += "\\a";
    int result = CreateFolderTree(path.c_str());
    // Whatever the system allows, a 1 must mean the folder is there (-1), and a 0 must mean it is
    // not.
    EXPECT_EQ(result == 1 ? -1 : 0, ProbePath(path.c_str()));
}

} // namespace
