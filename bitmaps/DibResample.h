// Area-average resampling between surfaces: every destination pixel is the mean of the source
// area it covers, weighted by how much of each source pixel falls on it.
#pragma once

#include "bitmaps/DibView.h"

// Resamples the whole source (24 or 32 bits) to width x height and writes the blue, green and red
// of the result into target at (x, y), skipping what falls outside target (24 or 32 bits; a 32-bit
// target's alpha becomes 255).
void ResampleAverage(const DibView& source, const DibView& target, int x, int y, int width, int height);
