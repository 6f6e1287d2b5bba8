#pragma once

// The project that the program has open: theGlobal, the play thread's movie and the working file. For the UI
// thread, which tells the user of failures.

#include <string>

#include "recorder/edit/History.h"
#include "recorder/edit/ProjectFile.h"

// Waits for a recording that is still being parsed.
bool SaveOpenProject(const std::string& path);

// Stops playback first. After a failure nothing has changed.
CProjectLoad LoadOpenProject(const std::string& path);

// Tells apart what the user could have changed since: objects, entries and narration. Waits for a recording
// that is still being parsed.
size_t FingerprintOfOpenProject();

extern CHistory theHistory;
