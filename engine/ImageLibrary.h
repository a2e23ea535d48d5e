// Start-up of the image library for the process, and the resource limits it runs under.
#pragma once

#include <cstdint>

// What the library may use for images, whatever the system's policy file allows. A pixel takes
// 8 bytes at 16 bits per channel, so a 12 MP image is about 96 MiB per copy, and a 12 MP file in
// the chain about 250 MiB: the memory limit, which every thread shares, lets eight such files be
// converted side by side with their pixels in memory (engine/WorkerBudget.h). Nothing goes to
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
constexpr ImageLimits kImageLimits = {16000, 16000, 128000000, 3ull << 30, 512ull << 20, 0};

// kImageLimits with the memory limit this machine gives the images: at most kImageLimits.memory,
// less on a machine with little physical memory (MemoryBudgetFor in engine/WorkerBudget.h).
ImageLimits MachineImageLimits();

// Installs the pixel memory (engine/PixelMemory.h) and initialises the library once under
// MachineImageLimits(); the pixel memory's ceiling is the same memory limit. Each call's work runs on its calling thread: a batch converts files on threads of
// its own, and for these images the library's own worker threads cost more than they gain.
void StartImageLibrary();
