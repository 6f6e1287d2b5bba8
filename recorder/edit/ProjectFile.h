#pragma once

// The project file, ".svp": all of an edit in one file. It has no signature. Little-endian, without gaps:
//
//   u8   sound format: 3 PCM at 11025 Hz, 2 GSM 6.10 at 8000 Hz, 0x12 (in older files 1) GSM at 11025 Hz
//   u32  length of the record stream
//   i32  width, i32 height of the capture rectangle
//   ...  the record stream, a copy of the working file (RecordStream.h)
//   ...  the object list (ObjectStore.h)
//   u32  entry count, then for each entry: its short form (RecordEntry.h), u8 1 if it has a thumbnail, the
//        block map, and the thumbnail if there is one (StoredImage.h)
//   u32  narration length, which readers ignore: the narration is the rest of the file

#include <string>

#include "recorder/movie/QovPlayer.h"

// An earlier file at `path` is replaced only by a complete one.
bool WriteProject(const std::string& path, const CProjectState& project, const CQovPlayer& movie);

enum ProjectStatus {
  PROJECT_LOADED,
  PROJECT_CANNOT_OPEN,
  PROJECT_BAD_FORMAT,
  PROJECT_NO_ROOM,  // On the disk, for the working file.
  PROJECT_NO_MEMORY,
};

struct CProjectLoad {
  ProjectStatus status = PROJECT_LOADED;
  int refusedObjects = 0;  // Of a project that was loaded without them.
  uint32_t streamLength = 0;
};

// Checks the whole file first: a movie of a size that no recording has, without a frame, or with an entry
// whose bytes are not where playback, an edit or a re-dub taken back would read them, is of a bad format.
// Then its stream becomes the file at `workingPath`, and the rest replaces what `project` and `movie` held.
// After a failure all three are as they were.
CProjectLoad ReadProject(const std::string& path, const std::string& workingPath, CProjectState& project,
                         CQovPlayer& movie);
