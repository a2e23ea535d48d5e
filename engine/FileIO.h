// Whole-file reads and all-or-nothing writes through Win32 file I/O.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Reads the whole file into out. False (out empty) when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::string& out);
// Reads the whole file into the buffer that bufferFor gives for its size (null: refused). False
// when it cannot be opened or read, or the buffer was refused; the buffer stays the caller's.
bool ReadWholeFileInto(const char* path, const std::function<char*(size_t size)>& bufferFor);

// Called with the path of every ReadWholeFile or ReadWholeFileInto, on the reading thread, while set (nullptr: none);
// for counting how often a file is read.
using FileReadObserver = void (*)(const char* path);
void SetFileReadObserver(FileReadObserver observer);

// Writes data to a new file beside path and then puts it in path's place, so that what was at
// path stays untouched unless the new content is complete. False when anything failed; the
// temporary file is then gone.
bool WriteFileReplacing(const char* path, const void* data, size_t size);
