// Paths beside the program: a cut module path or a result that does not fit gives no path at all.
#include "tests/support/Gtest.h"

#include "app/ProgramPath.h"

#include <cstring>
#include <string>

namespace {

// Each case gives JoinModuleFolder a module path, the length a GetModuleFileNameA call would have
// returned and that call's buffer size. A length equal to the buffer size (18 of 18 in the "cut
// module path" case) is expected to give no path, as are an empty module path, a module path with
// no backslash, and a result larger than the output capacity.
TEST(ProgramPath, JoinsTheModuleFolderOnlyWhenEverythingFits)
{
    // The folder is 2064 characters long, so the "result too long" case fails on the joined length
    // alone.
    const std::string longFolder = "C:\\" + std::string(2060, 'a') + "\\";
    const struct {
        const char* name;
        std::string module;
        DWORD length; // what GetModuleFileNameA returned
        DWORD bufferSize;
        const char* file;
        size_t capacity;
        const char* expected; // nullptr: no path
    } cases[] = {
        {"plain", "Z:\\opt\\ombrix\\ombrix.exe", 24, 2080, "settings.oxs", kPathCapacity,
         "Z:\\opt\\ombrix\\settings.oxs"},
        {"folder only", "Z:\\opt\\ombrix\\ombrix.exe", 24, 2080, "", kPathCapacity, "Z:\\opt\\ombrix\\"},
        {"cut module path", "Z:\\opt\\ombrix\\ombr", 18, 18, "settings.oxs", kPathCapacity, nullptr},
        {"no module path", "", 0, 2080, "settings.oxs", kPathCapacity, nullptr},
        {"result too long", longFolder + "ombrix.exe", DWORD(longFolder.size() + 10), 2080,
         "welcome_to_Lintavo_and_more.htm", kPathCapacity, nullptr},
        {"small output", "Z:\\opt\\ombrix.exe", 17, 2080, "settings.oxs", 10, nullptr},
        {"no folder", "ombrix.exe", 10, 2080, "settings.oxs", kPathCapacity, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char out[kPathCapacity];
        // Filling the output with 'x' first means the string check below also shows that a failed
        // join writes an empty string and leaves no bytes from the fill in front of the
        // terminator.
        std::memset(out, 'x', sizeof(out));
        bool ok = JoinModuleFolder(c.module.c_str(), c.length, c.bufferSize, c.file, out, c.capacity);
        // A null expected value means the join must report failure; any other value means success.
        EXPECT_EQ(c.expected != nullptr, ok);
        EXPECT_STREQ(c.expected ? c.expected : "", out);
    }
}

TEST(ProgramPath, BesideTheRunningProgram)
{
    char module[kPathCapacity] = "";
    ASSERT_GT(GetModuleFileNameA(nullptr, module, sizeof(module)), 0u);
    // The expected folder is the module path up to and including its last backslash, so
    // PathBesideProgram must give that prefix followed by the file name.
    std::string folder(module, std::strrchr(module, '\\') + 1);
    char out[kPathCapacity];
    ASSERT_TRUE(PathBesideProgram("Settings", out, sizeof(out)));
    EXPECT_EQ(folder + "Settings", out);
}

} // namespace
