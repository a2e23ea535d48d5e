/*
 * Turns a progress dialog into the batch engine's hooks. Every lambda except the overwrite
 * question captures progress by reference, so the dialog must outlive every call.
 */
#include "app/BatchDialogs.h"

#include "app/OverwriteDialog.h"

BatchHooks MakeDialogBatchHooks(CProgressDialog& progress)
{
    BatchHooks hooks;
    hooks.progress = &progress;
    hooks.setRange = [&progress](int count) { progress.SetRange(count); };
    hooks.pump = [&progress] { progress.DispatchWaiting(); };
    hooks.showProgress = [&progress] { ::ShowWindow(progress.m_hWnd, SW_SHOWNORMAL); };
    hooks.keepGoing = [&progress] { return progress.m_continue != 0; };
    hooks.askOverwrite = [](const std::string& target) { return AskOverwrite(target.c_str()); };
    return hooks;
}
