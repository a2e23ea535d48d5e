// Reads and writes the registry value "View".
#include "app/ViewValue.h"

const char kViewKeyPath[] = "SOFTWARE\\Veltrane\\Ombrix";

namespace {

constexpr char kViewName[] = "View";

} // namespace

int ReadViewValue(DWORD& value)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kViewKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return 0;
    // Read into a local first: a value of another type or size must not leave part of itself behind.
    DWORD type = 0, read = 0, size = sizeof(read);
    LONG status = RegQueryValueExA(key, kViewName, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(read))
        return 0;
    value = read;
    return 1;
}

int WriteViewValue(DWORD value)
{
    HKEY key = nullptr;
    // Setting one value is all the key is opened for.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kViewKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return 0;
    LONG status =
        RegSetValueExA(key, kViewName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? 1 : 0;
}
