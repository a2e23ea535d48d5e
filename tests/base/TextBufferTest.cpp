/*
 * Checks that LowerCaseInPlace folds only the bytes A to Z, under a UTF-8 locale as well, and
 * accepts null.
 */
#include "base/TextBuffer.h"
#include "tests/support/Gtest.h"

#include <clocale>
#include <string>

namespace {

TEST(LowerCaseInPlace, FoldsOnlyAToZ)
{
    const char* cases[][2] = {
        {"", ""},
        {".JPG", ".jpg"},
        {"\xC4" "B.TIF", "\xC4" "b.tif"},
        {"@[`{AZaz09\x80\xFF", "@[`{azaz09\x80\xFF"},
    };
    // A non-C locale must change nothing.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // setlocale's returned string may be overwritten by the next call, so it is copied first.
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "C.UTF-8");
    for (const auto& c : cases) {
        std::string text = c[0];
        LowerCaseInPlace(&text[0]);
        EXPECT_EQ(c[1], text) << c[0];
    }
    std::setlocale(LC_ALL, saved.c_str());
    LowerCaseInPlace(nullptr);
}

} // namespace
