/*
 * Walks a folder, and on request its sub-folders depth first, appending the full path of each file
 * whose extension is supported. An explicit stack of open searches holds one level per folder:
 * StartSearch pushes a level, and a level is popped once its search runs out. Before a sub-folder
 * is entered, its disk identity is checked with IsFolderOnPath against every open level and
 * against leaveOut, so links back into the walk are not followed. Each path is joined into a
 * bounded buffer, and entries that do not fit are skipped.
 */
#include "engine/FolderWalk.h"

#include "base/PathHelpers.h"
#include "base/SupportedExtensions.h"
#include "base/TextBuffer.h"

#include <windows.h>

#include <memory>

namespace {

// One open folder of the walk: its search, its path and what it is on the disk.
struct OpenFolder {
    std::unique_ptr<filesystem::FolderSearch> search;
    std::string path;
    // Left unknown for the top folder of a walk that is not recursive; an unknown identity matches
    // nothing.
    filesystem::FileIdentity id;
};

// Starts the search of folder; false when it cannot be searched.
bool StartSearch(const std::string& folder, filesystem::FileIdentity id, std::vector<OpenFolder>& open)
{
    auto search = std::make_unique<filesystem::FolderSearch>(folder.c_str());
    if (!search->ok())
        return false;
    open.push_back(OpenFolder{std::move(search), folder, id});
    return true;
}

std::vector<filesystem::FileIdentity> Identities(const std::vector<OpenFolder>& open)
{
    std::vector<filesystem::FileIdentity> ids;
    ids.reserve(open.size());
    for (const OpenFolder& folder : open)
        ids.push_back(folder.id);
    return ids;
}

} // namespace

bool IsFolderOnPath(const std::vector<filesystem::FileIdentity>& open, const filesystem::FileIdentity& candidate)
{
    // A sub-folder whose identity cannot be read is therefore still entered.
    if (!candidate.known)
        return false;
    for (const filesystem::FileIdentity& id : open) {
        if (id.known && id.device == candidate.device && id.inode == candidate.inode)
            return true;
    }
    return false;
}

void CollectImageFilesInto(std::vector<std::string>& list, const char* folder, bool recursive,
                           const filesystem::FileIdentity& leaveOut)
{
    if (!folder || std::char_traits<char>::length(folder) >= kPathCapacity)
        return;
    // An explicit stack of open searches, one per level: deep trees cost no call stack.
    std::vector<OpenFolder> open;
    // The result is ignored: a top folder that cannot be searched leaves the stack empty, and
    // nothing is appended.
    StartSearch(folder, recursive ? filesystem::IdentityOf(folder) : filesystem::FileIdentity(), open);
    filesystem::FolderEntry entry;
    while (!open.empty()) {
        // Popping resumes the parent's search after the sub-folder's entry, which puts the
        // sub-folder's files where it was met.
        if (!open.back().search->Next(entry)) {
            open.pop_back();
            continue;
        }
        if (entry.name == "." || entry.name == "..")
            continue;
        char path[kPathCapacity];
        if (!FormatBounded(path, sizeof(path), "%s%s%s", open.back().path.c_str(), "\\", entry.name.c_str()))
            continue;
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!recursive)
                continue;
            filesystem::FileIdentity id = filesystem::IdentityOf(path);
            // For example, a link inside C:\a\b that leads to C:\a has the identity of an open
            // level, so it is skipped.
            if (!IsFolderOnPath(Identities(open), id) && !IsFolderOnPath({leaveOut}, id))
                StartSearch(path, id, open);
            continue;
        }
        if (IsSupportedExtension(SplitPath(entry.name.c_str()).ext.c_str()))
            list.push_back(path);
    }
}
