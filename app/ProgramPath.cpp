// Paths beside the program, built from its module path with bounds.
#include "app/ProgramPath.h"

#include "base/PathHelpers.h"

bool JoinModuleFolder(const char* modulePath, DWORD length, DWORD bufferSize, const char* name, char* out,
                      size_t capacity)
{
    if (!out || capacity == 0)
        return false;
    out[0] = '\0';
    // GetModuleFileNameA returns the buffer size when it truncates, so a length at or above
    // bufferSize means a cut path, and zero means the call failed.
    if (!modulePath || length == 0 || length >= bufferSize)
        return false;
    char folder[kPathCapacity];
    // An empty folder counts as failure too, leaving out empty rather than holding the bare name.
    if (!GetPathFolder(modulePath, folder, sizeof(folder)) || !folder[0])
        return false;
    // A null name yields the folder alone.
    return FormatBounded(out, capacity, "%s%s", folder, name ? name : "");
}

bool PathBesideProgram(const char* name, char* out, size_t capacity)
{
    char modulePath[kPathCapacity] = "";
    DWORD length = GetModuleFileNameA(nullptr, modulePath, sizeof(modulePath));
    // Older systems leave a cut path unterminated.
    modulePath[sizeof(modulePath) - 1] = '\0';
    return JoinModuleFolder(modulePath, length, sizeof(modulePath), name, out, capacity);
}

bool SettingsFileBesideProgram(char* out, size_t capacity)
{
    return PathBesideProgram("settings.oxs", out, capacity);
}
