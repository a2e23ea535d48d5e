// Reading settings files the way a person would: the sections and keys as written, in file order.
#pragma once

#include <string>
#include <vector>

namespace testutil {

struct IniEntry {
    std::string section;
    std::string key;
    std::string value; // as written, quotes included
    bool operator==(const IniEntry& other) const
    {
        return section == other.section && key == other.key && value == other.value;
    }
};

// The entries of an INI text; blank lines and lines outside "key=value" are skipped.
std::vector<IniEntry> ParseIni(const std::string& text);
// The same for a file ("" when it cannot be read).
std::vector<IniEntry> ReadIniFile(const std::string& path);
// The file's bytes, or "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Replaces the file's contents with bytes.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

} // namespace testutil
