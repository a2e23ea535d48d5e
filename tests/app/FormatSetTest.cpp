// The format allow-list: what the chain decodes and what it refuses before decoding.
#include "tests/app/ChainFixture.h"

#include "engine/FormatSet.h"

#include <memory>
#include <vector>

namespace chaintest {
namespace {

// Tags match without regard to case but exactly otherwise: "GIF " with a trailing space fails, and
// both the empty string and null are refused.
TEST(FormatSet, TagsOfTheSetIgnoringCase)
{
    for (const char* tag : {"gif", "Gif", "GIF", "JPG", "JPEG", "BMP", "png", "TIFF", "TIF", "TGA", "SGI", "PCX",
                            "PSD", "PICT", "PCD", "ICO", "PIX", "MNG", "DIB"})
        EXPECT_TRUE(IsDecodableFormat(tag)) << tag;
    // Formats outside the set are refused by tag alone.
    for (const char* tag : {"MIFF", "PCL", "FPX", "SVG", "MVG", "PS", "TXT", "PPM", "", "GIF "})
        EXPECT_FALSE(IsDecodableFormat(tag)) << tag;
    EXPECT_FALSE(IsDecodableFormat(nullptr));
}

using FormatLoad = ChainTest;

// Each case writes a 16 x 12 picture with the tag's encoder under the given name; names such as
// "a.jpeg" and "upper.PNG" show that the spelling and case of the extension do not stop a load.
TEST_F(FormatLoad, EveryEncodableFormatOfTheSetLoads)
{
    // PIX has no encoder to make a fixture with.
    const struct {
        const char* tag;
        const char* name;
    } cases[] = {{"BMP", "a.bmp"},   {"GIF", "a.gif"},   {"ICO", "a.ico"}, {"JPEG", "a.jpg"}, {"JPEG", "a.jpeg"},
                 {"PCD", "a.pcd"},   {"PCX", "a.pcx"},   {"PSD", "a.psd"}, {"PICT", "a.pict"}, {"PNG", "a.png"},
                 {"MNG", "a.mng"},   {"TIFF", "a.tif"},  {"TIFF", "a.tiff"}, {"TGA", "a.tga"}, {"SGI", "a.sgi"},
                 {"DCX", "a.dcx"},   {"PNG", "upper.PNG"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = scratch.Path(c.name);
        WriteImage(QuadrantImage(16, 12), c.tag, path);
        ASSERT_EQ(1, dlg.LoadSourceImage(path.c_str()));
        EXPECT_GT(dlg.m_finalImage->columns(), 0u);
    }
}

TEST_F(FormatLoad, NamesTheLibraryWouldParseLoadLikeAnyOther)
{
    // Brackets, percent signs and a tilde carry meaning in the file names ImageMagick parses, such
    // as frame ranges and printf-style patterns; each file must still load by its literal name and
    // give the 16-column picture.
    for (const char* name : {"50%d[1].png", "~tilde.png", "a[0-3].png", "sp ace %s.png"}) {
        SCOPED_TRACE(name);
        std::string path = scratch.Path(name);
        WriteImage(QuadrantImage(16, 12), "PNG", path);
        ASSERT_EQ(1, dlg.LoadSourceImage(path.c_str()));
        EXPECT_EQ(16u, dlg.m_sourceImage->columns());
    }
}

// The picture is encoded in memory, so a test can store these bytes under any name, including one
// whose extension belongs to another format.
std::string Encoded(const char* tag)
{
    Magick::Image image = QuadrantImage(16, 12);
    Magick::Blob blob;
    image.write(&blob, tag);
    return std::string(static_cast<const char*>(blob.data()), blob.length());
}

TEST_F(FormatLoad, ForeignOrBrokenContentIsAFailedLoad)
{
    std::string png = Encoded("PNG");
    std::string bmpHeader(54, '\0'); // 30000 x 30000 pixels claimed: beyond the library's limits
    const unsigned char header[] = {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 40, 0, 0, 0,
                                    0x30, 0x75, 0, 0, 0x30, 0x75, 0, 0, 1, 0, 24, 0};
    // The table overwrites the start of the 54 zero bytes; the remaining bytes stay zero.
    bmpHeader.replace(0, sizeof(header), reinterpret_cast<const char*>(header), sizeof(header));
    // The content decides and not the name: MIFF bytes named ".jpg", text named ".gif", an empty
    // file, a half PNG and the oversized header must all fail.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"miff.jpg", Encoded("MIFF")},
        {"ppm.jpg", Encoded("PPM")},
        {"pcl.pcl", Encoded("PCL")},
        {"ps.jpg", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 10 10\nnewpath 0 0 moveto 10 10 lineto stroke showpage\n"},
        {"svg.png", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                    "<rect width=\"10\" height=\"10\" fill=\"red\"/></svg>"},
        {"mvg.jpg", "push graphic-context\nviewbox 0 0 10 10\nfill red\nrectangle 0,0 9,9\npop graphic-context\n"},
        {"mvg.mvg", "push graphic-context\nviewbox 0 0 10 10\nfill red\nrectangle 0,0 9,9\npop graphic-context\n"},
        {"text.gif", "# ImageMagick pixel enumeration: 1,1,255,srgb\n0,0: (255,0,0)  #FF0000  red\n"},
        {"words.tga", "just some words, not a picture"},
        {"flash.fpx", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0')},
        {"empty.png", ""},
        {"truncated.png", png.substr(0, png.size() / 2)},
        {"huge.bmp", bmpHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = scratch.Path(c.name);
        WriteBytes(path, c.bytes);
        EXPECT_EQ(0, dlg.LoadSourceImage(path.c_str()));
        // A failed load leaves no source image behind.
        EXPECT_EQ(nullptr, dlg.m_sourceImage);
    }
    // A missing file and a folder path are failed loads too.
    EXPECT_EQ(0, dlg.LoadSourceImage(scratch.Path("missing.jpg").c_str()));
    EXPECT_EQ(0, dlg.LoadSourceImage(scratch.root().c_str())) << "a folder";
}

TEST_F(FormatLoad, TruncatedJpegWithAWarningLoads)
{
    // Varied content, so that most of the file is scan data that can be cut.
    std::vector<unsigned char> rgb(256 * 256 * 3);
    // A fixed seed gives the same bytes on every run, and the high bits of the state give noisy
    // pixels that compress poorly.
    unsigned seed = 12345;
    for (unsigned char& v : rgb) {
        seed = seed * 1103515245u + 12345u;
        v = static_cast<unsigned char>(seed >> 16);
    }
    Magick::Image image(256, 256, "RGB", Magick::CharPixel, rgb.data());
    Magick::Blob blob;
    image.write(&blob, "JPEG");
    std::string bytes(static_cast<const char*>(blob.data()), blob.length());
    std::string path = scratch.Path("cut.jpg");
    // Only the first 60 % of the bytes are kept; the load still succeeds with all 256 columns.
    WriteBytes(path, bytes.substr(0, bytes.size() * 6 / 10));
    ASSERT_EQ(1, dlg.LoadSourceImage(path.c_str()));
    EXPECT_EQ(256u, dlg.m_sourceImage->columns());

    // A source still carrying its decoder's warning: the stages' edits do not raise it.
    auto warned = std::make_unique<Magick::Image>();
    warned->quiet(true);
    warned->magick("JPEG");
    warned->read(Magick::Blob(bytes.data(), bytes.size() * 6 / 10));
    dlg.m_sourceImage = std::move(warned);
    Select(IDC_ROTATION, 1);
    // With rotation index 1, the pipeline runs from the resize stage on that source; the picture
    // is square, so the final image has 256 rows.
    EXPECT_NO_THROW(dlg.RunPipeline(StageResize));
    EXPECT_EQ(256u, dlg.m_finalImage->rows());
}

} // namespace
} // namespace chaintest
