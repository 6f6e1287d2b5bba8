/*
 * Puts a loaded movie through playing, previewing, editing, undoing and exporting, mostly to see
 * that nothing crashes; many results are dropped on purpose. WorkOut leads, and Preview and Export
 * do the drawing and writing for it. The scratch functions share one temporary folder, made on
 * first use and removed when the process exits normally. Failing to set up files aborts, as does
 * an undo that does not restore the duration.
 */
#include "tests/fuzz/MovieWorkout.h"

#include <cstdlib>
#include <filesystem>

#include "recorder/edit/History.h"
#include "recorder/edit/PreviewGeometry.h"
#include "recorder/edit/ZoomView.h"
#include "recorder/export/AviTimeline.h"
#include "recorder/export/ExeStreamWriter.h"
#include "recorder/movie/PreviewComposer.h"
#include "tests/support/ScarceMemory.h"

namespace {

// A few bytes may ask for a picture the size of a wall. That is allowed, but would take up the whole run.
const CScarceMemory noLargePictures(1 << 18, SIZE_MAX);

constexpr size_t OBJECTS_PREVIEWED = 6;
constexpr int VIDEO_FRAMES = 12;
constexpr size_t EXECUTABLE_EVERY = 16;  // Setting up an encoder takes longer than all the rest.

struct CScratchFolder {
  CScratchFolder() {
    // mkdtemp replaces the X's of path in place, so path must already hold the template; its
    // initializer runs before this body.
    if (!mkdtemp(path.data())) std::abort();
  }
  ~CScratchFolder() { std::filesystem::remove_all(path); }

  std::string path = std::filesystem::temp_directory_path() / "movie-fuzz-XXXXXX";
};

// The images are kept between runs. One whose creation failed for lack of memory has no pixels and
// is tried again at the next call.
const CCursorImages& CursorImages() {
  static CCursorImages images;
  for (CQxImage* image : {&images.cursorImage, &images.leftClickImage, &images.rightClickImage}) {
    if (!image->HasPixels() && image->Create(CURSOR_IMAGE_SIZE, CURSOR_IMAGE_SIZE) == QX_OK)
      std::fill_n(image->Row(0), image->Pixels().size(), CPixel(1, 2, 3, 255));
  }
  return images;
}

void Preview(CQovPlayer& movie, const CProjectState& project, uint32_t time) {
  movie.SeekTo(time);
  CRenderRequest request{true, project.objects, {}};
  // Only ever shortens the list: min keeps a list of fewer than six at its own size.
  request.visibleObjects.resize(std::min(request.visibleObjects.size(), OBJECTS_PREVIEWED));
  // The last object fades even when the cut above has taken it out of the visible ones.
  if (!project.objects.empty()) request.fadingObjects = {{project.objects.back(), true}};

  CPreviewComposer(movie, CursorImages()).Render(request, [&](const CPreviewPicture& picture) {
    const CPreviewGeometry geometry({0, 0, 400, 300}, picture.image->Size());
    for (const auto& object : request.visibleObjects) {
      ZoomedViewRect(object->rect, ZOOM_ALPHA_FULL / 2, picture.image->Size());
      geometry.HitTestHandles(object->rect, {10, 10});
      geometry.DragCorner(object->rect, HANDLE_TOP_LEFT, {10, 10}, 32);
      geometry.Move(object->rect, {10, 10}, {50, 0});
    }
  });
}

void Export(const CExportSource& source) {
  int frames = 0;
  CAviTimeline(source, CursorImages(), [&](const CQxImage&) {
    // Returns false at the twelfth frame, which asks the timeline to stop there.
    return ++frames < VIDEO_FRAMES;
  }).Render([](int) {});

  static size_t runs = 0;  // An input that is run by itself always gets here.
  // Runs 0, 16, 32 and so on go further. The counter lives as long as the process, not the input.
  if (runs++ % EXECUTABLE_EVERY != 0) return;
  CReplacingFile out(ScratchPath("executable"));
  // Stands in for a sound encoder and returns an unchanged copy.
  const auto asItIs = [](ByteSpan sound) { return Bytes(sound.begin(), sound.end()); };
  CExeStreamWriter(out, source, {}, asItIs).WriteExeStream([](int) {});
}

}  // namespace

std::string ScratchPath(const char* name) {
  static const CScratchFolder folder;
  return folder.path + "/" + name;
}

// A failed write aborts, because going on would test a missing or partial file.
std::string ScratchFile(const char* name, ByteSpan bytes) {
  CFile file(ScratchPath(name), "wb");
  if (!file.Write(bytes) || !file.Close()) std::abort();
  return ScratchPath(name);
}

void WorkOut(CQovPlayer& movie, CProjectState& project) {
  const uint32_t duration = movie.GetDuration();
  for (size_t i = 0; i < movie.Entries().size(); ++i) movie.ShowRecord(i, false);
  Preview(movie, project, duration / 2);
  movie.StepToKind(RECORD_DELTA_FRAME);

  CHistory history(project, movie);
  // Gives Undo a state to return to; it has to be recorded before the first edit.
  history.Record("Load");
  movie.InsertDelay(duration / 4, 25);
  // Removes the middle third: a duration of 48 is cut from 16 to 32. Dividing before doubling
  // keeps the product from overflowing.
  movie.CutClip(duration / 3, duration / 3 * 2);
  history.Record("Edit");
  Preview(movie, project, duration / 3);
  // One step takes back both the delay and the cut, since they were recorded together as "Edit".
  history.Undo();
  if (movie.GetDuration() != duration) std::abort();
  Export({movie, project});
}
