#pragma once

#include <string>

#include "recorder/movie/QovPlayer.h"

// A file in a folder that lasts as long as the process.
std::string ScratchPath(const char* name);
// Writes the file, and gives its path.
std::string ScratchFile(const char* name, ByteSpan bytes);

// Does to a movie that has loaded what a user would: plays, seeks, previews, edits, undoes and exports it.
void WorkOut(CQovPlayer& movie, CProjectState& project);
