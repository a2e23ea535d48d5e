// The interface side of a batch made of its two dialogs: reports and Cancel through the progress
// dialog, the overwrite question through CConfirmOverwriteDialog.
#pragma once

#include "app/ProgressDialog.h"
#include "engine/BatchRun.h"

// Hooks that set progress's range, show its window before each report (it is created hidden),
// report to it, test its continue flag, dispatch the thread's messages while the batch waits and
// ask the question over the window active at that moment.
// progress must outlive the batch.
BatchHooks MakeDialogBatchHooks(CProgressDialog& progress);
