#include "engine/FileIO.h"

#include "base/FileSystem.h"
#include "base/PathHelpers.h"
#include "base/TextBuffer.h"

#include <windows.h>

#include <cstdint>

namespace {

constexpr DWORD kChunk = 1u << 24;

bool WriteAll(HANDLE file, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        DWORD part = size > kChunk ? kChunk : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, p, part, &written, nullptr) || written != part)
            return false;
        p += part;
        size -= part;
    }
    return true;
}

// Closes the handle and tells whether the close (which may flush) succeeded.
bool CloseReporting(KernelHandle& file)
{
    HANDLE handle = file.release();
    return CloseHandle(handle) != FALSE;
}

} // namespace

bool ReadWholeFile(const char* path, std::string& out)
{
    out.clear();
    KernelHandle file = filesystem::OpenForReading(path);
    if (!file)
        return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<uint64_t>(size.QuadPart) > out.max_size())
        return false;
    out.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < out.size()) {
        size_t left = out.size() - done;
        DWORD part = left > kChunk ? kChunk : static_cast<DWORD>(left);
        DWORD read = 0;
        if (!ReadFile(file.get(), &out[done], part, &read, nullptr) || read == 0) {
            out.clear();
            return false;
        }
        done += read;
    }
    return true;
}

bool WriteFileReplacing(const char* path, const void* data, size_t size)
{
    char folder[kPathCapacity];
    if (!path || !*path || !GetPathFolder(path, folder, sizeof(folder)))
        return false;
    char temp[kPathCapacity];
    KernelHandle file;
    for (unsigned attempt = 0; attempt < 16 && !file; ++attempt) {
        if (!FormatBounded(temp, sizeof(temp), "%s~ombrix%08lx%02x.tmp", folder,
                           static_cast<unsigned long>(GetCurrentProcessId()), attempt))
            return false;
        file = filesystem::CreateNewFile(temp);
        if (!file && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    if (!file)
        return false;
    bool ok = WriteAll(file.get(), data, size) && FlushFileBuffers(file.get());
    ok = CloseReporting(file) && ok;
    if (ok)
        ok = filesystem::MoveOver(temp, path);
    if (!ok)
        filesystem::RemoveFile(temp);
    return ok;
}
