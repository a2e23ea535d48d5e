// Where a batch writes: the output folder box's text made absolute against the current folder,
// never against the process's current directory (which the file dialogs move).
#pragma once

#include <string>

// The absolute, normalised folder for text: text itself when it is absolute ("C:\...", "\\server\..."),
// else text taken relative to currentFolder (a leading "\" to its drive, "C:name" to that drive's
// root). False when text is relative and currentFolder is not absolute, or the result does not fit
// a path buffer.
bool ResolveOutputFolder(const char* text, const char* currentFolder, std::string& folder);
