// The overwrite rule of one file: whether its output is written, the file is skipped or the batch
// stops, from the target's existence, the batch-wide answers and the question's answer.
#pragma once

#include <functional>

// The batch-wide answers Yes to All and No to All; none at the start of every batch. Once either
// is set the question is not asked again, so at most one of them becomes set.
struct OverwriteAnswers {
    int yesToAll = 0;
    int noToAll = 0;
};

// The question's answers: the end codes of the overwrite dialog (Esc and the close box give Cancel).
enum OverwriteAnswer {
    kAnswerYes = 1,
    kAnswerCancel = 2,
    kAnswerYesToAll = 6,
    kAnswerNo = 7,
    kAnswerNoToAll = 8,
};

enum class OverwriteAction {
    Write, // convert the file and write its output
    Skip,  // nothing is written for this file; the batch goes on
    Stop,  // nothing is written for this file and the batch ends
};

// The action for an answer, setting the matching batch-wide flag. Any unknown answer counts as Yes.
OverwriteAction ApplyOverwriteAnswer(int answer, int& yesToAll, int& noToAll);

// The whole rule: a missing target is written; an existing one follows the flags, or ask() when
// neither is set (ask is called at most once and only then; without ask the file is skipped).
OverwriteAction DecideOverwrite(bool targetExists, int& yesToAll, int& noToAll, const std::function<int()>& ask);
