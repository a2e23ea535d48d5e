// Paths of files beside the program (the settings file, the settings folder, the help file).
#pragma once

#include "base/TextBuffer.h"

#include <windows.h>

// The folder of modulePath followed by name, into out. length is what GetModuleFileNameA returned
// for a buffer of bufferSize characters: a result that filled the buffer means the module path was
// cut, and a cut path must never stand for the program's folder. False, with out empty, then, and
// when the result does not fit capacity.
bool JoinModuleFolder(const char* modulePath, DWORD length, DWORD bufferSize, const char* name, char* out,
                      size_t capacity = kPathCapacity);

// The same for the running program: false when its path could not be read whole.
bool PathBesideProgram(const char* name, char* out, size_t capacity = kPathCapacity);

// The settings file beside the program, "settings.oxs": false as PathBesideProgram is.
bool SettingsFileBesideProgram(char* out, size_t capacity = kPathCapacity);

// The folder the settings file dialog opens in: "Settings" beside the program, or the program's own
// folder where that does not exist. False as PathBesideProgram is.
bool SettingsFolderBesideProgram(char* out, size_t capacity = kPathCapacity);
