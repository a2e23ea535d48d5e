// The registry value "View": what is read back, and what a value of the wrong kind gives.
#include "tests/support/Gtest.h"

#include "app/ViewValue.h"

#include <windows.h>

namespace {

// Deleting the key before and after each test stops a value from another test or run from being
// read.
class ViewValue : public testing::Test {
protected:
    void SetUp() override { RegDeleteKeyA(HKEY_CURRENT_USER, kViewKeyPath); }
    void TearDown() override { RegDeleteKeyA(HKEY_CURRENT_USER, kViewKeyPath); }

    // Writes raw bytes of any type and length as "View". A failed ASSERT here only returns from
    // this helper, not from the test.
    void Store(DWORD type, const void* data, DWORD size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kViewKeyPath, 0, nullptr, 0, KEY_SET_VALUE,
                                                 nullptr, &key, nullptr));
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "View", 0, type, static_cast<const BYTE*>(data), size));
        RegCloseKey(key);
    }
};

TEST_F(ViewValue, WrittenValueReadsBackAsADword)
{
    // Each id is written and read straight back. The loop ends at 5 and the stored format is
    // checked afterwards.
    for (DWORD id : {1037u, 1038u, 1039u, 1040u, 5u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(1, WriteViewValue(id));
        DWORD read = 0;
        EXPECT_EQ(1, ReadViewValue(read));
        EXPECT_EQ(id, read);
    }
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kViewKeyPath, 0, KEY_QUERY_VALUE, &key));
    DWORD type = 0, size = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "View", nullptr, &type, nullptr, &size));
    RegCloseKey(key);
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(4u, size);
}

TEST_F(ViewValue, MissingOrForeignValuesLeaveThePresetAlone)
{
    // ReadViewValue returns 0 without a usable value and must leave the caller's preset untouched.
    DWORD read = 1037;
    EXPECT_EQ(0, ReadViewValue(read)); // no key at all
    EXPECT_EQ(1037u, read);

    const unsigned char bytes[8] = {0x0F, 0x04, 0, 0, 0x0F, 0x04, 0, 0};
    const struct {
        const char* name;
        DWORD type;
        DWORD size;
    } cases[] = {
        {"two binary bytes", REG_BINARY, 2},
        {"four binary bytes", REG_BINARY, 4},
        {"eight binary bytes", REG_BINARY, 8},
        {"text", REG_SZ, 5},
        {"a dword of two bytes", REG_DWORD, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The REG_SZ case stores "1039" with its terminator (5 bytes). Every other case stores the
        // first size bytes of the table.
        Store(c.type, c.type == REG_SZ ? static_cast<const void*>("1039") : bytes, c.size);
        // The preset is restored in each pass so that a case which changed it shows up.
        read = 1037;
        EXPECT_EQ(0, ReadViewValue(read));
        EXPECT_EQ(1037u, read);
    }
}

} // namespace
