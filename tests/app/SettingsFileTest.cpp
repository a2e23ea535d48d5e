// The settings file's values through the profile functions: key order, quoting, the GIF section,
// files that hold no settings, and the two number readers.
#include "tests/support/Gtest.h"

#include "app/SettingsFile.h"
#include "tests/support/IniText.h"
#include "tests/support/TempTree.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using testutil::IniEntry;
using testutil::ReadIniFile;
using testutil::WriteFileBytes;

// Sample gives each field a value that differs from its neighbours, so a swapped key shows up.
// Colours 1, 2 and 3 and doCrop 3 serve this purpose. The prefix " web " has blanks at both ends
// to test that quoting keeps them.
SettingsValues Sample()
{
    SettingsValues v;
    v.enableResize = 1;
    v.enableWidth = 1;
    v.width = 640;
    v.enableHeight = 0;
    v.height = 480;
    v.doNothing = 0;
    v.doCrop = 3;
    v.doStretch = 0;
    v.enableBorder = 1;
    v.borderWidth = 12;
    v.colorR = 1;
    v.colorG = 2;
    v.colorB = 3;
    v.border3d = 1;
    v.hue = 0;
    v.saturation = 137;
    v.lightness = 200;
    v.rotate = 3;
    v.prefix = " web ";
    v.name = 2;
    v.suffix = "_s";
    v.folder = "C:\\out put";
    v.exploreFiles = 1;
    return v;
}

// ExpectSameValues compares every int field through a pointer to member, naming the field on
// failure, and then the three texts.
void ExpectSameValues(const SettingsValues& a, const SettingsValues& b)
{
    const struct {
        const char* name;
        // This is a pointer to an int member of SettingsValues, applied to each object with .*
        // below.
        int SettingsValues::*member;
    } numbers[] = {
        {"enableResize", &SettingsValues::enableResize}, {"enableWidth", &SettingsValues::enableWidth},
        {"width", &SettingsValues::width}, {"enableHeight", &SettingsValues::enableHeight},
        {"height", &SettingsValues::height}, {"doNothing", &SettingsValues::doNothing},
        {"doCrop", &SettingsValues::doCrop}, {"doStretch", &SettingsValues::doStretch},
        {"enableBorder", &SettingsValues::enableBorder}, {"borderWidth", &SettingsValues::borderWidth},
        {"colorR", &SettingsValues::colorR}, {"colorG", &SettingsValues::colorG},
        {"colorB", &SettingsValues::colorB}, {"border3d", &SettingsValues::border3d},
        {"hue", &SettingsValues::hue}, {"saturation", &SettingsValues::saturation},
        {"lightness", &SettingsValues::lightness}, {"rotate", &SettingsValues::rotate},
        {"name", &SettingsValues::name}, {"exploreFiles", &SettingsValues::exploreFiles},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(a.*n.member, b.*n.member) << n.name;
    EXPECT_EQ(a.prefix, b.prefix);
    EXPECT_EQ(a.suffix, b.suffix);
    EXPECT_EQ(a.folder, b.folder);
}

// Each test gets its own temporary tree. File names a path inside it, which may or may not exist
// yet.
class SettingsFile : public testing::Test {
protected:
    std::string File(const char* name = "settings.oxs") { return tree.Path(name); }
    TempTree tree;
};

TEST_F(SettingsFile, WrittenFromNothingHoldsTheFiveSectionsInKeyOrder)
{
    std::string path = File();
    // The file does not exist yet, so the order checked below is the order WriteMainSettings
    // writes its keys.
    WriteMainSettings(path.c_str(), Sample());
    // Numbers are written bare and texts in double quotes, 23 entries in all across Resize,
    // Border, Image, Rotate and File Names.
    const std::vector<IniEntry> expected = {
        {"Resize", "EnableResize", "1"}, {"Resize", "EnableWidth", "1"}, {"Resize", "Width", "640"},
        {"Resize", "EnableHeight", "0"}, {"Resize", "Height", "480"}, {"Resize", "DoNothing", "0"},
        {"Resize", "DoCrop", "3"}, {"Resize", "DoStretch", "0"},
        {"Border", "EnableBorder", "1"}, {"Border", "Width", "12"}, {"Border", "ColorR", "1"},
        {"Border", "ColorG", "2"}, {"Border", "ColorB", "3"}, {"Border", "3d", "1"},
        {"Image", "Hue", "0"}, {"Image", "Saturation", "137"}, {"Image", "Lightness", "200"},
        {"Rotate", "Rotate", "3"},
        {"File Names", "Prefix", "\" web \""}, {"File Names", "Name", "2"}, {"File Names", "Suffix", "\"_s\""},
        {"File Names", "Folder", "\"C:\\out put\""}, {"File Names", "ExploreFiles", "1"},
    };
    std::vector<IniEntry> written = ReadIniFile(path);
    ASSERT_EQ(expected.size(), written.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].section + "/" + expected[i].key);
        EXPECT_EQ(expected[i], written[i]) << written[i].section << "/" << written[i].key << "=" << written[i].value;
    }
}

TEST_F(SettingsFile, RoundTripKeepsEveryValueAndTheBlanksAroundTexts)
{
    // The second sample is a default-constructed SettingsValues, so default values must round-trip
    // too.
    const SettingsValues samples[] = {Sample(), SettingsValues{}};
    for (const SettingsValues& sample : samples) {
        SCOPED_TRACE(sample.prefix);
        std::string path = File();
        WriteMainSettings(path.c_str(), sample);
        SettingsValues read;
        // The prefix is preset to a text that neither sample holds, so a read that skipped the
        // prefix would fail the comparison.
        read.prefix = "unchanged";
        ASSERT_TRUE(ReadMainSettings(path.c_str(), read));
        ExpectSameValues(sample, read);
    }
    // Negative numbers, quotes inside a text and a text of the whole buffer come back as written.
    SettingsValues odd = Sample();
    odd.width = -1;
    // INT_MIN checks that the most negative int survives being written and parsed back.
    odd.borderWidth = INT_MIN;
    odd.prefix = "\"quoted\"";
    odd.suffix = "'single'";
    odd.folder = std::string(2079, 'f');
    std::string path = File("odd.oxs");
    WriteMainSettings(path.c_str(), odd);
    SettingsValues read;
    ASSERT_TRUE(ReadMainSettings(path.c_str(), read));
    ExpectSameValues(odd, read);
}

// Texts outside ASCII are written as their UTF-8 bytes (the program's code page) and read back
// unchanged, in a settings file whose own name is outside ASCII too; a text of the whole buffer
// made of two-byte characters comes back whole.
TEST_F(SettingsFile, TextsOutsideAsciiRoundTripAsTheirBytes)
{
    // The test only holds when the process code page is UTF-8 (65001), since the texts below are
    // UTF-8 bytes passed through the narrow functions.
    ASSERT_EQ(65001u, GetACP());
    const std::string macron = "\xc4\x81", omega = "\xce\xa9", grin = "\xf0\x9f\x98\x80"; // ā Ω U+1F600
    SettingsValues values = Sample();
    values.prefix = macron + "_";
    values.suffix = "_" + omega + grin;
    values.folder = "Z:\\tmp\\" + omega + "mega\\" + macron;
    // The settings file's own name starts with a two-byte character.
    const std::string path = File((macron + ".oxs").c_str());
    WriteMainSettings(path.c_str(), values);
    const std::string bytes = testutil::ReadFileBytes(path);
    // Each text must appear in the file byte for byte between quotes.
    for (const std::string& text : {values.prefix, values.suffix, values.folder})
        EXPECT_NE(std::string::npos, bytes.find("\"" + text + "\"")) << text;
    // A character lost in a code page conversion is usually written as '?'. None of the texts
    // holds one, so no '?' may appear in the file.
    EXPECT_EQ(std::string::npos, bytes.find('?'));
    SettingsValues read;
    ASSERT_TRUE(ReadMainSettings(path.c_str(), read));
    ExpectSameValues(values, read);

    std::string whole;
    // A macron is 2 bytes, so the loop stops at 1039 macrons (2078 bytes). The "f" brings the text
    // to 2079 bytes, with the last two-byte character ending just before the final byte.
    while (whole.size() + macron.size() <= 2078)
        whole += macron;
    whole += "f";
    ASSERT_EQ(2079u, whole.size());
    values.folder = whole;
    WriteMainSettings(path.c_str(), values);
    ASSERT_TRUE(ReadMainSettings(path.c_str(), read));
    EXPECT_EQ(whole, read.folder);
}

// Every case reads into a copy of Sample and expects false with every field still equal to Sample.
// A file that holds no settings must change nothing.
TEST_F(SettingsFile, FilesWithoutSettingsLeaveTheValuesUntouched)
{
    const struct {
        const char* name;
        std::string bytes; // nullptr-free content; "missing" writes no file
        bool write;
    } cases[] = {
        {"missing file", "", false},
        {"empty file", "", true},
        {"GIF section only", "[GIF]\r\nNoneTR=1\r\nColorTR=0\r\nColorR=100\r\n", true},
        {"foreign file", "[Other]\r\nEnableResize=1\r\n[Resize]\r\nWidth=5\r\n", true},
        {"key holds the missing text", "[Resize]\r\nEnableResize=Default\r\n", true},
        {"binary file", std::string("\x00\x01\xFF\xFE[Resize\x00]\r\n\x80\x90=\x1A\x00\x00\r\n\x7F", 22), true},
        {"binary with a wide-text mark", std::string("\xFF\xFE\x00\xD8\x41\x00\x00\x00\x5B\x00", 10), true},
    };
    // The file is deleted before each case, so the "missing file" case really has no file,
    // whatever an earlier case wrote.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = File("none.oxs");
        DeleteFileA(path.c_str());
        if (c.write) {
            ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        }
        SettingsValues values = Sample();
        // False means no settings were found. The comparison after it shows nothing was written
        // into the values either.
        EXPECT_FALSE(ReadMainSettings(path.c_str(), values));
        ExpectSameValues(Sample(), values);
    }
}

// Section and key names match whatever their case. Blanks around an unquoted value are dropped.
TEST_F(SettingsFile, MissingKeysReadAsZeroAndDefaultAndNamesIgnoreCase)
{
    std::string path = File();
    // As another copy of the program writes it by hand: lower case, unquoted texts, blanks.
    ASSERT_TRUE(WriteFileBytes(path, "[resize]\r\nenableresize = 0\r\nWIDTH=  50%\r\n"
                                     "[File Names]\r\nprefix=  web  \r\nSuffix=\r\n"));
    // Reading into Sample shows that keys missing from the file overwrite fields with 0. For
    // example, height goes from 480 to 0 and colorB from 3 to 0.
    SettingsValues read = Sample();
    ASSERT_TRUE(ReadMainSettings(path.c_str(), read));
    EXPECT_EQ(0, read.enableResize);
    // "  50%" reads as 50: the leading blanks are skipped and reading stops at the percent sign.
    EXPECT_EQ(50, read.width);
    EXPECT_EQ(0, read.height);
    EXPECT_EQ(0, read.colorB);
    EXPECT_EQ(0, read.hue);
    EXPECT_EQ("web", read.prefix); // an unquoted text loses its outer blanks, as it always did
    // An empty Suffix= reads as an empty text, while the Folder key, which is absent, reads as
    // "Default".
    EXPECT_EQ("", read.suffix);
    EXPECT_EQ("Default", read.folder);
}

// The file already holds a GIF section and an extra Resize key. The save must keep both and
// overwrite EnableResize where it stands.
TEST_F(SettingsFile, SavingKeepsOtherSectionsAndReplacesKeysInPlace)
{
    std::string path = File();
    ASSERT_TRUE(WriteFileBytes(path, "[GIF]\r\nNoneTR=0\r\nColorTR=1\r\n[Resize]\r\nEnableResize=0\r\nMine=7\r\n"));
    WriteMainSettings(path.c_str(), Sample());
    // Saving a second time must replace the keys, not append another copy.
    WriteMainSettings(path.c_str(), Sample());
    std::vector<IniEntry> entries = ReadIniFile(path);
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ((IniEntry{"GIF", "NoneTR", "0"}), entries[0]);
    EXPECT_EQ((IniEntry{"GIF", "ColorTR", "1"}), entries[1]);
    EXPECT_EQ((IniEntry{"Resize", "EnableResize", "1"}), entries[2]);
    EXPECT_EQ((IniEntry{"Resize", "Mine", "7"}), entries[3]);
    // 2 GIF keys plus the extra Mine key plus the 23 main keys make 26 entries.
    EXPECT_EQ(2u + 1u + 23u, entries.size()); // no key written twice
}

TEST_F(SettingsFile, GifSectionRoundTripsAndStaysApartFromTheMainSections)
{
    std::string path = File();
    GifSettingsValues values;
    // There is no file yet, so there is no GIF section.
    EXPECT_FALSE(ReadGifSettings(path.c_str(), values));
    WriteMainSettings(path.c_str(), Sample());
    EXPECT_FALSE(ReadGifSettings(path.c_str(), values)); // "ColorR" of "Border" is not the GIF's

    // The fields in order are noTransparency, colorTransparency, colorR, colorG, colorB, interlace
    // and reduceColors. colorR 300 is above a byte and must be kept as written.
    const GifSettingsValues written = {0, 1, 300, 2, 3, 1, 1};
    WriteGifSettings(path.c_str(), written);
    const std::vector<IniEntry> gif = {
        {"GIF", "NoneTR", "0"}, {"GIF", "ColorTR", "1"}, {"GIF", "ColorR", "300"}, {"GIF", "ColorG", "2"},
        {"GIF", "ColorB", "3"}, {"GIF", "Interlace", "1"}, {"GIF", "Color256", "1"},
    };
    std::vector<IniEntry> entries = ReadIniFile(path);
    // The GIF section is new, so its seven keys follow the 23 main keys.
    ASSERT_EQ(23u + gif.size(), entries.size());
    // The last seven entries must be the GIF keys in write order.
    EXPECT_TRUE(std::equal(gif.begin(), gif.end(), entries.end() - gif.size()));

    GifSettingsValues read;
    ASSERT_TRUE(ReadGifSettings(path.c_str(), read));
    EXPECT_EQ(0, read.noTransparency);
    EXPECT_EQ(1, read.colorTransparency);
    EXPECT_EQ(300, read.colorR);
    EXPECT_EQ(2, read.colorG);
    EXPECT_EQ(3, read.colorB);
    EXPECT_EQ(1, read.interlace);
    EXPECT_EQ(1, read.reduceColors);
    SettingsValues main;
    ASSERT_TRUE(ReadMainSettings(path.c_str(), main));
    // Writing the GIF section leaves the main settings readable and unchanged.
    ExpectSameValues(Sample(), main);

    // Only "NoneTR" says whether the section is there; other missing keys read as 0.
    ASSERT_TRUE(WriteFileBytes(path, "[gif]\r\nnonetr=1\r\n"));
    // The section and key names are in lower case here, yet the read still finds them.
    ASSERT_TRUE(ReadGifSettings(path.c_str(), read));
    EXPECT_EQ(1, read.noTransparency);
    EXPECT_EQ(0, read.colorR);
    EXPECT_EQ(0, read.reduceColors);
}

// The cases show how the parse behaves. Leading blanks and a sign are accepted, and reading stops
// at the first non-digit, so "1e9" gives 1. A blank after the sign gives 0. Values wrap modulo
// 2^32: 4294967295 gives -1 and 4294967296 gives 0.
TEST(SettingsNumbers, ProfileIntegersReadAsStrToIntDoes)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"", 0}, {"abc", 0}, {"12", 12}, {" 12", 12}, {"\t-7", -7}, {"+7", 7}, {"12abc", 12}, {"1e9", 1},
        {"-", 0}, {"- 5", 0}, {"300", 300}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        {"4294967295", -1}, {"4294967296", 0}, {"Default", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, ParseProfileInt(c.text));
    }
    // A null text reads as 0.
    EXPECT_EQ(0, ParseProfileInt(nullptr));
}

// ParseLeadingUnsigned skips leading blanks and reads digits up to the first non-digit. Any sign
// gives 0. Values above 4294967295 give 0 rather than wrapping, including "4294967296".
TEST(SettingsNumbers, EditNumbersReadWithoutSign)
{
    const struct {
        const char* text;
        unsigned expected;
    } cases[] = {
        {"", 0u}, {"800", 800u}, {"50%", 50u}, {"  9", 9u}, {"-5", 0u}, {"+5", 0u}, {"x1", 0u},
        {"4294967295", 4294967295u}, {"4294967296", 0u}, {"99999999999999999999", 0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, ParseLeadingUnsigned(c.text));
    }
}

} // namespace
