#pragma once

#include <string>

enum MergeResult {
  MERGE_OK = 0,
  MERGE_NO_VIDEO = 1,
  MERGE_NO_AUDIO = 2,
  MERGE_NOT_VIDEO = 3,
  MERGE_NOT_AUDIO = 4,
  MERGE_NOT_SAVED = 5,
  MERGE_AUDIO_FAULT = 101,  // The system crashed while it opened the sound.
};

// Writes the video of an AVI file and the sound of a WAV file into a third file, whose name ends in ".avi".
MergeResult MergeAudioVideo(const std::string& videoPath, const std::string& audioPath,
                            const std::string& outputPath);

// The warning for the user. Empty for MERGE_OK, and for MERGE_AUDIO_FAULT, whose text is "badaudiosync" in
// the text table.
const char* MergeFailureText(MergeResult result);
