// A JPEG decoded smaller for the preview: the chain makes the same final image of it, in size and
// within two levels in every channel, as of the file decoded in full; where that cannot hold the
// decode stays full.
#include "tests/support/Gtest.h"

#include "engine/ImageChain.h"
#include "engine/ImageFile.h"
#include "engine/ResizePlan.h"
#include "tests/support/TempTree.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// A photograph's kind of content: gradients and grain; with edges, also a block and a disc of
// saturated colours with hard edges.
std::string PictureJpeg(size_t width, size_t height, bool edges = false)
{
    // Three bytes per pixel, red, green, blue, filled row by row.
    std::string rgb(width * height * 3, '\0');
    // A fixed seed makes the grain, and so the JPEG, the same on every run.
    unsigned seed = 7;
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Bits 16 to 19 of the state give 0 to 15, so the grain runs from -8 to 7.
            const int grain = static_cast<int>((seed >> 16) & 15) - 8;
            // Red rises across, green downwards, and blue along the diagonal at half strength.
            int r = int(x * 255 / width), g = int(y * 255 / height), b = int((x + y) * 127 / (width + height));
            const double dx = double(x) - width * 0.7, dy = double(y) - height * 0.4;
            // The block spans x from a fifth to a half of the width and y from a third to three
            // quarters of the height; the disc, tested only outside the block, is centred at 0.7
            // of the width and 0.4 of the height with radius height / 5.
            if (edges && x > width / 5 && x < width / 2 && y > height / 3 && y < height * 3 / 4)
                r = 30, g = 40, b = 200;
            else if (edges && dx * dx + dy * dy < double(height * height) / 25)
                r = 250, g = 240, b = 20;
            unsigned char* p = reinterpret_cast<unsigned char*>(&rgb[(y * width + x) * 3]);
            // Clamping keeps the grain from wrapping a byte: 0 - 8 stays 0 and 255 + 7 stays 255.
            p[0] = static_cast<unsigned char>(std::clamp(r + grain, 0, 255));
            p[1] = static_cast<unsigned char>(std::clamp(g + grain, 0, 255));
            p[2] = static_cast<unsigned char>(std::clamp(b + grain, 0, 255));
        }
    Magick::Image image(width, height, "RGB", Magick::CharPixel, rgb.data());
    // The picture is encoded as a quality-90 JPEG into memory and its bytes returned as a string
    // for the temporary file.
    image.magick("JPEG");
    image.quality(90);
    Magick::Blob blob;
    image.write(&blob);
    return std::string(static_cast<const char*>(blob.data()), blob.length());
}

// The largest difference of one channel between two images of one size, and the mean one.
int MaxDifference(Magick::Image a, Magick::Image b, double* mean = nullptr)
{
    // Both images are read at a's size; callers check beforehand that the sizes match.
    const size_t w = a.columns(), h = a.rows();
    std::string pa(w * h * 3, '\0'), pb(w * h * 3, '\0');
    a.write(0, 0, w, h, "RGB", Magick::CharPixel, &pa[0]);
    b.write(0, 0, w, h, "RGB", Magick::CharPixel, &pb[0]);
    int most = 0;
    double sum = 0;
    for (size_t i = 0; i < pa.size(); ++i) {
        // Bytes go through unsigned char so values above 127 are not read as negative.
        const int d = std::abs(int(static_cast<unsigned char>(pa[i])) - int(static_cast<unsigned char>(pb[i])));
        most = std::max(most, d);
        sum += d;
    }
    // The mean divides by every channel sample, three per pixel.
    if (mean)
        *mean = sum / double(pa.size());
    return most;
}

struct Case {
    const char* name;
    ChainOptions options;
    int factor; // the reduction expected for the 2400 x 1800 picture
};

ChainOptions Preview()
{
    ChainOptions o;
    // Every case starts from this preview box of 138 x 114; Resize below adds resize settings on
    // top of it.
    o.preview = {true, 138, 114};
    return o;
}

ChainOptions Resize(bool widthOn, int width, bool heightOn, int height, ResizeFit fit = ResizeFit::Inside, int anchor = 1)
{
    ChainOptions o = Preview();
    // The aggregate takes both checkboxes before both sizes, unlike this function's parameters,
    // which pair each checkbox with its size.
    o.resize = {true, widthOn, heightOn, width, height, fit, anchor};
    return o;
}

TEST(PreviewDecode, ReducedDecodeGivesTheFullDecodesFinalImage)
{
    TempTree tree;
    tree.MakeFile("picture.jpg", PictureJpeg(2400, 1800));
    tree.MakeFile("edges.jpg", PictureJpeg(2400, 1800, true));
    // 2401 and 1801 are odd, so neither side divides by 2, 4 or 8.
    tree.MakeFile("odd.jpg", PictureJpeg(2401, 1801));
    const std::string file = tree.Path("picture.jpg"), edges = tree.Path("edges.jpg"), odd = tree.Path("odd.jpg");

    ChainOptions framed = Preview();
    framed.border = {true, 10, true, RGB(10, 200, 30)};
    framed.adjust = {1, 130, 80, 110};
    ChainOptions cropFramed = Resize(true, 300, true, 300, ResizeFit::Crop, 2);
    cropFramed.border = {true, 6, false, RGB(255, 0, 0)};
    cropFramed.adjust = {3, 100, 100, 100};
    ChainOptions off;
    off.preview = {false, 138, 114};

    // For example, the 800 x 600 shrink-only case expects factor 2, a 1200 x 900 decode, while the
    // 3000 x 3000 box, which the picture already fits, expects 1.
    const Case cases[] = {
        {"no resize", Preview(), 4},
        {"border, frame, rotation and colours come after the fit", framed, 4},
        {"height only", Resize(false, 0, true, 600), 4},
        {"width only, smaller than the box", Resize(true, 60, false, 0), 8},
        {"width only, a few pixels", Resize(true, 7, false, 0), 8},
        {"height only, enlarged", Resize(false, 0, true, 2400), 4},
        {"shrink only to 800 x 600 keeps that box", Resize(true, 800, true, 600), 2},
        {"shrink only to a box the picture fits in", Resize(true, 3000, true, 3000), 1},
        {"crop at the centre", Resize(true, 200, true, 200, ResizeFit::Crop, 1), 4},
        {"crop a thin strip at the end", Resize(true, 2000, true, 30, ResizeFit::Crop, 2), 4},
        {"crop a small piece, enlarged by the fit", Resize(true, 40, true, 40, ResizeFit::Crop, 0), 8},
        {"crop with border and rotation", cropFramed, 4},
        {"stretch", Resize(true, 300, true, 100, ResizeFit::Stretch), 4},
        {"resize on, nothing given", Resize(false, 0, false, 0), 4},
        {"preview off", off, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChainOptions& o = c.options;
        ReducedDecode decoded;
        // The callback gets the file's full size and returns the factor; decoded then records the
        // factor used and that full size, checked below against 2400 x 1800.
        std::unique_ptr<Magick::Image> reduced = LoadImageFileReduced(
            file.c_str(), [&](size_t cols, size_t rows) { return PreviewDecodeReduction(o.resize, o.preview, cols, rows); },
            decoded);
        ASSERT_TRUE(reduced);
        EXPECT_EQ(c.factor, decoded.factor);
        EXPECT_EQ(2400u, decoded.columns);
        EXPECT_EQ(1800u, decoded.rows);
        // The image itself comes back at the full size divided by the factor, e.g. 300 x 225 for
        // factor 8.
        EXPECT_EQ(2400u / c.factor, reduced->columns());
        EXPECT_EQ(1800u / c.factor, reduced->rows());

        std::unique_ptr<Magick::Image> full = LoadImageFile(file.c_str());
        ASSERT_TRUE(full);
        // The chain fills the three slots after the source; f1 and f2 hold the final images that
        // are compared.
        std::unique_ptr<Magick::Image> r1, b1, f1, r2, b2, f2;
        ASSERT_TRUE(RunChain({full, r1, b1, f1}, StageResize, o));
        // Both runs start at StageResize with the same options, so only the decode differs between
        // them.
        ASSERT_TRUE(RunChain({reduced, r2, b2, f2}, StageResize, o));
        ASSERT_EQ(f1->columns(), f2->columns());
        ASSERT_EQ(f1->rows(), f2->rows());
        // Gradients and grain come through the reduced decode within two levels per channel.
        EXPECT_LE(MaxDifference(*f1, *f2), 2);

        // Hard edges of saturated colours differ more, at the edges alone.
        std::unique_ptr<Magick::Image> edgeFull = LoadImageFile(edges.c_str());
        // decoded is overwritten by this second load; from here only the images are checked.
        std::unique_ptr<Magick::Image> edgeReduced = LoadImageFileReduced(
            edges.c_str(), [&](size_t cols, size_t rows) { return PreviewDecodeReduction(o.resize, o.preview, cols, rows); },
            decoded);
        ASSERT_TRUE(edgeFull && edgeReduced);
        ASSERT_TRUE(RunChain({edgeFull, r1, b1, f1}, StageResize, o));
        ASSERT_TRUE(RunChain({edgeReduced, r2, b2, f2}, StageResize, o));
        ASSERT_EQ(f1->columns(), f2->columns());
        ASSERT_EQ(f1->rows(), f2->rows());
        double mean = 0;
        // Hard edges allow up to 10 levels at a few pixels, while the mean over all samples stays
        // at most 0.3.
        EXPECT_LE(MaxDifference(*f1, *f2, &mean), 10);
        EXPECT_LE(mean, 0.3);
    }

    // A side the decoder cannot divide: the decode stays full.
    ReducedDecode decoded;
    const ChainOptions o = Preview();
    std::unique_ptr<Magick::Image> image = LoadImageFileReduced(
        odd.c_str(), [&](size_t cols, size_t rows) { return PreviewDecodeReduction(o.resize, o.preview, cols, rows); },
        decoded);
    ASSERT_TRUE(image);
    // decoded.factor reports 1 and the columns stay at 2401.
    EXPECT_EQ(1, decoded.factor);
    EXPECT_EQ(2401u, image->columns());
}

TEST(PreviewDecode, OnlyJpegIsDecodedSmaller)
{
    TempTree tree;
    Magick::Image png(Magick::Geometry(800, 800), Magick::ColorRGB(0.2, 0.5, 0.7));
    png.magick("PNG");
    Magick::Blob blob;
    png.write(&blob);
    tree.MakeFile("plain.png", std::string(static_cast<const char*>(blob.data()), blob.length()));
    // The file begins with the JPEG start-of-image marker but holds no decodable image.
    tree.MakeFile("broken.jpg", "\xFF\xD8 not really");
    const std::string file = tree.Path("plain.png");
    ReducedDecode decoded;
    // The callback always asks for 8, so only the file's format decides: this PNG comes back at
    // 800 x 800 with factor 1.
    std::unique_ptr<Magick::Image> image = LoadImageFileReduced(file.c_str(), [](size_t, size_t) { return 8; }, decoded);
    ASSERT_TRUE(image);
    EXPECT_EQ(1, decoded.factor);
    EXPECT_EQ(800u, image->columns());
    // A file that fails to decode gives null rather than an image.
    EXPECT_FALSE(LoadImageFileReduced(tree.Path("broken.jpg").c_str(),
                                      [](size_t, size_t) { return 8; }, decoded));
}

} // namespace
