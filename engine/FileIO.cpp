#include "engine/FileIO.h"

#include "engine/PathHelpers.h"
#include "base/TextBuffer.h"

#include <windows.h>

#include <cstdint>

namespace {

// Owns a Win32 file handle.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    bool Close()
    {
        bool ok = true;
        if (IsValid())
            ok = CloseHandle(m_handle) != FALSE;
        m_handle = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE m_handle;
};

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

} // namespace

bool ReadWholeFile(const char* path, std::string& out)
{
    out.clear();
    FileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsValid())
        return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
        static_cast<uint64_t>(size.QuadPart) > out.max_size())
        return false;
    out.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < out.size()) {
        size_t left = out.size() - done;
        DWORD part = left > kChunk ? kChunk : static_cast<DWORD>(left);
        DWORD read = 0;
        if (!ReadFile(file.Get(), &out[done], part, &read, nullptr) || read == 0) {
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
    HANDLE created = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 16 && created == INVALID_HANDLE_VALUE; ++attempt) {
        if (!FormatBounded(temp, sizeof(temp), "%s~ombrix%08lx%02x.tmp", folder,
                           static_cast<unsigned long>(GetCurrentProcessId()), attempt))
            return false;
        created = CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
            GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    FileHandle file(created);
    if (!file.IsValid())
        return false;
    bool ok = WriteAll(file.Get(), data, size) && FlushFileBuffers(file.Get());
    ok = file.Close() && ok;
    if (ok)
        ok = MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING) != FALSE;
    if (!ok)
        DeleteFileA(temp);
    return ok;
}
