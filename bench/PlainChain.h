// The chain's library calls for one fixed option set, written out by hand: the yardstick that
// chain-plain times and pixel-memory repeats.
#pragma once

#include <string>

namespace bench {

// Milliseconds at the end of each step of one run.
struct PlainMarks {
    double decoded = 0, resized = 0, bordered = 0, adjusted = 0, written = 0;
};

// JPEG bytes through: cover 1600 x 1200 and crop at the centre, a 10-pixel 3-D frame in colour
// 100,100,100, rotation by 90 degrees, modulate 90/110/120, then (with encode) a GIF with transparent
// colour 100,100,100, interlaced, colours reduced. The GIF bytes, or empty without encode. Exceptions
// of the library are passed on.
std::string ConvertPlain(const std::string& jpeg, bool encode = true, PlainMarks* marks = nullptr);

} // namespace bench
