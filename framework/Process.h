#pragma once

#include <string>

#include "base/File.h"

// The user's temp folder, with its closing backslash.
std::string TempFolder();

// The running executable.
std::string ProgramPath();
// The same, open for reading, even when its path has letters that the system's code page lacks.
CFile OpenProgramFile();

// Ends the process at once, from any thread. No destructor runs, so nothing waits for another thread.
[[noreturn]] void EndProcess(int exitCode);
