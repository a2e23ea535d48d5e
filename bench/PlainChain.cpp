/*
 * Decodes JPEG bytes, then copies the image once per step (cover-and-crop to 1600 x 1200, frame,
 * rotate and modulate, optional GIF encode) and stamps the time after each step into the caller's
 * marks. Each copy is made private with modifyImage, so its pixel copy is counted in that step's
 * time and the earlier images stay unchanged.
 */
#include "bench/PlainChain.h"

#include "bench/Bench.h"
#include "engine/MagickColor.h"

#include <Magick++.h>

#include <algorithm>
#include <cmath>

namespace bench {

std::string ConvertPlain(const std::string& jpeg, bool encode, PlainMarks* marks)
{
    PlainMarks local;
    // Callers that pass no marks still get every stamp, written into a local that is then dropped.
    PlainMarks& m = marks ? *marks : local;
    Magick::Image source;
    source.quiet(true);
    source.magick("JPEG");
    source.read(Magick::Blob(jpeg.data(), jpeg.size()));
    m.decoded = NowMs();
    Magick::Image resized(source);
    resized.modifyImage();
    // The smaller ratio makes the scaled image cover 1600 x 1200: 3000 x 3000 gives f = min(1.875,
    // 2.5) = 1.875 and scales to 1600 x 1600.
    const double f = std::min(resized.columns() / 1600.0, resized.rows() / 1200.0);
    resized.scale(Magick::Geometry(static_cast<size_t>(std::ceil(resized.columns() / f)),
                                   static_cast<size_t>(std::ceil(resized.rows() / f))));
    // Centres the cut: for 1600 x 1600 the offsets are 0 and 200.
    resized.crop(Magick::Geometry(1600, 1200, (resized.columns() - 1600) / 2, (resized.rows() - 1200) / 2));
    // Clears the page offset that the crop leaves, so the frame and the GIF start from the image
    // origin.
    resized.page(Magick::Geometry(0, 0, 0, 0));
    m.resized = NowMs();
    Magick::Image bordered(resized);
    bordered.modifyImage();
    bordered.matteColor(ToMagickColor(RGB(100, 100, 100)));
    bordered.frame(10, 10, 5, 5);
    m.bordered = NowMs();
    Magick::Image final(bordered);
    final.modifyImage();
    final.rotate(90.0);
    final.modulate(90, 110, 120);
    m.adjusted = NowMs();
    std::string gif;
    if (encode) {
        final.magick("GIF");
        RoundToEightBits(final);
        final.transparent(ToMagickColor(RGB(100, 100, 100)));
        final.interlaceType(Magick::LineInterlace);
        final.quantizeColors(256);
        Magick::Blob blob;
        final.write(&blob);
        gif.assign(static_cast<const char*>(blob.data()), blob.length());
    }
    // Stamped even without encode, so the write step then measures almost nothing.
    m.written = NowMs();
    return gif;
}

} // namespace bench
