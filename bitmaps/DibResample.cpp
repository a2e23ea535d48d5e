#include "bitmaps/DibResample.h"

#include <algorithm>
#include <vector>

namespace {

// Source pixels covering one destination pixel along one axis, with their overlaps. Destination
// pixel i spans [i * n, (i + 1) * n) and source pixel j spans [j * m, (j + 1) * m) in units of
// 1 / (n * m) of the whole; the overlaps of one destination pixel add up to n (the source size).
struct AxisSpan {
    int first;
    int count;
    size_t weightIndex;
};

void BuildAxis(int sourceSize, int destSize, int from, int to, std::vector<AxisSpan>& spans,
               std::vector<uint32_t>& weights)
{
    const int64_t n = sourceSize;
    const int64_t m = destSize;
    for (int i = from; i < to; ++i) {
        const int64_t start = i * n;
        const int64_t end = (i + 1) * n;
        const int first = static_cast<int>(start / m);
        const int last = static_cast<int>((end - 1) / m);
        spans.push_back(AxisSpan{first, last - first + 1, weights.size()});
        for (int j = first; j <= last; ++j) {
            const int64_t overlap = std::min(end, (j + 1) * m) - std::max(start, j * m);
            weights.push_back(static_cast<uint32_t>(overlap));
        }
    }
}

} // namespace

void ResampleAverage(const DibView& source, const DibView& target, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0)
        return;
    // Only the part of the picture that lands on the target is computed.
    const int colFrom = std::max(0, -x);
    const int colTo = std::min(width, target.width - x);
    const int rowFrom = std::max(0, -y);
    const int rowTo = std::min(height, target.height - y);
    if (colFrom >= colTo || rowFrom >= rowTo)
        return;

    std::vector<AxisSpan> cols, rows;
    std::vector<uint32_t> colWeights, rowWeights;
    BuildAxis(source.width, width, colFrom, colTo, cols, colWeights);
    BuildAxis(source.height, height, rowFrom, rowTo, rows, rowWeights);

    const int runWidth = colTo - colFrom;
    const uint64_t total = static_cast<uint64_t>(source.width) * static_cast<uint64_t>(source.height);
    std::vector<uint32_t> rowSums(static_cast<size_t>(runWidth) * 3);
    std::vector<uint64_t> sums(static_cast<size_t>(runWidth) * 3);
    const int sbpp = source.bytesPerPixel;
    const int tbpp = target.bytesPerPixel;

    for (int r = 0; r < rowTo - rowFrom; ++r) {
        const AxisSpan& rowSpan = rows[r];
        std::fill(sums.begin(), sums.end(), 0);
        for (int k = 0; k < rowSpan.count; ++k) {
            const uint8_t* sourceRow = source.Row(rowSpan.first + k);
            const uint64_t rowWeight = rowWeights[rowSpan.weightIndex + k];
            // Horizontal pass over this source row: at most 255 x the source width per channel.
            for (int c = 0; c < runWidth; ++c) {
                const AxisSpan& colSpan = cols[c];
                uint32_t b = 0, g = 0, red = 0;
                const uint8_t* p = sourceRow + static_cast<ptrdiff_t>(colSpan.first) * sbpp;
                const uint32_t* w = &colWeights[colSpan.weightIndex];
                for (int j = 0; j < colSpan.count; ++j, p += sbpp) {
                    b += p[0] * w[j];
                    g += p[1] * w[j];
                    red += p[2] * w[j];
                }
                rowSums[c * 3] = b;
                rowSums[c * 3 + 1] = g;
                rowSums[c * 3 + 2] = red;
            }
            for (size_t i = 0; i < sums.size(); ++i)
                sums[i] += rowWeight * rowSums[i];
        }
        uint8_t* out = target.Pixel(x + colFrom, y + rowFrom + r);
        for (int c = 0; c < runWidth; ++c, out += tbpp) {
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = static_cast<uint8_t>((sums[c * 3 + ch] + total / 2) / total);
            if (tbpp == 4)
                out[3] = 255;
        }
    }
}
