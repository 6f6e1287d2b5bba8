#pragma once

#include <string>

// The user's temp folder, with its closing backslash.
std::string TempFolder();

// The running executable.
std::string ProgramPath();

// Ends the process at once, from any thread. No destructor runs, so nothing waits for another thread.
[[noreturn]] void EndProcess(int exitCode);
