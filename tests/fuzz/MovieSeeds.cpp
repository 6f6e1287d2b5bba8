// Writes a small recording, a project of it with every kind of object, and a project whose capture rectangle
// is as wide as a file can say, with nothing in it.

#include "recorder/edit/Annotation.h"
#include "recorder/edit/BlurObject.h"
#include "recorder/edit/ProjectFile.h"
#include "recorder/edit/ZoomObject.h"
#include "scv2/SCV2Encoder.h"

namespace {

SharedImage Picture(int side) {
  auto picture = std::make_shared<CQxImage>();
  picture->Create(side, side);
  std::fill_n(picture->Row(0), side * side, CPixel(10, 100, 200, 128));
  return picture;
}

// Builds five steps at times 0, 12, 24, 36 and 48, each with a frame, sound, a cursor and an empty
// record. Steps 0 and 3 are key frames, the others deltas.
Bytes Recording() {
  Bytes stream = MakeHeaderRecord({.width = 30, .height = 28});
  CByteWriter out(stream);
  CQxImage screen;
  screen.DuplicateFrom(Picture(32).get());
  CSCV2Encoder encoder;
  Bytes frame;
  for (uint32_t number = 0; number < 5; ++number) {
    const uint32_t time = number * 12;
    const bool isKey = number % 3 == 0;
    // Changes one pixel per step, so that each delta has something to encode. The last index is
    // 800, within the 1024 pixels of the screen.
    screen.Pixels()[number * 200] = CPixel(255, 255, 255, 255);
    encoder.SetParams({.colorMode = SCV2_MODE_RGB565, .keyFrame = isKey});
    encoder.Encode(screen, frame);
    out.Put(MakeRecord(isKey ? RECORD_KEY_FRAME : RECORD_DELTA_FRAME, time, frame));
    out.Put(MakeRecord(RECORD_AUDIO, time, Bytes(8, 1)));
    out.Put(MakeCursorRecord(time, CCursorState{.position = {5, 20}, .left = isKey}.Word()));
    out.Put(MakeRecord(RECORD_EMPTY, time));
  }
  return stream;
}

void AddObjects(CProjectState& project) {
  project.objects = {std::make_shared<CZoomObject>(), std::make_shared<CBlurObject>(),
                     std::make_shared<CAnnotation>(), std::make_shared<CImgObject>()};
  const auto tint = std::make_shared<CBlurObject>();
  tint->mode = BLUR_GRAY;
  project.objects.push_back(tint);
  uint32_t start = 0;
  for (const auto& object : project.objects) {
    // Starts run 6, 12, 18, 24, 30 and each object lasts 20, so neighbors overlap: the first ends
    // at 26, when four have begun.
    object->start = start += 6;
    object->end = start + 20;
    object->rect = {4, 6, 24, 20};
    // The cast is valid only for objects that say they are pictures.
    if (object->IsPicture()) static_cast<CImgObject&>(*object).source = Picture(2);
  }
}

}  // namespace

// Expects the output folder as its first argument.
int main(int, char** argv) {
  const std::string folder = argv[1];
  const std::string path = folder + "/recording";
  CFile stream(path, "wb");
  CProjectState project;
  CQovPlayer movie(project);
  // The order counts: the recording must be written and closed before the movie opens it by path.
  if (!stream.Write(Recording()) || !stream.Close() || !movie.SetFile(path) || !movie.Load())
    return EXIT_FAILURE;

  AddObjects(project);
  project.captureRect = {0, 0, 30, 28};
  project.narration.resize(16);
  movie.ChangeEntries([](EntryList& entries) {
    for (CRecordEntry& entry : entries) {
      if (entry.thumbnail) entry.thumbnail = Picture(1);  // Mutations of pixels find nothing.
      // Sound before 30 stays as recorded. The later pieces, at 36 and 48, become narration and
      // both point at byte 8 of the 16 set aside above.
      if (entry.Kind() != RECORD_AUDIO || entry.Time() < 30) continue;
      entry.state = ENTRY_NARRATION;
      entry.offset = 8;
      entry.narrationMark = 1;
    }
  });
  if (!WriteProject(folder + "/project", project, movie)) return EXIT_FAILURE;

  // Written field by field, since this project has no movie behind it. The order must match what
  // the project reader expects.
  Bytes wide;
  CByteWriter out(wide);
  out.U8(3);           // Sound format.
  out.U32(0);          // Stream length.
  out.I32(INT32_MAX);  // Width.
  out.I32(1);          // Height.
  out.U32(0);          // Objects.
  out.U32(0);          // Entries.
  CFile file(folder + "/wide-project", "wb");
  return file.Write(wide) && file.Close() ? EXIT_SUCCESS : EXIT_FAILURE;
}
