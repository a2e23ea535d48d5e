// Helpers on ANSI path texts: the drive/folder/name/extension split, existence probes, folder
// creation with missing parents and the shortening of a path for display.
#pragma once

#include "base/TextBuffer.h"

#include <string>

struct PathParts {
    std::string drive, folder, name, ext;
};

// Splits a path the way the runtime library's _splitpath does: drive ("C:"), folder (up to and
// including the last "\" or "/"), name (up to the last "."), extension (from the last ".").
// Double-byte characters of the system code page are stepped over whole.
PathParts SplitPath(const char* path);
// The same split under the given code page's lead bytes.
PathParts SplitPath(const char* path, unsigned codePage);

// Writes the drive and folder of path into out (ending in "\" whenever path has a folder part).
// Returns false, leaving out empty, when they do not fit into capacity.
bool GetPathFolder(const char* path, char* out, size_t capacity = kPathCapacity);

// What ProbePath finds at a path.
constexpr int kProbeFile = 1;     // an existing file
constexpr int kProbeFolder = -1;  // an existing folder (a drive root and a path ending in "\" included)
constexpr int kProbeNothing = 0;  // nothing there

// kProbeFile, kProbeFolder or kProbeNothing. Names are taken literally: "*" and "?" are not
// wildcards here.
int ProbePath(const char* path);

// 1 when the process can make path its current directory (the current directory is restored).
int IsFolder(const char* path);

// Makes sure the folder exists, creating it and its missing parents: 1 when it exists afterwards,
// 0 when a creation failed or the path does not fit a path buffer.
int CreateFolderTree(const char* path);

// Shortens src for a label to a prefix, ".." and the longest tail of whole components that has at
// most max characters. dst must hold max + 6 characters.
void ShortenPath(const char* src, char* dst, size_t max);
