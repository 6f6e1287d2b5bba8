#pragma once

// A self-playing executable is three things in a row:
//
//   the player stub   S bytes, a copy of Player.exe
//   a record stream   the edited movie, its objects painted into the frames and its sound in GSM 6.10
//   S                 u32, little-endian
//
// So the last four bytes of the file say where the stream starts, and it ends just before them.

#include <string>

#include "recorder/export/ExeOptions.h"
#include "recorder/export/Export.h"

// The stub's name in the program folder.
constexpr char PLAYER_STUB_NAME[] = "Player.exe";

// Writes the movie to `path`, behind a copy of the file `stubPath`. False when anything cannot be read,
// decoded, converted or written; an earlier file at `path` is then as it was.
bool SaveExe(const std::string& path, const std::string& stubPath, const CExportSource& source,
             const CExeOptions& options, const ExportProgress& progress);
