/*
 * Plays the movie against a clock that counts written frames. Render shows the first picture, then
 * repeats ChangeZoom and Advance until m_frameCount frames are out. Advance feeds the entries
 * before the frame's time into m_scene, has it composed and hands the result to WriteAviFrame,
 * through which all frames reach the sink. Zooms and fades write extra frames there and so move
 * the clock, and the next Advance takes in the entries that came due meanwhile.
 */
#include "recorder/export/AviTimeline.h"

#include <algorithm>
#include <utility>

#include "recorder/export/Transition.h"
#include "recorder/movie/QovPlayer.h"

namespace {

constexpr int TRANSITION_STEP_PERCENT = 20;
constexpr uint32_t OBJECT_LOOKAHEAD_CS = 2;  // Takes in the picture that an object was placed on.
constexpr int PROGRESS_START = 5;
constexpr int PROGRESS_SPAN = 75;

using CPercent = CTransition<100>;

// What a zoom area shows of a frame: all of it when the area is none, or misses it.
constexpr CRect ViewOf(const CRect& area, const CRect& frame) {
  const CRect view = area.Intersection(frame);
  return view.IsEmpty() ? frame : view;
}

bool IsPicture(const CRecordEntry& entry) { return entry.IsFrame() && entry.state != ENTRY_REMOVED; }

}  // namespace

// Durations are in centiseconds, and a part of a frame is dropped: 1000 gives 150 frames, 7 gives
// one and 6 gives none.
CAviTimeline::CAviTimeline(const CExportSource& source, const CCursorImages& cursorImages, FrameSink sink)
    : m_source(source),
      m_sink(std::move(sink)),
      m_frameCount(source.movie.GetDuration() * AVI_FRAME_RATE / 100),
      m_objects(source.project),
      m_scene(source.project, cursorImages),
      m_sceneBeforeFade(source.project, cursorImages) {}

bool CAviTimeline::Render(const ExportProgress& progress) {
  if (m_frameCount == 0 || !ShowFirstPicture()) return false;
  while (m_frameIndex < m_frameCount) {
    // Advance writes a frame in each pass unless a transition has used up the last one, so the
    // loop comes to an end.
    if (!ChangeZoom() || !Advance()) return false;
    progress(PROGRESS_START + static_cast<int>(m_frameIndex * PROGRESS_SPAN / m_frameCount));
  }
  return true;
}

uint32_t CAviTimeline::FrameTime() const { return m_frameIndex * 100 / AVI_FRAME_RATE; }

// The first picture is all the frames of the first stamp: after a cut at the start, only the last of them is
// meant to be seen.
bool CAviTimeline::ShowFirstPicture() {
  const auto& entries = m_source.movie.Entries();
  const auto first = std::find_if(entries.begin(), entries.end(), IsPicture);
  if (first == entries.end()) return false;
  size_t index = first - entries.begin();
  for (; index < entries.size() && entries[index].Time() <= first->Time(); ++index)
    if (IsPicture(entries[index]) && !ShowPicture(index)) return false;
  // ConsumeEntries starts from entry 0 all the same, as cursor entries before this index are still
  // due, but it passes over the pictures there.
  m_firstPictureEnd = index;
  return true;
}

bool CAviTimeline::ShowPicture(size_t index) {
  const std::optional<Bytes> frame = m_source.Payload(index);
  if (!frame) return false;
  if (m_scene.DecodePicture(m_decoder, *frame, m_source.movie.Entries()[index].Time())) return true;
  m_source.MarkDamaged();
  return false;
}

bool CAviTimeline::ConsumeEntries(uint32_t time) {
  const auto& entries = m_source.movie.Entries();
  // An entry stamped exactly `time` waits for the next call.
  for (; m_nextEntry < entries.size() && entries[m_nextEntry].Time() < time; ++m_nextEntry) {
    const CRecordEntry& entry = entries[m_nextEntry];
    if (IsPicture(entry) && m_nextEntry >= m_firstPictureEnd && !ShowPicture(m_nextEntry)) return false;
    if (entry.Kind() == RECORD_CURSOR && entry.state != ENTRY_REMOVED)
      m_scene.SetCursor(CCursorState::FromWord(entry.inlineData));
  }
  return true;
}

bool CAviTimeline::ChangeZoom() {
  const CZoomRecord zoom = m_objects.GetZoomAt(m_previousTime);
  // The new area is kept even when no transition follows, and Advance then cuts straight to it.
  const CRect previous = std::exchange(m_zoomArea, zoom.area);
  if (zoom.area == previous || !zoom.smooth || m_frameIndex == 0) return true;

  const CRect from = ViewOf(previous, m_scene.Bounds());
  const CRect to = ViewOf(zoom.area, m_scene.Bounds());
  m_previousTime = FrameTime();
  // Five frames at 20, 40, 60, 80 and 100 percent, a third of a second in all. FrameTime moves on
  // with each.
  for (int percent = TRANSITION_STEP_PERCENT; percent <= 100; percent += TRANSITION_STEP_PERCENT)
    if (!WriteAviFrame(CPercent{percent}.Between(from, to), m_scene.Compose(FrameTime()))) return false;
  return true;
}

// Brings the scene up to the next frame's time and writes that frame, after a fade when objects ask for one.
bool CAviTimeline::Advance() {
  const uint32_t time = FrameTime();
  const bool objectsChange = m_objects.CollectActiveObjects(m_previousTime, time) != 0;
  const bool fades = m_objects.FirstFadingObject() != nullptr;
  // The copy has to be taken before the object time and the entries below change m_scene.
  if (fades && !m_sceneBeforeFade.DuplicateFrom(m_scene)) return false;

  m_previousTime = time + (objectsChange ? OBJECT_LOOKAHEAD_CS : 0);
  m_scene.SetObjectTime(time);
  if (!ConsumeEntries(m_previousTime)) return false;

  // Four blended frames, at 20 to 80 percent; the plain frame below is the end of the fade.
  for (int percent = TRANSITION_STEP_PERCENT; fades && percent < 100; percent += TRANSITION_STEP_PERCENT)
    if (!CrossFade(percent)) return false;
  return WriteAviFrame(m_zoomArea, m_scene.Compose(FrameTime()));
}

bool CAviTimeline::CrossFade(int percent) {
  const CQxImage* from = m_sceneBeforeFade.Compose(FrameTime());
  const CQxImage* to = m_scene.Compose(FrameTime());
  // Compose hands out the scene's own cached image, which it may return again, so the blending is
  // done in a copy.
  if (!from || !to || from->Size() != to->Size() || !m_blended.DuplicateFrom(to)) return false;
  CPercent{percent}.Fade(*from, m_blended, m_blended.Bounds());
  return WriteAviFrame(m_zoomArea, &m_blended);
}

bool CAviTimeline::WriteAviFrame(const CRect& area, const CQxImage* image) {
  if (m_frameIndex == m_frameCount) return true;  // A transition ends with the movie.
  if (!image) return false;
  ++m_frameIndex;

  const CRect view = ViewOf(area, image->Bounds());
  if (view == image->Bounds()) return m_sink(*image);
  // The view is scaled to the image's own size, so a zoom does not change the size of the video's
  // frames.
  return m_resizer.Resize(*image, m_zoomed, image->Size(), view) && m_sink(m_zoomed);
}
