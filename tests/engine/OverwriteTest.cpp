// The overwrite rule: target existence by the two batch-wide answers by the question's answer.
#include "tests/support/Gtest.h"

#include "engine/Overwrite.h"

#include <string>

namespace {

// Maps an action to the text the case table uses, so a mismatch prints readable names; any other
// value gives ?.
const char* Name(OverwriteAction action)
{
    switch (action) {
    case OverwriteAction::Write:
        return "write";
    case OverwriteAction::Skip:
        return "skip";
    case OverwriteAction::Stop:
        return "stop";
    }
    return "?";
}

TEST(Overwrite, ExistenceFlagsAndAnswers)
{
    const struct {
        bool exists;
        int yesToAll, noToAll;
        int answer; // 0: the question must not be asked
        const char* action;
        int yesAfter, noAfter;
    } cases[] = {
        {false, 0, 0, 0, "write", 0, 0},
        {false, 0, 1, 0, "write", 0, 1}, // No to All leaves missing targets alone
        {true, 1, 0, 0, "write", 1, 0},
        {true, 0, 1, 0, "skip", 0, 1},
        {true, 0, 0, kAnswerYes, "write", 0, 0},
        {true, 0, 0, kAnswerYesToAll, "write", 1, 0},
        {true, 0, 0, kAnswerNo, "skip", 0, 0},
        {true, 0, 0, kAnswerNoToAll, "skip", 0, 1},
        {true, 0, 0, kAnswerCancel, "stop", 0, 0},
        {true, 0, 0, 3, "write", 0, 0}, // any other end code counts as Yes
        {true, 0, 0, -1, "write", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("exists=") + (c.exists ? "1" : "0") + " yes=" + std::to_string(c.yesToAll) +
                     " no=" + std::to_string(c.noToAll) + " answer=" + std::to_string(c.answer));
        // yes and no go in by reference and may be set by the answer. asked counts calls to the
        // question, which happens only when the target exists and neither batch-wide answer is
        // set.
        int yes = c.yesToAll, no = c.noToAll, asked = 0;
        OverwriteAction action = DecideOverwrite(c.exists, yes, no, [&] {
            ++asked;
            return c.answer;
        });
        EXPECT_STREQ(c.action, Name(action));
        EXPECT_EQ(c.answer != 0 ? 1 : 0, asked);
        EXPECT_EQ(c.yesAfter, yes);
        EXPECT_EQ(c.noAfter, no);
    }
}

TEST(Overwrite, NobodyToAskReplacesNothing)
{
    int yes = 0, no = 0;
    // With no callback, the two batch-wide answers must stay unset as well.
    EXPECT_EQ(OverwriteAction::Skip, DecideOverwrite(true, yes, no, nullptr));
    EXPECT_EQ(OverwriteAction::Write, DecideOverwrite(false, yes, no, nullptr));
    EXPECT_EQ(0, yes + no);
}

} // namespace
