/*
 * Reads and writes settings files as raw bytes and parses them into entries in file order.
 * ParseIni splits the text on '\n', trims spaces, tabs and '\r', and notes the current section for
 * each key=value line. ReadFileBytes flushes the profile cache before reading, so what the profile
 * API wrote is on disk. ReadIniFile combines the two, and WriteFileBytes replaces a file's
 * contents.
 */
#include "tests/support/IniText.h"

#include <windows.h>

namespace testutil {

namespace {

std::string Trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return "";
    size_t end = text.find_last_not_of(" \t\r");
    // For example, "  a=1\r" gives begin 2 and end 5, which is "a=1".
    return text.substr(begin, end - begin + 1);
}

} // namespace

std::vector<IniEntry> ParseIni(const std::string& text)
{
    std::vector<IniEntry> entries;
    std::string section;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trim(text.substr(start, end - start));
        // Steps past the '\n'; a last line with no newline ends at the end of the text.
        start = end + 1;
        // "[]" sets an empty section. Keys before any header get the section "".
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // Only the first '=' splits the line, so "a=b=c" gives the key "a" and the value "b=c".
        size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        entries.push_back({section, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))});
    }
    return entries;
}

std::string ReadFileBytes(const std::string& path)
{
    // The profile functions may still hold changes for the file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    DWORD read = 0;
    // The loop stops at end of file (0 bytes read) or when a read fails.
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

std::vector<IniEntry> ReadIniFile(const std::string& path)
{
    return ParseIni(ReadFileBytes(path));
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // CREATE_ALWAYS empties a file that exists, and no other handle may share it while it is
    // written.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // A partial write counts as failure.
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    CloseHandle(file);
    return ok;
}

} // namespace testutil
