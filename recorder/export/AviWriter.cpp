#include "recorder/export/AviWriter.h"

#include "base/ReplacingFile.h"
#include "framework/Process.h"
#include "recorder/export/AviSoundTrack.h"
#include "recorder/export/AviTimeline.h"

namespace {

constexpr size_t SHORTEST_PATH = 4;
constexpr int PROGRESS_DONE = 100;

std::string MakeTempPath(const char* name) { return TempFolder() + name; }

// The file is opened for the first frame, which tells the size.
bool WriteVideo(const std::string& path, CAviFile& video, uint64_t soundBytes, const CExportSource& source,
                const CCursorImages& cursorImages, const ExportProgress& progress) {
  const auto writeFrame = [&](const CQxImage& frame) {
    return (video.IsOpen() || video.Open(path, frame.Width(), frame.Height())) && video.WriteFrame(frame) &&
           video.HasRoomFor(soundBytes);
  };
  const bool isRendered = CAviTimeline(source, cursorImages, writeFrame).Render(progress);
  return video.Close() && isRendered;
}

bool SaveSilent(const std::string& path, const std::string& videoPath) {
  CFile video(videoPath, "rb");
  CReplacingFile out(path);
  const bool isSaved = video.IsOpen() && out.WriteFrom(video, video.Size()) && out.Commit();
  video.Close();
  DeleteFileA(videoPath.c_str());
  return isSaved;
}

bool SaveWithSound(const std::string& path, const std::string& videoPath, const std::string& soundPath,
                   const CAviOptions& options) {
  {
    CReplacingFile out(path, ".avi");  // Video for Windows chooses the format by the extension.
    if (!out.Ok()) return false;
    const MergeResult result = MergeAudioVideo(videoPath, soundPath, out.HandOver());
    if (result == MERGE_OK) return out.Commit();
    options.onMergeFailure(result);
  }  // The failed draft goes first, as the copy may need its room.
  return SaveSilent(path, videoPath);
}

}  // namespace

bool SaveAvi(const std::string& path, CAviFile& video, const CExportSource& source,
             const CAviOptions& options, const ExportProgress& progress) {
  if (path.size() < SHORTEST_PATH) return false;
  const std::string videoPath = MakeTempPath("tembrio_temp.avi");
  const std::string soundPath = MakeTempPath("tembrio_temp.wav");

  CAviSoundTrack sound(source);
  if (!sound.IsEmpty() && !sound.Create(soundPath)) return false;
  if (!WriteVideo(videoPath, video, sound.Size(), source, options.cursorImages, progress)) return false;

  const bool isSaved = sound.IsEmpty()
                           ? SaveSilent(path, videoPath)
                           : sound.Write(progress) && SaveWithSound(path, videoPath, soundPath, options);
  if (isSaved) progress(PROGRESS_DONE);
  return isSaved;
}
