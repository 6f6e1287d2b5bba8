#pragma once

#include <string>

// The few file operations that the C library lacks. Windows and POSIX each have their own source file.

// The folder that holds `path`, with its closing separator.
std::string FolderOf(const std::string& path);

// Puts the closed file `source` on the disk for good, then gives it the name `target` in one step, replacing
// a file of that name unless it is read-only. Both lie in the same folder. After a failure `target` is as it
// was.
bool SwapIn(const std::string& source, const std::string& target);
