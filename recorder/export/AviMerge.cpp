/*
 * Opens the video and the sound as editable streams, checks their types and saves both into a new
 * file without converting them. Each step that fails has its own MergeResult, which
 * MergeFailureText turns into a text. Success needs more than a good return value from the save:
 * the index of the output is checked as well.
 */
#include "recorder/export/AviMerge.h"

#include "framework/FaultGuard.h"
#include "recorder/export/AviFile.h"

namespace {

constexpr DWORD UNCHANGED = 0xFFFFFFFF;

// Takes over `opened`.
AviStreamHandle EditableCopy(PAVISTREAM opened) {
  // Releases `opened` on return, whether or not the copy was made.
  const AviStreamHandle source(opened);
  PAVISTREAM copy = nullptr;
  return AviStreamHandle(CreateEditableStream(&copy, source.get()) == AVIERR_OK ? copy : nullptr);
}

AviStreamHandle OpenEditable(const std::string& path, DWORD type) {
  PAVISTREAM stream = nullptr;
  if (AVIStreamOpenFromFileA(&stream, path.c_str(), type, 0, OF_READ | OF_SHARE_DENY_WRITE, nullptr) !=
      AVIERR_OK)
    return nullptr;
  return EditableCopy(stream);
}

bool IsOfType(PAVISTREAM stream, DWORD type) {
  AVISTREAMINFOA info{};
  return AVIStreamInfoA(stream, &info, sizeof info) == AVIERR_OK && info.fccType == type;
}

// Returning true would abort the save.
BOOL CALLBACK SaveProgressCallback(int) { return FALSE; }

// Both streams are copied as they are. Naming a sound format, even the stream's own, would put a converter in
// between, and none converts from GSM to GSM.
bool SaveStreams(const std::string& path, PAVISTREAM video, PAVISTREAM audio) {
  AVICOMPRESSOPTIONS videoOptions{};
  videoOptions.fccType = streamtypeVIDEO;
  videoOptions.dwKeyFrameEvery = UNCHANGED;
  videoOptions.dwQuality = UNCHANGED;
  videoOptions.dwFlags = AVICOMPRESSF_KEYFRAMES | AVICOMPRESSF_DATARATE | AVICOMPRESSF_VALID;

  AVICOMPRESSOPTIONS audioOptions{};
  audioOptions.fccType = streamtypeAUDIO;
  audioOptions.dwFlags = AVICOMPRESSF_VALID;

  PAVISTREAM streams[] = {video, audio};
  AVICOMPRESSOPTIONS* options[] = {&videoOptions, &audioOptions};
  // The index needs an entry for each video frame and at least one for sound: 150 frames ask for
  // 151 entries, so a file that got no sound at all does not pass.
  return AVISaveVA(path.c_str(), nullptr, SaveProgressCallback, 2, streams, options) == AVIERR_OK &&
         IsCompleteAvi(path, AVIStreamLength(video) + 1);
}

}  // namespace

MergeResult MergeAudioVideo(const std::string& videoPath, const std::string& audioPath,
                            const std::string& outputPath) {
  // Declared before the streams, so it is destroyed after them: they must be released while the
  // library is still initialised.
  const CAviLibrary library;
  const AviStreamHandle video = OpenEditable(videoPath, streamtypeVIDEO);
  if (!video) return MERGE_NO_VIDEO;
  AviStreamHandle audio;
  // Only opening the sound is guarded. A crash there gets a result of its own, apart from a plain
  // failure, which leaves `audio` null.
  if (!RunGuarded([&] { audio = OpenEditable(audioPath, streamtypeAUDIO); })) return MERGE_AUDIO_FAULT;
  if (!audio) return MERGE_NO_AUDIO;
  if (!IsOfType(video.get(), streamtypeVIDEO)) return MERGE_NOT_VIDEO;
  if (!IsOfType(audio.get(), streamtypeAUDIO)) return MERGE_NOT_AUDIO;
  return SaveStreams(outputPath, video.get(), audio.get()) ? MERGE_OK : MERGE_NOT_SAVED;
}

// The two video texts differ only in the full stop, while both sound failures share one text.
const char* MergeFailureText(MergeResult result) {
  switch (result) {
    case MERGE_NO_VIDEO:
      return "Error writing video";
    case MERGE_NOT_VIDEO:
      return "Error writing video.";
    case MERGE_NO_AUDIO:
    case MERGE_NOT_AUDIO:
      return "Error writing audio.";
    case MERGE_NOT_SAVED:
      return "Unable to merge audio and video";
    default:
      return "";
  }
}
