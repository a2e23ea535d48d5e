#include "engine/OutputNaming.h"

#include "app/MainDialog.h"
#include "engine/PathHelpers.h"

#include <string>

bool FormatOutputPath(char* out, size_t capacity, const char* folder, const char* baseName)
{
    return FormatBounded(out, capacity, "%s\\%s%s", folder, baseName, ".gif");
}

bool CMainDialog::BuildOutputName(char* path, int index)
{
    const std::string base = SplitPath(path).name;
    char prefix[kPathCapacity] = "";
    char suffix[kPathCapacity] = "";
    GetDlgItemText(IDC_PREFIX, prefix, kPathCapacity);
    GetDlgItemText(IDC_SUFFIX, suffix, kPathCapacity);

    // The name is built apart from path, which it replaces only when it fits.
    char middle[kPathCapacity] = "";
    bool ok = true;
    switch (ReadComboIndex(IDC_NAME_PATTERN)) {
    case 0:
        ok = FormatBounded(middle, sizeof(middle), "%s", base.c_str());
        break;
    case 1:
        ok = FormatBounded(middle, sizeof(middle), "%s_%i", base.c_str(), index);
        break;
    case 2:
        ok = FormatBounded(middle, sizeof(middle), "%i_%s", index, base.c_str());
        break;
    default:
        break;
    }
    char name[kPathCapacity];
    if (!ok || !FormatBounded(name, sizeof(name), "%s%s%s", prefix, middle, suffix)) {
        path[0] = '\0';
        return false;
    }
    CopyBounded(path, kPathCapacity, name);
    return true;
}
