// Paths beyond MAX_PATH, names the code page cannot hold, and the walk's loop guard on real mounts.
#include "base/FileSystem.h"
#include "base/PathHelpers.h"
#include "base/TextBuffer.h"
#include "engine/FolderWalk.h"
#include "engine/ImageFile.h"
#include "tests/support/Gtest.h"
#include "tests/support/TempTree.h"

#include <windows.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// An exact string match, so case and separator style must agree with what the walk produces.
bool Contains(const std::vector<std::string>& list, const std::string& path)
{
    return std::find(list.begin(), list.end(), path) != list.end();
}

// Checks through POSIX stat on the Unix form of the path, independent of the code under test. The
// result is true only if stat succeeds and the kind matches the folder flag.
bool ExistsNatively(const std::string& unixPath, bool folder)
{
    struct stat status;
    return stat(unixPath.c_str(), &status) == 0 && (S_ISDIR(status.st_mode) == folder);
}

// A tree whose deepest folder has a path of at least length characters, made of 100-character
// folders; returns the relative path of that folder.
std::string MakeDeepFolder(const TempTree& tree, size_t length)
{
    std::string relative;
    while (tree.Path(relative).size() < length) {
        // Each pass adds a 100-character component whose letter comes from the current length. The
        // first is 'a' (length 0), the second 'w' (100 % 26 = 22) and the third 't' (201 % 26 =
        // 19).
        relative += (relative.empty() ? "" : "\\") + std::string(100, static_cast<char>('a' + relative.size() % 26));
        // An empty result tells the caller that a level could not be made.
        if (!tree.MakeFolder(relative))
            return std::string();
    }
    return relative;
}

TEST(LongPaths, ProbeCreateWalkLoadAndWriteDeepInATree)
{
    TempTree tree;
    const std::string relative = MakeDeepFolder(tree, 1900);
    ASSERT_FALSE(relative.empty());
    const std::string folder = tree.Path(relative);
    ASSERT_GT(folder.size(), 400u);
    // The narrow call must fail here, so the later successes can only come from long-path
    // handling.
    ASSERT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder.c_str())) << "the ANSI call reaches it after all";

    Magick::Image picture(Magick::Geometry(6, 4), Magick::Color("red"));
    Magick::Blob blob;
    picture.write(&blob, "PNG");
    const std::string source = folder + "\\deep-source.png";
    // The encoded PNG bytes become the file's content, so the deep file can be decoded later.
    tree.MakeFile(relative + "\\deep-source.png", std::string(static_cast<const char*>(blob.data()), blob.length()));
    tree.MakeFile("shallow.gif");

    // As ProbePath is used throughout: -1 for a folder, 1 for a file and 0 for nothing, even
    // beyond 260 characters.
    EXPECT_EQ(-1, ProbePath(folder.c_str()));
    EXPECT_EQ(-1, ProbePath((folder + "\\").c_str()));
    EXPECT_EQ(1, ProbePath(source.c_str()));
    EXPECT_EQ(0, ProbePath((folder + "\\missing").c_str()));
    EXPECT_EQ(1, IsFolder(folder.c_str()));
    EXPECT_EQ(0, IsFolder(source.c_str()));

    const std::string created = folder + "\\new\\below";
    EXPECT_EQ(1, CreateFolderTree(created.c_str()));
    EXPECT_TRUE(ExistsNatively(tree.UnixPath(relative) + "/new/below", true));
    // An existing deep folder counts as success.
    EXPECT_EQ(1, CreateFolderTree(folder.c_str())) << "an existing deep folder is no missing one";

    std::vector<std::string> list;
    // With true the walk must descend the whole deep chain to reach the source file.
    CollectImageFilesInto(list, tree.root().c_str(), true);
    EXPECT_TRUE(Contains(list, tree.Path("shallow.gif")));
    EXPECT_TRUE(Contains(list, source));

    Magick::Image loaded;
    ASSERT_TRUE(DecodeImageFile(source.c_str(), loaded));
    EXPECT_EQ(6u, loaded.columns());
    // Marks the image as GIF. Reading the output back checks that the written file really is GIF.
    loaded.magick("GIF");
    const std::string output = created + "\\deep-output.gif";
    ASSERT_TRUE(EncodeImageFile(loaded, output.c_str()));
    EXPECT_TRUE(ExistsNatively(tree.UnixPath(relative) + "/new/below/deep-output.gif", false));
    Magick::Image back;
    ASSERT_TRUE(DecodeImageFile(output.c_str(), back));
    EXPECT_EQ("GIF", back.magick());
    // Logs the lengths reached, for the run's output.
    std::printf("deepest paths: walk %zu, load %zu, write %zu characters\n", source.size(), source.size(),
                output.size());
}

TEST(LongPaths, NamesTheCodePageCannotHoldAreSkipped)
{
    // The expectations depend on which characters this code page holds.
    ASSERT_EQ(1252u, GetACP()) << "the names below are chosen for this code page";
    TempTree tree;
    tree.MakeFile("plain.gif");
    // The name is created from UTF-8 bytes but expected in the list in its one-byte form.
    tree.MakeFile("caf\xc3\xa9.gif");        // é: in the code page, found under its ANSI name
    // No ANSI form exists, so the walk must leave this file out.
    tree.MakeFile("\xd0\xb6\xd0\xb6.gif");    // Cyrillic: no ANSI name
    std::vector<std::string> list;
    CollectImageFilesInto(list, tree.root().c_str(), false);
    // Both lists are sorted because the test does not fix the walk's order.
    std::sort(list.begin(), list.end());
    std::vector<std::string> expected = {tree.Path("caf\xe9.gif"), tree.Path("plain.gif")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, list);
    EXPECT_EQ(1, ProbePath(tree.Path("caf\xe9.gif").c_str()));
}

TEST(LongPaths, SystemPathsTakeThePrefixOnlyWhenLong)
{
    filesystem::WideText wide;
    std::string narrow;
    // A short path gets no prefix.
    ASSERT_TRUE(filesystem::ToSystemPath("Z:\\tmp\\a", wide));
    ASSERT_TRUE(filesystem::ToAnsi(filesystem::Wide(wide), narrow));
    EXPECT_EQ("Z:\\tmp\\a", narrow);

    std::string longPath = "Z:\\tmp\\" + std::string(300, 'x') + "\\..\\y/z";
    ASSERT_TRUE(filesystem::ToSystemPath(longPath.c_str(), wide));
    ASSERT_TRUE(filesystem::ToAnsi(filesystem::Wide(wide), narrow));
    EXPECT_EQ("\\\\?\\Z:\\tmp\\y\\z", narrow) << "made absolute and normalised";

    std::string unc = "\\\\server\\share\\" + std::string(300, 'u');
    ASSERT_TRUE(filesystem::ToSystemPath(unc.c_str(), wide));
    ASSERT_TRUE(filesystem::ToAnsi(filesystem::Wide(wide), narrow));
    EXPECT_EQ("\\\\?\\UNC\\server\\share\\" + std::string(300, 'u'), narrow);

    // Both empty and null input fail.
    EXPECT_FALSE(filesystem::ToSystemPath("", wide));
    EXPECT_FALSE(filesystem::ToSystemPath(nullptr, wide));
}

TEST(LoopGuard, SameFolderOnlyWhenDeviceAndInodeMatch)
{
    using filesystem::FileIdentity;
    // Each entry lists device, inode and whether the identity was read, as the case names below
    // show.
    const std::vector<FileIdentity> open = {{65024, 2, true}, {6, 1, true}, {65024, 777, true}};
    struct {
        const char* name;
        FileIdentity candidate;
        bool loop;
    } cases[] = {
        {"an ancestor itself", {6, 1, true}, true},
        {"another ancestor", {65024, 777, true}, true},
        {"equal inode on another device (a mount root)", {28, 1, true}, false},
        {"equal device, another inode", {65024, 3, true}, false},
        {"identity not read", {6, 1, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.loop, IsFolderOnPath(open, c.candidate));
    }
    // A match needs both sides read, so an unread ancestor never matches.
    EXPECT_FALSE(IsFolderOnPath({{6, 1, false}}, {6, 1, true})) << "an unread ancestor matches nothing";
    EXPECT_FALSE(IsFolderOnPath({}, {6, 1, true}));
}

TEST(LoopGuard, MountRootsWithEqualInodesAreDifferentFolders)
{
    struct stat dev, shm;
    // Runs only where /dev and /dev/shm share an inode on different devices, the case the guard
    // must tell apart.
    if (stat("/dev", &dev) != 0 || stat("/dev/shm", &shm) != 0 || dev.st_dev == shm.st_dev || dev.st_ino != shm.st_ino)
        GTEST_SKIP() << "no mount under /dev whose root shares /dev's inode";
    filesystem::FileIdentity parent = filesystem::IdentityOf("Z:\\dev");
    filesystem::FileIdentity child = filesystem::IdentityOf("Z:\\dev\\shm");
    ASSERT_TRUE(parent.known && child.known);
    EXPECT_EQ(parent.inode, child.inode);
    EXPECT_FALSE(IsFolderOnPath({parent}, child));
    // "\.\" resolves back to /dev itself, so this is a match.
    EXPECT_TRUE(IsFolderOnPath({parent}, filesystem::IdentityOf("Z:\\dev\\.\\")));
}

TEST(LoopGuard, WalkCrossesIntoAnotherMountAndStillEndsALinkLoop)
{
    struct stat tmp, shm;
    // Needs /dev/shm to be a separate, writable device so the walk must cross a mount.
    if (stat("/tmp", &tmp) != 0 || stat("/dev/shm", &shm) != 0 || tmp.st_dev == shm.st_dev ||
        access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no writable second mount at /dev/shm";
    TempTree tree;
    TempTree other("/dev/shm");
    tree.MakeFile("here.gif");
    other.MakeFile("there.gif");
    ASSERT_TRUE(other.MakeFolder("sub"));
    other.MakeFile("sub\\under.png");
    // The tree's "mounted" link leads into the other mount.
    ASSERT_TRUE(symlink(other.UnixPath("").c_str(), tree.UnixPath("mounted").c_str()) == 0);
    // The other mount's sub/back link leads back to the tree's root, closing a loop across
    // devices.
    ASSERT_TRUE(symlink(tree.UnixPath("").c_str(), other.UnixPath("sub/back").c_str()) == 0);

    std::vector<std::string> list;
    CollectImageFilesInto(list, tree.root().c_str(), true);
    std::sort(list.begin(), list.end());
    // Files through "mounted" are listed once, and nothing is listed through "back", whose target
    // is already on the walk's path.
    std::vector<std::string> expected = {tree.Path("here.gif"), tree.Path("mounted\\there.gif"),
                                         tree.Path("mounted\\sub\\under.png")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, list);
}

} // namespace
