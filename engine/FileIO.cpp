/*
 * Reads whole files into buffers the caller chooses and writes files all or nothing. Reads and
 * writes move at most kChunk (1 << 24, 16 MiB) per call, because ReadFile and WriteFile take a
 * DWORD count. A process-wide observer, when set, is told of each read before the file is opened.
 * A write goes to a new temporary file in the target's folder, is flushed and closed, and is then
 * moved over the target; any failure along the way removes the temporary file.
 */
#include "engine/FileIO.h"

#include "base/FileSystem.h"
#include "base/PathHelpers.h"
#include "base/TextBuffer.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <limits>

namespace {

constexpr DWORD kChunk = 1u << 24;

bool WriteAll(HANDLE file, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        DWORD part = size > kChunk ? kChunk : static_cast<DWORD>(size);
        DWORD written = 0;
        // A short write counts as a failure, so a full disk is never taken for success.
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
    // The handle is released from the KernelHandle first so that it is not closed a second time.
    HANDLE handle = file.release();
    return CloseHandle(handle) != FALSE;
}

} // namespace

std::atomic<FileReadObserver> g_readObserver{nullptr};

void SetFileReadObserver(FileReadObserver observer)
{
    g_readObserver.store(observer);
}

bool ReadWholeFileInto(const char* path, const std::function<char*(size_t size)>& bufferFor)
{
    if (FileReadObserver observer = g_readObserver.load())
        observer(path);
    KernelHandle file = filesystem::OpenForReading(path);
    if (!file)
        return false;
    LARGE_INTEGER size;
    // Negative sizes and sizes beyond half the size_t range are refused before any buffer is asked
    // for.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<uint64_t>(size.QuadPart) > std::numeric_limits<size_t>::max() / 2)
        return false;
    const size_t total = static_cast<size_t>(size.QuadPart);
    char* buffer = bufferFor(total);
    if (!buffer)
        return false;
    size_t done = 0;
    while (done < total) {
        size_t left = total - done;
        DWORD part = left > kChunk ? kChunk : static_cast<DWORD>(left);
        DWORD read = 0;
        // Zero bytes read before total is reached means the file shrank; failing here is what
        // stops an endless loop.
        if (!ReadFile(file.get(), buffer + done, part, &read, nullptr) || read == 0)
            return false;
        done += read;
    }
    return true;
}

bool ReadWholeFile(const char* path, std::string& out)
{
    out.clear();
    // For an empty file, resize(0) still gives a valid &out[0], and the read loop does nothing.
    const bool read = ReadWholeFileInto(path, [&](size_t size) -> char* {
        if (size > out.max_size())
            return nullptr;
        out.resize(size);
        return &out[0];
    });
    if (!read)
        out.clear();
    return read;
}

bool WriteFileReplacing(const char* path, const void* data, size_t size)
{
    char folder[kPathCapacity];
    if (!path || !*path || !GetPathFolder(path, folder, sizeof(folder)))
        return false;
    char temp[kPathCapacity];
    KernelHandle file;
    // Up to 16 names are tried, differing only in the attempt number (attempt 3 ends in 03). Only
    // a name that already exists moves on to the next one; any other create error fails at once.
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
    // The close runs even after a failed write, so the handle never leaks, and a failed close
    // fails the write on its own.
    ok = CloseReporting(file) && ok;
    if (ok)
        ok = filesystem::MoveOver(temp, path);
    // The temporary file is removed only on failure; after a successful move it no longer exists
    // under that name.
    if (!ok)
        filesystem::RemoveFile(temp);
    return ok;
}
