// Output base names from naming options and output paths, as text alone.
#include "tests/support/Gtest.h"

#include "base/TextBuffer.h"
#include "engine/OutputNaming.h"

#include <cstring>

namespace {

// Only prefix, pattern and suffix are set; every other naming field keeps its default.
NamingOptions Naming(const char* prefix, int pattern, const char* suffix)
{
    NamingOptions naming;
    naming.prefix = prefix;
    naming.pattern = pattern;
    naming.suffix = suffix;
    return naming;
}

TEST(OutputNaming, BaseNameFollowsThePattern)
{
    const struct {
        const char* source;
        const char* prefix;
        const char* suffix;
        int pattern;
        int index;
        const char* expected;
    } cases[] = {
        {"C:\\pics\\photo.jpeg", "web_", "_s", 0, 3, "web_photo_s"},
        {"C:\\pics\\photo.jpeg", "web_", "_s", 1, 3, "web_photo_3_s"},
        {"C:\\pics\\photo.jpeg", "web_", "_s", 2, 3, "web_3_photo_s"},
        {"C:\\pics\\photo.jpeg", "web_", "_s", -1, 3, "web__s"},
        {"C:\\pics\\photo.jpeg", "web_", "_s", 3, 3, "web__s"},
        {"C:\\pics\\photo.jpeg", "", "", 0, 1, "photo"},
        {"C:\\pics\\a.b.c.png", "", "", 0, 1, "a.b.c"},
        {"C:\\pics\\noext", "", "", 0, 1, "noext"},
        {"C:\\pics\\.png", "", "", 0, 1, ""},
        {"C:\\pics\\x.png", "", "", 2, 12, "12_x"},
        {"D:photo.png", "", "", 1, 7, "photo_7"},
        {"pics/sub/photo.png", "%s%d", "", 0, 1, "%s%dphoto"},
    };
    // Pattern 0 gives prefix + stem + suffix, 1 adds _index after the stem and 2 puts index_
    // before it. Any other pattern drops the stem. The stem runs to the last dot, and a backslash,
    // slash or drive colon ends the folder part. A prefix such as %s%d is copied as text.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " pattern " + std::to_string(c.pattern));
        // Filled with junk first, so a pass must write the whole result rather than leave old
        // text.
        char out[kPathCapacity] = "junk";
        EXPECT_TRUE(BuildOutputBaseName(out, sizeof(out), c.source, c.index, Naming(c.prefix, c.pattern, c.suffix)));
        EXPECT_STREQ(c.expected, out);
        // In place, as the main dialog rewrites its current file.
        char path[kPathCapacity];
        CopyBounded(path, sizeof(path), c.source);
        // Source and output share one buffer here, so the name must be built without reading
        // source text it has already overwritten.
        EXPECT_TRUE(BuildOutputBaseName(path, sizeof(path), path, c.index, Naming(c.prefix, c.pattern, c.suffix)));
        EXPECT_STREQ(c.expected, path);
    }
}

TEST(OutputNaming, NamesNearTheCapacityFitOrFailCleanly)
{
    // One more p overflows by a single character, and that failure must leave an empty string
    // rather than a cut name.
    const std::string fits(kPathCapacity - 1 - 5, 'p'); // + "photo" = 2079 characters
    char out[kPathCapacity];
    ASSERT_TRUE(BuildOutputBaseName(out, sizeof(out), "C:\\pics\\photo.jpeg", 1, Naming(fits.c_str(), 0, "")));
    EXPECT_EQ(kPathCapacity - 1, strlen(out));
    EXPECT_FALSE(BuildOutputBaseName(out, sizeof(out), "C:\\pics\\photo.jpeg", 1, Naming((fits + "p").c_str(), 0, "")));
    EXPECT_STREQ("", out);
    const std::string longest(kPathCapacity - 1, 's');
    EXPECT_FALSE(BuildOutputBaseName(out, sizeof(out), "C:\\pics\\photo.jpeg", 1,
                                     Naming(longest.c_str(), 1, longest.c_str())));
    EXPECT_STREQ("", out);
    // A smaller buffer than the name: refused, not cut.
    char tight[6];
    // photo_1 needs 7 characters plus the terminator, more than the 6 bytes available.
    EXPECT_FALSE(BuildOutputBaseName(tight, sizeof(tight), "C:\\pics\\photo.jpeg", 1, Naming("", 1, "")));
    EXPECT_STREQ("", tight);
}

TEST(OutputNaming, OutputPathJoinsFolderNameAndExtension)
{
    char out[kPathCapacity];
    ASSERT_TRUE(FormatOutputPath(out, sizeof(out), "D:\\out", "web_photo_s"));
    EXPECT_STREQ("D:\\out\\web_photo_s.gif", out);
    ASSERT_TRUE(FormatOutputPath(out, sizeof(out), "D:\\", "a"));
    // A folder that already ends in a backslash still gets another, so "D:\" gives D:\\a.gif.
    EXPECT_STREQ("D:\\\\a.gif", out);
    const std::string folder(kPathCapacity - 1 - 6, 'f'); // + "\a.gif" = 2079 characters
    EXPECT_TRUE(FormatOutputPath(out, sizeof(out), folder.c_str(), "a"));
    // With ab the path reaches 2080 characters, one past what fits, so it is refused and out is
    // left empty.
    EXPECT_FALSE(FormatOutputPath(out, sizeof(out), folder.c_str(), "ab"));
    EXPECT_STREQ("", out);
}

} // namespace
