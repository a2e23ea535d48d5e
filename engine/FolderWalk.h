// Collects the image files of a folder, and of its sub-folders on request, for a batch.
#pragma once

#include <string>
#include <vector>

// Appends the full path of every file in folder whose extension is supported, in the file system's
// order; with recursive, each sub-folder's files stand where the sub-folder was met (depth first).
// Entries whose path would not fit a path buffer are skipped, and so are folder links that lead
// back to a folder being walked.
void CollectImageFilesInto(std::vector<std::string>& list, const char* folder, bool recursive);
