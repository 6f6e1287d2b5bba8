#pragma once

#include <string>

#include "recorder/export/AviFile.h"
#include "recorder/export/AviMerge.h"
#include "recorder/export/Export.h"

struct CCursorImages;

struct CAviOptions {
  const CCursorImages& cursorImages;
  // Told why the sound could not be merged in, before the video is saved without it.
  std::function<void(MergeResult)> onMergeFailure;
};

// Renders the movie to `path` at 15 frames a second, through `video` and the codec that the user picks in the
// system's dialog. False when that dialog is cancelled, when anything cannot be read, decoded or written, and
// when the file would come near 2 GiB; an earlier file at `path` is then as it was.
bool SaveAvi(const std::string& path, CAviFile& video, const CExportSource& source,
             const CAviOptions& options, const ExportProgress& progress);
