/*
 * Makes the AVI in stages over two temporary files. The sound file is created, the video is
 * rendered, the sound is written, and the two are merged into a draft that replaces the file at
 * `path` once it is complete. Without sound, or when the merge fails, the video alone is copied
 * there. When saving fails altogether, SaveAvi deletes both temporary files.
 */
#include "recorder/export/AviWriter.h"

#include "base/ReplacingFile.h"
#include "framework/Process.h"
#include "recorder/export/AviSoundTrack.h"
#include "recorder/export/AviTimeline.h"

namespace {

constexpr char VIDEO_FILE_NAME[] = "tembrio_temp.avi";
constexpr char SOUND_FILE_NAME[] = "tembrio_temp.wav";
constexpr size_t SHORTEST_PATH = 4;
constexpr int PROGRESS_DONE = 100;

std::string MakeTempPath(const char* name) { return TempFolder() + name; }

// The file is opened for the first frame, which tells the size.
bool WriteVideo(const std::string& path, CAviFile& video, uint64_t soundBytes, const CExportSource& source,
                const CCursorImages& cursorImages, const ExportProgress& progress) {
  // The sound is merged in later, so the room for it is checked after each frame, and a video that
  // grows too large stops the rendering early.
  const auto writeFrame = [&](const CQxImage& frame) {
    return (video.IsOpen() || video.Open(path, frame.Width(), frame.Height())) && video.WriteFrame(frame) &&
           video.HasRoomFor(soundBytes);
  };
  const bool isRendered = CAviTimeline(source, cursorImages, writeFrame).Render(progress);
  // Close stands first so that the file is closed after a failed rendering too, before SaveAvi
  // deletes it.
  return video.Close() && isRendered;
}

bool SaveSilent(const std::string& path, const std::string& videoPath) {
  CFile video(videoPath, "rb");
  CReplacingFile out(path);
  const bool isSaved = video.IsOpen() && out.WriteFrom(video, video.Size()) && out.Commit();
  // Closed first, since an open handle can keep Windows from deleting the file.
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

bool RenderAndSave(const std::string& path, CAviFile& video, const CExportSource& source,
                   const CAviOptions& options, const ExportProgress& progress) {
  const std::string videoPath = MakeTempPath(VIDEO_FILE_NAME);
  const std::string soundPath = MakeTempPath(SOUND_FILE_NAME);

  CAviSoundTrack sound(source);
  // Done ahead of the rendering, so that a converter or file that cannot be opened shows before
  // the long part.
  if (!sound.IsEmpty() && !sound.Create(soundPath)) return false;
  if (!WriteVideo(videoPath, video, sound.Size(), source, options.cursorImages, progress)) return false;
  if (sound.IsEmpty()) return SaveSilent(path, videoPath);
  // Write closes the sound file, which the merge then reads.
  return sound.Write(progress) && SaveWithSound(path, videoPath, soundPath, options);
}

}  // namespace

bool SaveAvi(const std::string& path, CAviFile& video, const CExportSource& source,
             const CAviOptions& options, const ExportProgress& progress) {
  if (path.size() < SHORTEST_PATH) return false;
  if (RenderAndSave(path, video, source, options, progress)) {
    progress(PROGRESS_DONE);
    return true;
  }
  // They may be what has filled the disk, and would leave no room to save even the project.
  for (const char* name : {VIDEO_FILE_NAME, SOUND_FILE_NAME}) DeleteFileA(MakeTempPath(name).c_str());
  return false;
}
