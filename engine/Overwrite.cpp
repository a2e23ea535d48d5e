/*
 * Turns a target's existence, the batch-wide flags and at most one asked answer into write, skip
 * or stop, setting a flag for either to-all answer.
 */
#include "engine/Overwrite.h"

OverwriteAction ApplyOverwriteAnswer(int answer, int& yesToAll, int& noToAll)
{
    switch (answer) {
    case kAnswerCancel:
        return OverwriteAction::Stop;
    case kAnswerYesToAll:
        yesToAll = 1;
        return OverwriteAction::Write;
    case kAnswerNo:
        return OverwriteAction::Skip;
    case kAnswerNoToAll:
        noToAll = 1;
        return OverwriteAction::Skip;
    default:
        return OverwriteAction::Write;
    }
}

OverwriteAction DecideOverwrite(bool targetExists, int& yesToAll, int& noToAll, const std::function<int()>& ask)
{
    // A missing target is written even after No to All.
    if (!targetExists || yesToAll)
        return OverwriteAction::Write;
    if (noToAll)
        return OverwriteAction::Skip;
    // Without anyone to ask, nothing is replaced.
    return ApplyOverwriteAnswer(ask ? ask() : kAnswerNo, yesToAll, noToAll);
}
