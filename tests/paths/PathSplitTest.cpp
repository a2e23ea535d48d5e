/*
 * Table tests for SplitPath, GetPathFolder and ShortenPath. SplitPath splits a path into drive,
 * folder, name and extension and must keep very long folders whole. Given a code page, it must
 * treat the trail bytes of double-byte characters as part of those characters. GetPathFolder
 * copies the drive and folder into a caller buffer and refuses, leaving an empty string, when they
 * do not fit. ShortenPath squeezes a path into a width, and the tests check it never writes past a
 * bounded number of bytes.
 */
#include "base/PathHelpers.h"
#include "tests/support/Gtest.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {

// One row of expected parts. Each part is compared as an exact string, with separators kept in the
// folder.
struct SplitCase {
    const char* path;
    const char* drive;
    const char* folder;
    const char* name;
    const char* ext;
};

TEST(SplitPath, Table)
{
    // Both "/" and "\" separate folders. The extension starts at the last dot, a name that is only
    // ".png" is all extension, and a trailing dot gives "." as the extension. A UNC path has no
    // drive part.
    const SplitCase cases[] = {
        {"C:\\Program Files\\App\\prog.exe", "C:", "\\Program Files\\App\\", "prog", ".exe"},
        {"prog.exe", "", "", "prog", ".exe"},
        {"C:prog.exe", "C:", "", "prog", ".exe"},
        {"C:", "C:", "", "", ""},
        {"C:\\", "C:", "\\", "", ""},
        {"a/b\\c.d/e", "", "a/b\\c.d/", "e", ""},
        {"x.tar.GIF", "", "", "x.tar", ".GIF"},
        {".png", "", "", "", ".png"},
        {"a.JPG.", "", "", "a.JPG", "."},
        {"\\\\server\\share\\f", "", "\\\\server\\share\\", "f", ""},
        {"", "", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        PathParts parts = SplitPath(c.path);
        EXPECT_EQ(c.drive, parts.drive) << c.path;
        EXPECT_EQ(c.folder, parts.folder) << c.path;
        EXPECT_EQ(c.name, parts.name) << c.path;
        EXPECT_EQ(c.ext, parts.ext) << c.path;
    }
    // A null path must yield empty parts, not a crash.
    EXPECT_TRUE(SplitPath(nullptr).name.empty());
}

TEST(SplitPath, LongFolderIsKeptWhole)
{
    std::string folder = "\\";
    // Adds the 7-character "folder\" after the leading "\" until the length reaches 1500: 1 + 7 ×
    // 215 = 1506 characters.
    while (folder.size() < 1500)
        folder += "folder\\";
    std::string path = "D:" + folder + "name.jpg";
    PathParts parts = SplitPath(path.c_str());
    EXPECT_EQ(folder, parts.folder);
    EXPECT_EQ("name", parts.name);
}

TEST(SplitPath, DoubleByteTrailBytesAreNotSeparators)
{
    // Without code page 932 the trail bytes could not be told apart, so the test is skipped rather
    // than failed.
    if (!IsValidCodePage(932))
        GTEST_SKIP() << "code page 932 not available";
    // 0x95 0x5C is one Shift-JIS character whose second byte equals "\"; 0x81 0x2E ends in ".".
    PathParts parts = SplitPath("C:\\dir\\\x95\x5C\x81\x2E" "b.jpg", 932);
    EXPECT_EQ("\\dir\\", parts.folder);
    EXPECT_EQ("\x95\x5C\x81\x2E" "b", parts.name);
    EXPECT_EQ(".jpg", parts.ext);
}

TEST(GetPathFolder, Table)
{
    const char* cases[][2] = {
        {"C:\\Program Files\\App\\prog.exe", "C:\\Program Files\\App\\"},
        {"prog.exe", ""},
        {"C:prog.exe", "C:"},
        {"Z:\\tmp\\", "Z:\\tmp\\"},
    };
    for (const auto& c : cases) {
        // Pre-filled with "garbage" so the check proves the whole output was overwritten.
        char out[kPathCapacity] = "garbage";
        EXPECT_TRUE(GetPathFolder(c[0], out));
        EXPECT_STREQ(c[1], out) << c[0];
    }
}

TEST(GetPathFolder, RefusesWhatDoesNotFit)
{
    char out[8] = "garbage";
    // "C:\abcdef\" needs 10 characters plus the terminator, which is more than 8 bytes, so the
    // call is refused and the buffer is emptied. "C:\abc\" needs exactly 7 + 1 = 8 bytes and fits.
    EXPECT_FALSE(GetPathFolder("C:\\abcdef\\x.gif", out, sizeof(out)));
    EXPECT_STREQ("", out);
    EXPECT_TRUE(GetPathFolder("C:\\abc\\x.gif", out, sizeof(out)));
    EXPECT_STREQ("C:\\abc\\", out);
}

TEST(ShortenPath, Table)
{
    // With a width of 40, "C:\" plus 37 n's is exactly 40 characters and becomes "C:..\" plus the
    // n's, while 36 n's (39 characters) pass unchanged. A last component of 45 characters cannot
    // fit at all, so only "C:\.." is left.
    const std::string cases[][2] = {
        {"D:\\out\\photo.gif", "D:\\out\\photo.gif"},
        {"C:\\Pictures\\Holiday 2002\\Beach\\sunset_over_the_bay.jpg", "C:\\..\\Beach\\sunset_over_the_bay.jpg"},
        {"E:\\work\\images\\converted\\gif\\web_photo_3_s.gif", "E:\\..\\images\\converted\\gif\\web_photo_3_s.gif"},
        {"\\\\server\\share\\pictures\\2002\\summer\\beach.jpg", "..\\share\\pictures\\2002\\summer\\beach.jpg"},
        // the last component alone is too long
        {"C:\\dir\\" + std::string(45, 'c'), "C:\\.."},
        // exactly the maximum: the scan runs to the start, so the prefix loses its separator
        {"C:\\" + std::string(37, 'n'), "C:..\\" + std::string(37, 'n')},
        {"C:\\dir\\" + std::string(33, 'f'), "C:..\\dir\\" + std::string(33, 'f')},
        {"C:\\" + std::string(36, 'n'), "C:\\" + std::string(36, 'n')},
        {"C:" + std::string(50, 'x'), "C:.."},
        {std::string(50, 'x'), ".."},
    };
    for (const auto& c : cases) {
        // 50 bytes all marked '#'. The results must stay within 45 characters plus the terminator,
        // so byte 46 must still hold the mark.
        char dst[40 + 6 + 4];
        std::memset(dst, '#', sizeof(dst));
        ShortenPath(c[0].c_str(), dst, 40);
        EXPECT_EQ(c[1], dst) << c[0];
        EXPECT_LE(std::strlen(dst), 45u);
        EXPECT_EQ('#', dst[46]);
    }
}

} // namespace
