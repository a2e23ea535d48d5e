// File names outside ASCII: the program's code page is UTF-8, so every name reaches the ANSI calls
// as itself; conversions refuse what a code page cannot hold instead of naming another file.
#include "base/CodePage.h"
#include "base/PathHelpers.h"
#include "engine/FileIO.h"
#include "engine/FolderWalk.h"
#include "tests/support/Gtest.h"
#include "tests/support/TempTree.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// UTF-8 bytes of a few names: ā, é, Ω, Cyrillic zhe, U+1F600 and U+10400 (four bytes each).
const std::string kMacron = "\xc4\x81", kAcute = "\xc3\xa9", kOmega = "\xce\xa9", kZhe = "\xd0\xb6",
                  kGrin = "\xf0\x9f\x98\x80", kDeseret = "\xf0\x90\x90\x80";

} // namespace

TEST(FileNames, TheProgramRunsWithTheUtf8CodePage)
{
    EXPECT_EQ(65001u, GetACP()); // from the manifest every program of the build carries
}

TEST(FileNames, NamesOutsideAsciiAreListedAndOpenedAsThemselves)
{
    TempTree tree;
    const std::vector<std::string> names = {"a.jpg",           kMacron + ".jpg", "caf" + kAcute + ".jpg",
                                            kZhe + kZhe + ".jpg", kGrin + ".jpg",   kDeseret + "x.jpg"};
    for (const std::string& name : names)
        tree.MakeFile(name, name); // each file holds its own name
    std::vector<std::string> listed;
    CollectImageFilesInto(listed, tree.root().c_str(), false);
    std::vector<std::string> expected;
    for (const std::string& name : names)
        expected.push_back(tree.Path(name));
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, listed);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(1, ProbePath(tree.Path(name).c_str()));
        std::string content;
        ASSERT_TRUE(ReadWholeFile(tree.Path(name).c_str(), content));
        EXPECT_EQ(name, content);
        EXPECT_EQ(".jpg", SplitPath(tree.Path(name).c_str()).ext);
    }
}

TEST(FileNames, ConversionsRefuseWhatTheCodePageCannotHold)
{
    const struct {
        const char* name;
        UINT codePage;
        std::u16string wide;
        bool ok;
        std::string bytes;
    } cases[] = {
        {"UTF-8, two bytes", CP_UTF8, u"\u0101.jpg", true, kMacron + ".jpg"},
        {"UTF-8, a surrogate pair", CP_UTF8, u"\U0001F600", true, kGrin},
        {"UTF-8, a lone surrogate", CP_UTF8, std::u16string(1, char16_t(0xD800)) + u".jpg", false, ""},
        {"the program's code page", CP_ACP, u"\u03a9mega", true, kOmega + "mega"},
        {"1252 holds e acute", 1252, u"caf\u00e9", true, "caf\xe9"},
        {"1252 has no a macron (no look-alike a)", 1252, u"\u0101.jpg", false, ""},
        {"1252 has no omega", 1252, u"\u03a9mega", false, ""},
        {"1252, nothing but ASCII", 1252, u"plain.gif", true, "plain.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "unchanged";
        EXPECT_EQ(c.ok, codepage::FromWide(reinterpret_cast<const WCHAR*>(c.wide.c_str()), out, c.codePage));
        EXPECT_EQ(c.bytes, out);
        if (c.ok) {
            std::u16string back;
            EXPECT_TRUE(codepage::ToWide(out.c_str(), back, c.codePage));
            EXPECT_EQ(c.wide, back);
        }
    }
    // Bytes that are no UTF-8 text: a cut sequence and an encoded surrogate.
    for (const char* broken : {"a\xc4", "\xed\xa0\x80"}) {
        std::u16string wide = u"unchanged";
        EXPECT_FALSE(codepage::ToWide(broken, wide, CP_UTF8));
        EXPECT_TRUE(wide.empty());
    }
}

TEST(FileNames, CutsNeverSplitACharacter)
{
    const std::string mixed = "a" + kMacron + "b" + kGrin; // a, 2 bytes, b, 4 bytes
    const struct {
        UINT codePage;
        std::string text;
        size_t limit, kept;
    } cases[] = {
        {CP_UTF8, mixed, 1, 1}, {CP_UTF8, mixed, 2, 1}, {CP_UTF8, mixed, 3, 3}, {CP_UTF8, mixed, 4, 4},
        {CP_UTF8, mixed, 7, 4}, {CP_UTF8, mixed, 8, 8}, {CP_UTF8, mixed, 20, 8}, {CP_UTF8, kGrin, 3, 0},
        {932, "a\x95\x5c" "b", 2, 1}, {932, "a\x95\x5c" "b", 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.limit));
        EXPECT_EQ(c.kept, codepage::WholeCharacters(c.text.data(), c.text.size(), c.limit, c.codePage));
    }
    // A file name over the runtime library's 255 bytes keeps whole characters.
    std::string name;
    for (int i = 0; i < 100; ++i)
        name += kGrin; // 400 bytes
    const PathParts parts = SplitPath(("C:\\f\\" + name + ".png").c_str());
    EXPECT_EQ(252u, parts.name.size());
    EXPECT_EQ(".png", parts.ext);
}
