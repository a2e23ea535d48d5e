// The program's help: the topic of the compiled help file beside the program in the system's help
// viewer, or, where the viewer cannot show it, the same page from the HTML files installed beside
// the program in the system's browser.
#pragma once

#include <windows.h>

// The file and topic names beside the program.
extern const char kHelpTopicTarget[]; // "Ombrix.chm::\welcome_to_Lintavo.htm"
extern const char kHelpPagePath[];    // the same topic as a plain page: "help\welcome_to_Lintavo.htm"

// What the help route asks of the system; tests put their own in place so that no viewer or
// browser opens.
struct HelpSystem {
    // Whether the help viewer has an HTML engine to show its topics with.
    bool (*htmlEngineAvailable)();
    // Opens target ("file::\topic") in the help viewer; the viewer's window, or null.
    HWND (*displayTopic)(const char* target);
    // Opens an HTML file in the system's browser; false when that failed.
    bool (*openPage)(const char* path);
    // Closes every help viewer window of the process.
    void (*closeAll)();
};

// The system's own help route; null restores it.
void SetHelpSystem(const HelpSystem* system);

// Opens the help for a program in programFolder (ending in "\"): the viewer first when it has an
// HTML engine, else, or when it shows nothing, the page in the browser. When the page does not open
// either, a message box over owner names its path. Nothing opens when a path does not fit.
void ShowHelp(HWND owner, const char* programFolder);

// Closes the help viewer windows this process opened; call it before COM is shut down.
void CloseHelpWindows();
