// Output base names and output paths.
#include "engine/OutputNaming.h"

#include "base/PathHelpers.h"

#include <cstring>
#include <string>

bool FormatOutputPath(char* out, size_t capacity, const char* folder, const char* baseName)
{
    return FormatBounded(out, capacity, "%s\\%s%s", folder, baseName, ".gif");
}

bool BuildOutputBaseName(char* out, size_t capacity, const char* sourcePath, int index, const NamingOptions& naming)
{
    const std::string base = SplitPath(sourcePath).name;
    // The name is built apart from out, which it replaces only when it fits.
    char middle[kPathCapacity] = "";
    bool ok = true;
    switch (naming.pattern) {
    case 0:
        ok = FormatBounded(middle, sizeof(middle), "%s", base.c_str());
        break;
    case 1:
        // For "C:\pics\cat.png", index 3 and prefix "p_" this ends as "p_cat_3".
        ok = FormatBounded(middle, sizeof(middle), "%s_%i", base.c_str(), index);
        break;
    case 2:
        ok = FormatBounded(middle, sizeof(middle), "%i_%s", index, base.c_str());
        break;
    default:
        break;
    }
    char name[kPathCapacity];
    if (!ok ||
        !FormatBounded(name, sizeof(name), "%s%s%s", naming.prefix.c_str(), middle, naming.suffix.c_str()) ||
        !CopyBounded(out, capacity, name)) {
        // A capacity of zero gets nothing written, not even the terminator.
        if (capacity)
            out[0] = '\0';
        return false;
    }
    return true;
}

bool IsSafeNameText(const char* text)
{
    if (!text)
        return true;
    // Any "..", even inside "a..b", is refused before the characters are checked.
    if (std::strstr(text, ".."))
        return false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (*p < 0x20 || *p == 0x7F || std::strchr("\\/:*?\"<>|", *p))
            return false;
    return true;
}
