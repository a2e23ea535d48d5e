// The numeric edit's arithmetic: reading the number, stepping it, clamping and the rewritten text.
#include "tests/support/Gtest.h"

#include "controls/SpinEdit.h"

#include <climits>
#include <string>

namespace {

// Checks the numeric edit's text arithmetic without any window. FormatSteppedText reads a number
// from a text, steps it by a delta, clamps it and writes the result into a caller's buffer; the
// tables compare those rewritten texts. Separate checks cover ParseSpinValue's saturation,
// StepSpinValue's wider result, WheelNotches, SaturatedProduct and IsPercentText. In the rows, the
// first pair of a SpinBounds limits plain numbers and the second pair limits texts ending in '%'.
// For example, kSize leaves "150" as 150 but rewrites "150%" to "100%".
constexpr SpinBounds kDefault = {0, 100, 0, 100};
constexpr SpinBounds kSigned = {-100, 100, 0, 100};
constexpr SpinBounds kSize = {0, 10000, 0, 100};
constexpr SpinBounds kWhole = {INT_MIN, INT_MAX, INT_MIN, INT_MAX};

// Turns the buffer-filling call into a std::string so EXPECT_EQ can compare texts directly. The
// buffer is sized by the edit's own kSpinValueTextSize, and the return copies the text up to its
// terminator.
std::string Stepped(const char* text, int delta, const SpinBounds& bounds)
{
    char out[kSpinValueTextSize];
    FormatSteppedText(text, delta, bounds, out);
    return out;
}

// Worked rows: "12" by 5 first goes to 10, the multiple of 5 on the side of zero, then one step on
// to 15. "15" is already a multiple, so it goes straight to 20. "-12" by 5 rounds towards zero to
// -10, then steps to -5, while "-12" by -5 ends at -15.
TEST(SpinStep, RoundsToTheStepClampsAndRewrites)
{
    const struct {
        const char* text;
        int delta;
        SpinBounds bounds;
        const char* expected;
    } cases[] = {
        // To the multiple next to the value on the side of zero, then one step on.
        {"12", 5, kDefault, "15"},
        {"15", 5, kDefault, "20"},
        {"15", -5, kDefault, "10"},
        {"12", -5, kDefault, "5"},
        {"-12", 5, kSigned, "-5"},
        {"-12", -5, kSigned, "-15"},
        {"12", 10, kDefault, "20"},
        {"7", 1, kDefault, "8"},
        {"0", -1, kSigned, "-1"},
        // Clamped at both ends, into the plain or the percentage range.
        {"100", 1, kDefault, "100"},
        {"-100", -1, kSigned, "-100"},
        {"0", -1, kDefault, "0"},
        {"150", 0, kDefault, "100"},
        {"-150", 0, kDefault, "0"},
        {"150", 0, kSize, "150"},
        {"150%", 0, kSize, "100%"},
        {"-5%", 0, kSigned, "0%"},
        {"50%", 1, kDefault, "51%"},
        {"100%", 5, kDefault, "100%"},
        // Reading: white space and one sign first, digits up to the first other character.
        {"", 0, kDefault, "0"},
        {"abc", 0, kDefault, "0"},
        {"%", 0, kDefault, "0%"},
        {"  7", 0, kDefault, "7"},
        {"\t+7", 0, kDefault, "7"},
        {"42abc", 0, kDefault, "42"},
        {"5%x", 0, kDefault, "5"},
        {"8x%", 0, kDefault, "8%"},
        {"- 5", 0, kSigned, "0"},
        {"+-5", 0, kSigned, "0"},
        {"-0", 0, kSigned, "0"},
        {"007", 0, kDefault, "7"},
    };
    // SCOPED_TRACE puts the text and the delta into any failure message, so a failing row can be
    // found in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " by " + std::to_string(c.delta));
        EXPECT_EQ(c.expected, Stepped(c.text, c.delta, c.bounds));
    }
}

// A number too long for an int is held at INT_MAX or INT_MIN first and only then clamped to the
// bounds. So "99999999999" with kSize becomes INT_MAX and then 10000. Steps past the int ends stop
// at those ends, and INT_MAX stepped by INT_MIN lands exactly on INT_MIN.
TEST(SpinStep, NumbersBeyondTheIntRangeSaturateBeforeTheyAreClamped)
{
    const struct {
        const char* text;
        int delta;
        SpinBounds bounds;
        const char* expected;
    } cases[] = {
        {"99999999999", 0, kSize, "10000"},
        {"-99999999999", 0, kSigned, "-100"},
        {"99999999999999999999999999", 0, kWhole, "2147483647"},
        {"-99999999999999999999999999", 0, kWhole, "-2147483648"},
        {"2147483648", 0, kWhole, "2147483647"},
        {"-2147483649", 0, kWhole, "-2147483648"},
        {"99999999999%", 0, kSize, "100%"},
        // Steps at and past the ends of the range.
        {"2147483647", 1, kWhole, "2147483647"},
        {"2147483647", INT_MAX, kWhole, "2147483647"},
        {"5", INT_MAX, kWhole, "2147483647"},
        {"-2147483648", -1, kWhole, "-2147483648"},
        {"-2147483648", INT_MIN, kWhole, "-2147483648"},
        {"-2147483648", 1, kWhole, "-2147483647"},
        {"2147483647", INT_MIN, kWhole, "-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " by " + std::to_string(c.delta));
        EXPECT_EQ(c.expected, Stepped(c.text, c.delta, c.bounds));
    }
    // ParseSpinValue on its own saturates, while "-2147483648" is exactly INT_MIN and is read
    // without being cut.
    EXPECT_EQ(INT_MAX, ParseSpinValue("99999999999"));
    EXPECT_EQ(INT_MIN, ParseSpinValue("-2147483648"));
    // StepSpinValue returns a value wider than int: INT_MIN - 1 comes back as -2147483649. The
    // clamp then brings it back into range, giving the -2147483648 rows above.
    EXPECT_EQ(-2147483649LL, StepSpinValue(INT_MIN, -1));
}

// One notch is 120 units of wheel delta, and Ctrl halves the unit to 60 (240 with Ctrl gives 4).
// Shift changes nothing, so 180 gives 1. Partial turns cut towards zero: 119 and -30 give 0.
TEST(SpinStep, WheelNotchesAndSaturatedSteps)
{
    const struct {
        short delta;
        WORD keys;
        int notches;
    } cases[] = {
        {120, 0, 1},   {240, 0, 2},   {-120, 0, -1}, {60, MK_CONTROL, 1}, {-60, MK_CONTROL, -1},
        {60, 0, 0},    {119, 0, 0},   {-30, 0, 0},   {240, MK_CONTROL, 4}, {180, MK_SHIFT, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta) + " keys " + std::to_string(c.keys));
        // The keys go in the low word and the delta in the high word, the way WM_MOUSEWHEEL packs
        // them. The cast to WORD keeps the bit pattern of negative deltas.
        EXPECT_EQ(c.notches, WheelNotches(MAKEWPARAM(c.keys, static_cast<WORD>(c.delta))));
    }
    // Products that would overflow int are held at the end of the range they head for: INT_MIN *
    // -1 gives INT_MAX. Products that fit, such as -2 * 5, pass through unchanged.
    EXPECT_EQ(INT_MAX, SaturatedProduct(INT_MIN, -1));
    EXPECT_EQ(INT_MIN, SaturatedProduct(546, -INT_MAX));
    EXPECT_EQ(-10, SaturatedProduct(-2, 5));
}

// A text is a percentage only when its last character is '%'. A trailing space, a leading '%' or
// an empty text all count as plain.
TEST(SpinStep, PercentageIsTheLastCharacterOnly)
{
    EXPECT_TRUE(IsPercentText("%"));
    EXPECT_TRUE(IsPercentText("50%"));
    EXPECT_FALSE(IsPercentText(""));
    EXPECT_FALSE(IsPercentText("50% "));
    EXPECT_FALSE(IsPercentText("%5"));
}

} // namespace
