// Collects the image files of a folder, and of its sub-folders on request, for a batch.
#pragma once

#include "base/FileSystem.h"

#include <string>
#include <vector>

// Appends the full path of every file in folder whose extension is supported, in the file system's
// order; with recursive, each sub-folder's files stand where the sub-folder was met (depth first).
// Entries whose path would not fit a path buffer are skipped, and so are folder links that lead
// back to a folder being walked. A sub-folder that is leaveOut on the disk (a batch's output
// folder, however it is spelt) is not walked, nor anything under it.
void CollectImageFilesInto(std::vector<std::string>& list, const char* folder, bool recursive,
                           const filesystem::FileIdentity& leaveOut = filesystem::FileIdentity());

// True when candidate is one of the folders open on the walk's current path: the same device and
// inode. An identity that could not be read matches nothing (the path buffer still bounds the depth).
bool IsFolderOnPath(const std::vector<filesystem::FileIdentity>& open, const filesystem::FileIdentity& candidate);
