// How many files of a batch are converted at once: no more than the machine has cores, and no more
// than fit side by side inside the image library's memory limit, which every thread shares (a
// worker beyond it would push the pixel caches of all of them to disk).
#pragma once

#include <cstddef>
#include <cstdint>

// The pixel caches alive at once while one file goes through the chain at full size: the decoded
// source, the first stage's private copy of it, and up to four images of the output's size (three
// stages and the one a rotation builds). Q16 pixels take 8 bytes. outColumns/outRows: the size
// the resize stage gives (the source's own when it does not resize).
uint64_t EstimateBytesPerFile(uint64_t columns, uint64_t rows, uint64_t outColumns, uint64_t outRows);

// min(cores, memoryLimit / bytesPerFile, files), and at least 1 (a file too large for the limit
// alone still gets its one worker, as a one-thread conversion would). A bytesPerFile of 0 leaves
// the cores and the files to decide.
int ChooseWorkerCount(unsigned cores, uint64_t memoryLimit, uint64_t bytesPerFile, size_t files);

// The processors this process may run on (at least 1).
unsigned CountCores();
// The image library's memory limit for all pixel caches of the process, in bytes.
uint64_t ImageLibraryMemoryLimit();
