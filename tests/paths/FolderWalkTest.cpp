/*
 * Tests the image-extension check and CollectImageFilesInto, the walk that appends a folder's
 * image paths to a list. The fixture builds a temporary tree that mixes images with decoys: text
 * files, names without extensions, near-miss extensions, a hidden system file, nested folders and
 * a folder named like an image. The tests check which files are kept in flat and recursive walks,
 * that each subfolder's files stay together where the subfolder was met, and that links back up
 * the tree end. They also check that bad roots add nothing and that paths longer than the buffer
 * capacity are skipped.
 */
#include "base/PathHelpers.h"
#include "base/SupportedExtensions.h"
#include "base/TextBuffer.h"
#include "engine/FolderWalk.h"
#include "tests/support/Gtest.h"
#include "tests/support/TempTree.h"

#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// ".JPG" and ".Png" show that case is ignored. Null, empty, a lone dot and strings holding
// separators or several extensions are all refused.
TEST(SupportedExtensions, Acceptance)
{
    const char* accepted[] = {".JPG", ".jpeg", ".tif", ".TIFF", ".gif", ".Png", ".pict", ".sgi", ".pcl", ".fpx"};
    for (const char* ext : accepted)
        EXPECT_TRUE(IsSupportedExtension(ext)) << ext;
    // ".jpe", ".pc" and ".pic" occur only as the start of longer extensions.
    const char* refused[] = {".jpe", ".ico", "", ".", ".pc", ".pic", ".jp", ".gif;", ".gif;.bmp;x", ".txt"};
    for (const char* ext : refused)
        EXPECT_FALSE(IsSupportedExtension(ext)) << ext;
    EXPECT_FALSE(IsSupportedExtension(nullptr));
}

// A set ignores order but merges duplicates, so tests that use it also compare sizes.
std::set<std::string> AsSet(const std::vector<std::string>& list)
{
    return std::set<std::string>(list.begin(), list.end());
}

// True when the paths starting with prefix stand next to each other in list.
bool Contiguous(const std::vector<std::string>& list, const std::string& prefix)
{
    auto inside = [&](const std::string& path) { return path.compare(0, prefix.size(), prefix) == 0; };
    auto first = std::find_if(list.begin(), list.end(), inside);
    // base() on the reverse match points one past the last match. For {r\a, sub\x, r\b, sub\y},
    // the range spans positions 1 to 3, and r\b breaks it.
    auto last = std::find_if(list.rbegin(), list.rend(), inside).base();
    return first != list.end() && std::all_of(first, last, inside);
}

class FolderWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only a.JPG, c.jpeg, e.tif and .hidden.gif have accepted extensions; "d" and "jpg" have
        // none.
        for (const char* name : {"a.JPG", "b.txt", "c.jpeg", "d", "e.tif", "photo.jpe", "photo.ico", ".hidden.gif", "jpg"})
            tree.MakeFile(name);
        tree.MakeFile("marked.png");
        // The hidden and system file is still expected in the results below, so these attributes
        // do not filter it out.
        SetFileAttributesA(tree.Path("marked.png").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        tree.MakeFolder("sub");
        tree.MakeFile("sub\\x.png");
        tree.MakeFile("sub\\a.JPG");
        tree.MakeFolder("sub\\deep");
        tree.MakeFile("sub\\deep\\z.bmp");
        tree.MakeFolder("other.gif"); // a folder with an image extension is no file
        tree.MakeFile("other.gif\\y.gif");
    }

    std::set<std::string> Paths(std::initializer_list<const char*> names) const
    {
        std::set<std::string> paths;
        for (const char* name : names)
            paths.insert(tree.Path(name));
        return paths;
    }

    TempTree tree;
};

TEST_F(FolderWalk, FlatKeepsSupportedFilesOnly)
{
    // The list starts with an entry to show that the walk appends and leaves earlier contents
    // alone.
    std::vector<std::string> list = {"kept"};
    CollectImageFilesInto(list, tree.root().c_str(), false);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ("kept", list.front());
    list.erase(list.begin());
    // A flat walk keeps the five root images and enters neither sub nor other.gif.
    EXPECT_EQ(Paths({"a.JPG", "c.jpeg", "e.tif", ".hidden.gif", "marked.png"}), AsSet(list));
    EXPECT_EQ(list.size(), AsSet(list).size());
}

TEST_F(FolderWalk, RecursiveKeepsEachFolderTogether)
{
    std::vector<std::string> list;
    CollectImageFilesInto(list, tree.root().c_str(), true);
    EXPECT_EQ(Paths({"a.JPG", "c.jpeg", "e.tif", ".hidden.gif", "marked.png", "sub\\x.png", "sub\\a.JPG",
                     "sub\\deep\\z.bmp", "other.gif\\y.gif"}),
              AsSet(list));
    // Nine is the five root files, two in sub, one in deep and one in other.gif; set equality plus
    // this count rules out duplicates.
    EXPECT_EQ(9u, list.size());
    EXPECT_TRUE(Contiguous(list, tree.Path("sub\\")));
    EXPECT_TRUE(Contiguous(list, tree.Path("sub\\deep\\")));
}

// The entry names of folder in the order the file system returns them.
std::vector<std::string> EntriesInOrder(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    // Lists every entry of folder. If the search fails, the result is empty.
    HANDLE find = FindFirstFileA((folder + "\\*.*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (std::string(data.cFileName) != "." && std::string(data.cFileName) != "..")
            names.push_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return names;
}

TEST_F(FolderWalk, SubFolderFilesStandWhereTheSubFolderWasMet)
{
    // Whatever order the file system gives, "sub"'s three files come right after the root files
    // listed before "sub" and before those listed after it ("other.gif" is left out here).
    auto under = [&](const std::string& path, const char* folder) {
        const std::string prefix = tree.Path(folder) + "\\";
        return path.compare(0, prefix.size(), prefix) == 0;
    };
    std::vector<std::string> expected;
    // Each supported root file stands as its full path. "sub" stands for its three files, x.png,
    // a.JPG and deep\z.bmp, in the place the file system listed it.
    for (const std::string& name : EntriesInOrder(tree.root())) {
        if (name == "sub")
            expected.insert(expected.end(), 3, "sub");
        else if (name != "other.gif" && IsSupportedExtension(SplitPath(name.c_str()).ext.c_str()))
            expected.push_back(tree.Path(name));
    }
    std::vector<std::string> list;
    CollectImageFilesInto(list, tree.root().c_str(), true);
    std::vector<std::string> seen;
    // Drops other.gif's file and turns each file under sub into "sub", so only the placement of
    // sub's files is compared.
    for (const std::string& path : list) {
        if (!under(path, "other.gif"))
            seen.push_back(under(path, "sub") ? "sub" : path);
    }
    EXPECT_EQ(expected, seen);
}

TEST_F(FolderWalk, LinkBackToAnAncestorEnds)
{
    // The same nine files and no duplicates show that the walk neither follows these two links
    // into repeated folders nor loops.
    ASSERT_TRUE(tree.MakeFolderLink("sub\\deep\\loop", ""));
    ASSERT_TRUE(tree.MakeFolderLink("sub\\self", "sub"));
    std::vector<std::string> list;
    CollectImageFilesInto(list, tree.root().c_str(), true);
    EXPECT_EQ(9u, list.size());
    EXPECT_EQ(list.size(), AsSet(list).size());
}

TEST_F(FolderWalk, RootWithSeparatorAndMissingFolders)
{
    std::vector<std::string> list;
    // The walk adds its own separator after a root that already ends in one, so the path holds a
    // doubled backslash, and the file appears only once.
    CollectImageFilesInto(list, (tree.root() + "\\").c_str(), false);
    EXPECT_EQ(1u, std::count(list.begin(), list.end(), tree.root() + "\\\\a.JPG"));

    std::vector<std::string> none;
    // A missing folder, a file, a string that is not a folder path, a path longer than the
    // capacity and null each add nothing.
    CollectImageFilesInto(none, tree.Path("missing").c_str(), true);
    CollectImageFilesInto(none, tree.Path("a.JPG").c_str(), true);
    CollectImageFilesInto(none, "::{20d04fe0-3aea-1069-a2d8-08002b30309d}", true);
    CollectImageFilesInto(none, std::string(kPathCapacity + 10, 'q').c_str(), true);
    CollectImageFilesInto(none, nullptr, true);
    EXPECT_TRUE(none.empty());
}

TEST_F(FolderWalk, PathsThatDoNotFitAreSkipped)
{
    // A real folder whose search fits, with one entry whose path fits and one whose path would not:
    // the walk reaches the entry check and skips only the second.
    std::string relative;
    // Nests folders of 100 characters each until the path reaches 1900 characters.
    while (tree.Path(relative).size() < 1900) {
        relative += (relative.empty() ? "" : "\\") + std::string(100, 'f');
        ASSERT_TRUE(tree.MakeFolder(relative));
    }
    // The pad is sized so that the final folder path is kPathCapacity - 20 long: len + 1 +
    // (kPathCapacity - 21 - len).
    relative += "\\" + std::string(kPathCapacity - 21 - tree.Path(relative).size(), 'p');
    ASSERT_TRUE(tree.MakeFolder(relative));
    const std::string folder = tree.Path(relative);
    ASSERT_EQ(kPathCapacity - 20, folder.size());
    tree.MakeFile(relative + "\\fits.gif");                        // 2060 + 9 characters
    tree.MakeFile(relative + "\\" + std::string(30, 'n') + ".gif"); // 2060 + 35: does not fit
    std::vector<std::string> list;
    // With the folder at 2060 characters, the two file paths are 2069 and 2095 long, and only the
    // first stays under the capacity.
    CollectImageFilesInto(list, folder.c_str(), true);
    EXPECT_EQ(std::vector<std::string>{folder + "\\fits.gif"}, list);
    // Each kept path is shorter than kPathCapacity, which leaves room for its terminator.
    for (const std::string& path : list)
        EXPECT_LT(path.size(), kPathCapacity);
}

} // namespace
