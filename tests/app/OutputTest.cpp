// Output naming, the output path and the GIF output step, read back from the written files.
#include "tests/app/ChainFixture.h"

#include "engine/FileIO.h"
#include "engine/GifOptions.h"
#include "engine/ImageFile.h"
#include "engine/MagickColor.h"
#include "engine/OutputNaming.h"

namespace chaintest {
namespace {

// One naming case: the source path, the prefix and suffix box texts, the position selected in the
// pattern box, the batch index, and the name BuildOutputName leaves in the buffer.
struct NameCase {
    const char* source;
    const char* prefix;
    const char* suffix;
    int pattern;
    int index;
    const char* expected;
};

// Pattern 0 gives prefix name suffix, 1 adds _index after the name, 2 puts index_ before it, and
// -1 drops the name ("web__s"). Only the last dot is cut ("a.b.c"), a name without a dot is kept
// whole, and ".png" leaves nothing. "D:" and "/" also end the folder part, and "%s%d" is copied
// literally.
const NameCase kNameCases[] = {
    {"C:\\pics\\photo.jpeg", "web_", "_s", 0, 3, "web_photo_s"},
    {"C:\\pics\\photo.jpeg", "web_", "_s", 1, 3, "web_photo_3_s"},
    {"C:\\pics\\photo.jpeg", "web_", "_s", 2, 3, "web_3_photo_s"},
    {"C:\\pics\\photo.jpeg", "web_", "_s", -1, 3, "web__s"},
    {"C:\\pics\\photo.jpeg", "", "", 0, 1, "photo"},
    {"C:\\pics\\a.b.c.png", "", "", 0, 1, "a.b.c"},
    {"C:\\pics\\noext", "", "", 0, 1, "noext"},
    {"C:\\pics\\.png", "", "", 0, 1, ""},
    {"C:\\pics\\x.png", "", "", 2, 12, "12_x"},
    {"D:photo.png", "", "", 1, 7, "photo_7"},
    {"pics/sub/photo.png", "%s%d", "", 0, 1, "%s%dphoto"},
};

using Naming = ChainTest;

TEST_F(Naming, BuildOutputNameFollowsThePattern)
{
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(std::string(c.source) + " pattern " + std::to_string(c.pattern));
        SetText(IDC_PREFIX, c.prefix);
        SetText(IDC_SUFFIX, c.suffix);
        Select(IDC_NAME_PATTERN, c.pattern);
        char path[kPathCapacity];
        CopyBounded(path, sizeof(path), c.source);
        EXPECT_TRUE(dlg.BuildOutputName(path, c.index));
        EXPECT_STREQ(c.expected, path);
    }
}

// kPathCapacity - 6 prefix characters plus "photo" fill the buffer to capacity - 1 exactly. One
// character more fails and leaves an empty string, as does a prefix and suffix each of capacity -
// 1.
TEST_F(Naming, NamesNearTheCapacityFitOrFailCleanly)
{
    Select(IDC_NAME_PATTERN, 0);
    const std::string fits(kPathCapacity - 1 - 5, 'p'); // + "photo" = 2079 characters
    SetText(IDC_PREFIX, fits.c_str());
    char path[kPathCapacity] = "C:\\pics\\photo.jpeg";
    ASSERT_TRUE(dlg.BuildOutputName(path, 1));
    EXPECT_EQ(kPathCapacity - 1, strlen(path));

    SetText(IDC_PREFIX, (fits + "p").c_str());
    CopyBounded(path, sizeof(path), "C:\\pics\\photo.jpeg");
    EXPECT_FALSE(dlg.BuildOutputName(path, 1));
    EXPECT_STREQ("", path);

    const std::string longest(kPathCapacity - 1, 's');
    SetText(IDC_PREFIX, longest.c_str());
    SetText(IDC_SUFFIX, longest.c_str());
    CopyBounded(path, sizeof(path), "C:\\pics\\photo.jpeg");
    EXPECT_FALSE(dlg.BuildOutputName(path, 1));
    EXPECT_STREQ("", path);
}

// Folder, a backslash, name and ".gif" are joined as they stand, so "D:\" gives a doubled
// backslash. capacity - 7 folder characters plus "\a.gif" fit exactly; "ab" is one too many, so
// the call fails and empties out.
TEST(OutputPath, JoinsFolderNameAndExtension)
{
    char out[kPathCapacity];
    ASSERT_TRUE(FormatOutputPath(out, sizeof(out), "D:\\out", "web_photo_s"));
    EXPECT_STREQ("D:\\out\\web_photo_s.gif", out);
    ASSERT_TRUE(FormatOutputPath(out, sizeof(out), "D:\\", "a"));
    EXPECT_STREQ("D:\\\\a.gif", out);

    const std::string folder(kPathCapacity - 1 - 6, 'f'); // + "\a.gif" = 2079 characters
    EXPECT_TRUE(FormatOutputPath(out, sizeof(out), folder.c_str(), "a"));
    EXPECT_FALSE(FormatOutputPath(out, sizeof(out), folder.c_str(), "ab"));
    EXPECT_STREQ("", out);
}

// Each 8-bit channel times 257 is the 16-bit quantum (255 x 257 = 65535), and the round trip is
// exact for every value from 0 to 255.
TEST(MagickColor, EightBitChannelsCrossExactly)
{
    Magick::Color c = ToMagickColor(RGB(100, 150, 255));
    EXPECT_EQ(100 * 257, c.redQuantum());
    EXPECT_EQ(150 * 257, c.greenQuantum());
    EXPECT_EQ(255 * 257, c.blueQuantum());
    EXPECT_EQ(0, c.alphaQuantum()) << "opaque";
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(RGB(v, 255 - v, v / 2), FromMagickColor(ToMagickColor(RGB(v, 255 - v, v / 2))));
}

// left and top stay -1 and ok stays false until an image descriptor is read.
struct GifLayout {
    bool ok = false;
    int screenWidth = 0, screenHeight = 0, left = -1, top = -1, width = 0, height = 0;
    bool interlaced = false;
};

// The logical screen and the first image descriptor of a GIF file.
GifLayout ReadGifLayout(const std::string& b)
{
    GifLayout g;
    auto u8 = [&](size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0; };
    auto u16 = [&](size_t i) { return u8(i) | (u8(i + 1) << 8); };
    if (b.size() < 13 || b.compare(0, 3, "GIF") != 0)
        return g;
    g.screenWidth = u16(6);
    g.screenHeight = u16(8);
    size_t pos = 13;
    if (u8(10) & 0x80)
        pos += 3u << ((u8(10) & 7) + 1);
    while (pos < b.size()) {
        if (u8(pos) == 0x21) {
            pos += 2;
            while (pos < b.size() && u8(pos))
                pos += u8(pos) + 1;
            ++pos;
        } else if (u8(pos) == 0x2C) {
            g.left = u16(pos + 1);
            g.top = u16(pos + 3);
            g.width = u16(pos + 5);
            g.height = u16(pos + 7);
            g.interlaced = (u8(pos + 9) & 0x40) != 0;
            g.ok = true;
            break;
        } else {
            break;
        }
    }
    return g;
}

// SetUp puts all four GIF globals at known values: no transparency, grey 100,100,100 as the
// transparent colour, no interlace and no colour reduction.
class GifOutput : public ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        g_gifNoTransparency = 1;
        g_gifTransparentColor = RGB(100, 100, 100);
        g_gifInterlace = 0;
        g_gifReduceColors = 0;
    }
    void TearDown() override
    {
        g_gifNoTransparency = 1;
        g_gifInterlace = 0;
        ChainTest::TearDown();
    }
    // Decodes with the program's own reader; a failure is recorded, and an empty image is
    // returned.
    Magick::Image ReadBack(const std::string& path)
    {
        Magick::Image image;
        EXPECT_TRUE(DecodeImageFile(path.c_str(), image)) << path;
        return image;
    }
};

// Left half exactly the transparent colour, right half one step off in blue.
Magick::Image HalfAndHalf(size_t width, size_t height)
{
    Magick::Image image = PlainImage(width, height, RGB(100, 100, 100));
    Magick::Image right = PlainImage(width / 2, height, RGB(100, 100, 101));
    image.composite(right, static_cast<ssize_t>(width / 2), 0, Magick::CopyCompositeOp);
    return image;
}

// At 45 wide the halves meet near x = 22, so x = 3 is exactly the transparent colour and becomes
// alpha 0, while x = 40 stays opaque with its colour unchanged.
TEST_F(GifOutput, TransparencyMatchesAtEightBits)
{
    g_gifNoTransparency = 0;
    SetResize(true, 45, false, 0); // 30 x 20 scaled to 45 x 30
    SetTrackbar(IDC_SATURATION, 100);
    ASSERT_EQ(1, LoadImage(HalfAndHalf(30, 20)));
    std::string out = scratch.Path("half.gif");
    ASSERT_EQ(1, dlg.WriteGifOutput(out.c_str()));
    Magick::Image back = ReadBack(out);
    ASSERT_EQ(45u, back.columns());
    EXPECT_EQ(0, AlphaAt(back, 3, 3));
    EXPECT_EQ(255, AlphaAt(back, 40, 3));
    EXPECT_EQ(RGB(100, 100, 101), PixelAt(back, 40, 3));

    // A 16-bit source a few steps off 100,100,100 is that colour at 8 bits.
    Magick::Image deep(Magick::Geometry(8, 8), Magick::Color(25701, 25699, 25702));
    deep.depth(16);
    std::string deepPath = scratch.Path("deep.png");
    WriteImage(deep, "PNG", deepPath);
    Check(IDC_RESIZE, false);
    ASSERT_EQ(1, dlg.LoadSourceImage(deepPath.c_str()));
    ASSERT_EQ(1, dlg.WriteGifOutput(out.c_str()));
    EXPECT_EQ(0, AlphaAt(ReadBack(out), 4, 4));
}

// With the default of no transparency, even a pixel exactly of the transparent colour stays
// opaque.
TEST_F(GifOutput, WithoutTransparencyEveryPixelStaysOpaque)
{
    ASSERT_EQ(1, LoadImage(HalfAndHalf(30, 20)));
    std::string out = scratch.Path("opaque.gif");
    ASSERT_EQ(1, dlg.WriteGifOutput(out.c_str()));
    EXPECT_EQ(255, AlphaAt(ReadBack(out), 3, 3));
}

TEST_F(GifOutput, InterlaceFlagFollowsTheOption)
{
    ASSERT_EQ(1, LoadImage(QuadrantImage(40, 30)));
    for (BOOL interlace : {0, 1}) {
        g_gifInterlace = interlace;
        std::string out = scratch.Path(interlace ? "on.gif" : "off.gif");
        ASSERT_EQ(1, dlg.WriteGifOutput(out.c_str()));
        GifLayout g = ReadGifLayout(ReadBytes(out));
        ASSERT_TRUE(g.ok);
        EXPECT_EQ(interlace != 0, g.interlaced);
    }
    // Reducing colours must keep the quadrant colours exact.
    g_gifReduceColors = 1;
    std::string reduced = scratch.Path("reduced.gif");
    ASSERT_EQ(1, dlg.WriteGifOutput(reduced.c_str()));
    EXPECT_EQ(kTopLeft, PixelAt(ReadBack(reduced), 2, 2));
}

// A 1000 x 500 source fit-cropped to 200 x 200 must have a 200 x 200 logical screen with the image
// at 0, 0, leaving no offset from the crop.
TEST_F(GifOutput, CroppedImageHasItsOwnSizeAsLogicalScreen)
{
    SetResize(true, 200, true, 200, IDC_FIT_CROP);
    Select(IDC_CROP_ANCHOR, 1);
    ASSERT_EQ(1, LoadImage(QuadrantImage(1000, 500)));
    std::string out = scratch.Path("crop.gif");
    ASSERT_EQ(1, dlg.WriteGifOutput(out.c_str()));
    GifLayout g = ReadGifLayout(ReadBytes(out));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(200, g.screenWidth);
    EXPECT_EQ(200, g.screenHeight);
    EXPECT_EQ(0, g.left);
    EXPECT_EQ(0, g.top);
    EXPECT_EQ(200, g.width);
}

// Counts entries other than "." and ".."; a folder that cannot be listed counts 0.
int CountEntries(const std::string& folder)
{
    int count = 0;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (strcmp(data.cFileName, ".") && strcmp(data.cFileName, ".."))
            ++count;
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return count;
}

// The target name holds characters that ImageMagick can read in a file name as frame selection or
// format escapes ([1], %d); the read-back proves the file landed at that exact path. Each failure,
// whether no image, a folder in the way, or a missing parent folder, returns 0 and leaves the old
// target as it was.
TEST_F(GifOutput, WriteReplacesOnlyWhenComplete)
{
    std::string out = scratch.Path("target~[1]%d.gif");
    WriteBytes(out, "old content");
    EXPECT_EQ(0, dlg.WriteGifOutput(out.c_str())) << "no final image";
    EXPECT_EQ("old content", ReadBytes(out));

    ASSERT_EQ(1, LoadImage(QuadrantImage(20, 10)));
    ASSERT_EQ(1, dlg.WriteGifOutput(out.c_str()));
    EXPECT_EQ(20u, ReadBack(out).columns());

    std::string folderTarget = scratch.Path("taken.gif");
    ASSERT_TRUE(CreateDirectoryA(folderTarget.c_str(), nullptr));
    EXPECT_EQ(0, dlg.WriteGifOutput(folderTarget.c_str()));
    EXPECT_TRUE(GetFileAttributesA(folderTarget.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(0, dlg.WriteGifOutput(scratch.Path("no such folder\\x.gif").c_str()));
    EXPECT_EQ(3, CountEntries(scratch.root())) << "source, target and folder; no temporary file is left";
}

// A too-long target path is refused, and the folder still holds only keep.bin.
TEST(FileReplacing, KeepsTheOldFileWhenTheWriteCannotStart)
{
    TempTree scratch;
    std::string path = scratch.Path("keep.bin");
    ASSERT_TRUE(WriteFileReplacing(path.c_str(), "first", 5));
    ASSERT_TRUE(WriteFileReplacing(path.c_str(), "second", 6));
    EXPECT_EQ("second", ReadBytes(path));
    // A target path that does not fit a path buffer is refused before anything is touched.
    const std::string tooLong = scratch.root() + "\\" + std::string(kPathCapacity, 'x');
    EXPECT_FALSE(WriteFileReplacing(tooLong.c_str(), "x", 1));
    EXPECT_EQ(1, CountEntries(scratch.root()));
}

} // namespace
} // namespace chaintest
