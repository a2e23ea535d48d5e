// Rotation of a surface by any angle into a new 32-bit surface whose alpha is the covered area,
// antialiased by sampling at four times the resolution in each direction.
#pragma once

#include "bitmaps/DibView.h"

#include <windows.h>

// Integer bounds of the rectangle (0, 0)-(width x scale, height x scale) turned by the angle of
// the given sine and cosine, rounded outwards.
void GetRotatedBounds(int width, int height, int scale, double sine, double cosine, RECT* bounds);

// Rounds to the nearest integer, exact halves towards zero.
int RoundHalfTowardZero(double value);

// Kernels: samples the source (24 or 32 bits) into the 32-bit intermediate of the bounds at scale
// 4, then averages every 4 x 4 block of it into the 32-bit result.
void SampleRotated(const DibView& source, const DibView& intermediate, const RECT& bounds, float sine,
                   float cosine);
void AverageBlocks4(const DibView& intermediate, const DibView& result);

// New 32-bit surface of the source turned clockwise by angle radians, or null. When point is given
// it enters as a source pixel and leaves as where the result's top-left goes so that the turn
// happens about that pixel's centre.
HBITMAP RotateDib(HBITMAP source, float angle, POINT* point = nullptr);
