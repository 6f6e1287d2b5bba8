/*
 * Makes a small recording without a screen or a sound card, loads it, and lets tests edit it and
 * read its pictures back. The constructor gathers frame, tick and sound records in one map sorted
 * by stamp, writes them behind a header to a temporary file, and has the movie load that. The Add
 * functions and entry changes then work on the loaded movie. The readers at the end rely on the
 * layout that RecordFrames draws.
 */
#include "tests/export/TestMovie.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

#include "base/ByteWriter.h"
#include "recorder/edit/Annotation.h"
#include "recorder/edit/ZoomObject.h"
#include "scv2/SCV2Encoder.h"

namespace {

constexpr int CELL = 16;
constexpr uint32_t TICK = 10;
constexpr int KEY_FRAME_INTERVAL = 25;

using Records = std::multimap<uint32_t, Bytes>;

void Require(bool condition) {
  if (!condition) throw std::runtime_error("The test movie could not be made.");
}

CPixel Grey(uint8_t level) { return {level, level, level, 255}; }

void Fill(CQxImage& image, const CRect& rect, CPixel color) {
  const CRect area = rect.Intersection(image.Bounds());
  for (int y = area.top; y < area.bottom; ++y) std::fill_n(image.Row(y) + area.left, area.Width(), color);
}

// Draws the fixed areas once and then only the counter anew for each frame. Fill clips, so a movie
// of 16x16 just lacks the areas that lie outside it.
void RecordFrames(const CRecordingPlan& plan, Records& records) {
  CQxImage picture;
  Require(picture.Create((plan.size.cx + 15) / 16 * 16, (plan.size.cy + 15) / 16 * 16) == QX_OK);
  Fill(picture, picture.Bounds(), Grey(0));
  Fill(picture, CRect::At(0, 0, plan.size.cx, plan.size.cy), Grey(GROUND_LEVEL));
  Fill(picture, LAMP_AREA, Grey(255));
  // Bands are 6 rows high but 5 apart, so the three fill the 16 rows, the next covering the last
  // row of the one before.
  for (int band = 0; band < 3; ++band)
    Fill(picture, CRect::At(SHADES_AREA.left, SHADES_AREA.top + band * 5, SHADES_AREA.Width(), 6),
         Grey(static_cast<uint8_t>(64 * (band + 1))));
  for (int x = SECRET_AREA.left; x < SECRET_AREA.right; x += 4)
    Fill(picture, {x, SECRET_AREA.top, x + 4, SECRET_AREA.bottom}, Grey(x % 8 == 0 ? 0 : 255));

  CSCV2Encoder encoder;
  Bytes frame;
  int number = 0;
  for (uint32_t time = plan.firstFrame; time < plan.duration; time += plan.frameInterval, ++number) {
    // The lowest bit is the leftmost cell, so frame 5 begins white, black, white. Twelve cells
    // count to 4095.
    for (int bit = 0; bit < COUNTER_AREA.Width() / CELL; ++bit)
      Fill(picture, CRect::At(bit * CELL, 0, CELL, CELL), Grey(number >> bit & 1 ? 255 : 0));
    const bool isKey = number % KEY_FRAME_INTERVAL == 0;
    encoder.SetParams({.colorMode = SCV2_MODE_RGB565, .quality = 98, .keyFrame = isKey});
    Require(encoder.Encode(picture, frame));
    records.emplace(time, MakeRecord(isKey ? RECORD_KEY_FRAME : RECORD_DELTA_FRAME, time, frame));
  }
}

void RecordTicks(const CRecordingPlan& plan, Records& records) {
  // The end is included, unlike for frames. A cursor change is recorded only if it falls on a
  // tick, so CURSOR_TIME and both ends of CLICK_SPAN must be multiples of TICK.
  for (uint32_t time = TICK; time <= plan.duration; time += TICK) {
    const CCursorState cursor{.position = CURSOR_POSITION, .left = CLICK_SPAN.Covers(time)};
    const bool hasChanged = time == CURSOR_TIME || time == CLICK_SPAN.start || time == CLICK_SPAN.end;
    records.emplace(time, plan.hasCursor && hasChanged ? MakeCursorRecord(time, cursor.Word())
                                                       : MakeRecord(RECORD_EMPTY, time));
  }
}

// The stamps are up to three centiseconds late, as real ones are.
void RecordSound(const CRecordingPlan& plan, Records& records) {
  for (uint64_t packet = 0;; ++packet) {
    const uint64_t first = packet * plan.packetSamples;
    const uint64_t end = (first + plan.packetSamples) * 100 / SAMPLE_RATE_11025;
    if (end > plan.duration) return;
    // Packet 1 ends at 192000 / 11025 = 17 and is stamped 18. The limit keeps a late stamp within
    // the recording.
    const uint32_t time = std::min(static_cast<uint32_t>(end + packet % 4), plan.duration);
    records.emplace(time, MakeRecord(RECORD_AUDIO, time, Tone(RECORDED_TONE, first, plan.packetSamples)));
  }
}

template <typename T>
std::unique_ptr<T> MakePicture(CPixel color) {
  auto object = std::make_unique<T>();
  const auto source = std::make_shared<CQxImage>();
  Require(source->Create(CELL, CELL) == QX_OK);
  Fill(*source, source->Bounds(), color);
  object->source = source;
  return object;
}

}  // namespace

CTestMovie::CTestMovie(const CRecordingPlan& plan) {
  project.includeAudio = plan.hasSound;
  project.captureRect = CRect::At(10, 20, plan.size.cx, plan.size.cy);

  Records records;
  RecordFrames(plan, records);
  RecordTicks(plan, records);
  if (plan.hasSound) RecordSound(plan, records);
  Bytes stream = MakeHeaderRecord(
      {.width = static_cast<uint32_t>(plan.size.cx), .height = static_cast<uint32_t>(plan.size.cy)});
  // Records of one stamp keep the order in which they were added: frame, tick, sound.
  for (const auto& [time, record] : records) CByteWriter(stream).Put(record);
  WriteBytesToFile(StreamPath(), stream);
  Require(movie.SetFile(StreamPath()) && movie.Load());
}

CExObject& CTestMovie::Add(std::unique_ptr<CExObject> object, CSpan span, const CRect& rect) {
  object->start = span.start;
  object->end = span.end;
  object->rect = rect;
  object->fadeIn = object->fadeOut = false;
  object->UpdateImage();
  CExObject& added = *object;
  project.InsertObject(std::move(object));
  return added;
}

CExObject& CTestMovie::AddZoom(CSpan span, const CRect& rect) {
  return Add(std::make_unique<CZoomObject>(), span, rect);
}

CExObject& CTestMovie::AddBlur(CSpan span, const CRect& rect, BlurMode mode) {
  auto blur = std::make_unique<CBlurObject>();
  blur->mode = mode;
  blur->inside = true;
  return Add(std::move(blur), span, rect);
}

CExObject& CTestMovie::AddImage(CSpan span, const CRect& rect, CPixel color) {
  return Add(MakePicture<CImgObject>(color), span, rect);
}

CExObject& CTestMovie::AddCallout(CSpan span, const CRect& rect, CPixel color) {
  return Add(MakePicture<CAnnotation>(color), span, rect);
}

void CTestMovie::ChangeEachEntry(const std::function<void(CRecordEntry&)>& change) {
  movie.ChangeEntries([&](EntryList& entries) { std::for_each(entries.begin(), entries.end(), change); });
}

void CTestMovie::ChangeEntry(RecordKind kind, uint32_t time,
                             const std::function<void(CRecordEntry&)>& change) {
  // Without a match nothing changes and nothing is reported, so the stamp must be the exact one.
  ChangeEachEntry([&](CRecordEntry& entry) {
    if (entry.Kind() == kind && entry.Time() == time) change(entry);
  });
}

void CTestMovie::SetState(RecordKind kind, uint32_t time, EntryState state) {
  ChangeEntry(kind, time, [state](CRecordEntry& entry) { entry.state = state; });
}

void CTestMovie::Narrate(uint32_t start) {
  ChangeEachEntry([&](CRecordEntry& entry) {
    // A stamp marks the end of its packet, so a packet that straddles the start is replaced whole.
    if (entry.Kind() != RECORD_AUDIO || entry.Time() <= start) return;
    entry.state = ENTRY_NARRATION;
    entry.narrationMark = 1;
    // The offset counts bytes in the narration store, so it must be taken before the tone is
    // added. Half of it is the number of samples so far, which keeps the tone in phase.
    entry.offset = static_cast<int32_t>(project.narration.size());
    CByteWriter(project.narration).Put(Tone(NARRATED_TONE, entry.offset / 2, entry.length / 2));
  });
}

CEditedMovie::CEditedMovie() : CTestMovie({.duration = 1200, .hasSound = true, .hasCursor = true}) {
  for (const uint32_t time : {100, 125}) SetState(RECORD_DELTA_FRAME, time, ENTRY_DROPPED);
  // From here on times are those of the edited movie: the cut takes 1200 to 1100, and the delay
  // takes that to 1300. Frame 24, recorded at 600, moves to 500 and then to 700.
  movie.CutClip(200, 300);
  movie.InsertDelay(DELAY.start, DELAY.end - DELAY.start);
  Narrate(NARRATION_START);

  AddBlur(MOSAIC, SECRET_AREA);
  CExObject& image = AddImage(IMAGE, IMAGE_AREA, Grey(255));
  AddCallout(CALLOUT, CALLOUT_AREA, Grey(0));
  CExObject& zoom = AddZoom(ZOOM, LAMP_AREA);
  AddBlur(TINT, LAMP_AREA, BLUR_BLACK);
  // Set only now, as Add clears the fades.
  image.fadeIn = image.fadeOut = zoom.fadeIn = zoom.fadeOut = true;
}

// Does not clip as Fill does, so the area must lie inside the picture and not be empty.
int LevelOf(const CQxImage& picture, const CRect& area) {
  int sum = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) sum += picture.Row(y)[x].green;
  return sum / (area.Width() * area.Height());
}

int FrameNumberOf(const CQxImage& picture) {
  int number = 0;
  for (int bit = 0; bit < COUNTER_AREA.Width() / CELL; ++bit)
    number |= (LevelOf(picture, CRect::At(bit * CELL, 0, CELL, CELL)) > 128) << bit;
  return number;
}

bool ShowsSecret(const CQxImage& picture) {
  // Column 32 is a multiple of 8, hence black, and the next 4 columns are white. A mosaic levels
  // the two, and a difference of up to 8 still counts as hidden.
  const CRect blackStripe = CRect::At(SECRET_AREA.left + CELL, SECRET_AREA.top + CELL, 4, CELL);
  return LevelOf(picture, blackStripe.Moved(4, 0)) - LevelOf(picture, blackStripe) > 8;
}

Bytes Tone(int frequency, uint64_t first, size_t count) {
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    // Whole periods are dropped in integers, so the phase stays exact however far on the tone is.
    // After half an hour at 440 Hz the product is 8.7 billion, beyond 32 bits.
    const auto phase = static_cast<double>((first + i) * frequency % SAMPLE_RATE_11025) / SAMPLE_RATE_11025;
    samples[i] = static_cast<int16_t>(TONE_AMPLITUDE * std::sin(2 * std::numbers::pi * phase));
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(samples.data());
  return {bytes, bytes + count * sizeof(int16_t)};
}
