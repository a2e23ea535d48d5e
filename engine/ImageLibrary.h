// Start-up of the image library for the process, and the resource limits it runs under.
#pragma once

#include <cstdint>

// What the library may use for images, whatever the system's policy file allows. A pixel takes
// 8 bytes at 16 bits per channel, so a 12 MP image is about 96 MiB per copy. Nothing goes to
// disk: an image whose pixels would not fit memory and map together (a decompression bomb, most
// likely) is refused as soon as its size is known instead of being decoded into temporary files.
struct ImageLimits {
    uint64_t width;  // pixels
    uint64_t height; // pixels
    uint64_t area;   // pixels held in memory before the map is used
    uint64_t memory; // bytes
    uint64_t map;    // bytes
    uint64_t disk;   // bytes
};
constexpr ImageLimits kImageLimits = {16000, 16000, 128000000, 1ull << 30, 512ull << 20, 0};

// Initialises the library once under kImageLimits. Its work runs on the calling thread: the
// program has one thread, and for its images the library's worker threads cost more than they gain.
void StartImageLibrary();
