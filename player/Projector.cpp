/*
 * Turns a movie time into the picture, fade, zoomed area and cursor to show. ShowTime counts the
 * frames that have begun, has DecodeUpTo bring the single decoded picture to that count, and
 * blends a running fade over it. The outcome is kept in m_shown and compared with the last one.
 */
#include "player/Projector.h"

#include <algorithm>
#include <utility>

#include "recorder/edit/ZoomView.h"
#include "recorder/export/Transition.h"

namespace {

// How many of the items have begun at `time`.
template <typename Item>
size_t CountUpTo(const std::vector<Item>& items, uint32_t time) {
  // Needs times that never decrease. Among equal ones the last counts: at 5, the times 0, 5, 5, 9
  // give 3.
  const auto hasBegun = [time](const Item& item) { return item.time <= time; };
  return std::partition_point(items.begin(), items.end(), hasBegun) - items.begin();
}

CTransition<CProjector::TRANSITION_CS> TransitionAfter(uint32_t elapsed) {
  return {static_cast<int>(std::min(elapsed, CProjector::TRANSITION_CS))};
}

}  // namespace

bool CProjector::ShowTime(uint32_t time) {
  const std::vector<CSelfPlayMovie::CFrame>& frames = m_movie.Frames();
  CShown now;
  now.frameCount = std::max<size_t>(CountUpTo(frames, time), 1);

  const size_t fading = FirstFadingFrame(now.frameCount, time);
  // Frames 0 to fading - 1 make the picture before the fade. It is copied once per fade, before
  // later frames are decoded over it in m_frame.
  if (fading < now.frameCount && fading != m_beforeFadeCount) {
    DecodeUpTo(fading);
    // No fade begins at frame 0, so 0 marks a failed copy, and the new frame then shows without a
    // blend.
    m_beforeFadeCount = m_beforeFade.DuplicateFrom(&m_frame) ? fading : 0;
  }
  DecodeUpTo(now.frameCount);
  if (fading < now.frameCount && fading == m_beforeFadeCount && m_blend.DuplicateFrom(&m_frame)) {
    now.fade = time - frames[fading].time;
    TransitionAfter(*now.fade).Fade(m_beforeFade, m_blend, frames[fading].fadeArea);
  }

  now.view = ViewAt(time);
  if (const size_t count = CountUpTo(m_movie.Cursors(), time))
    now.cursor = m_movie.Cursors()[count - 1].state;
  return std::exchange(m_shown, now) != now;
}

CSize CProjector::Size() const {
  const auto side = [](uint32_t stated, uint32_t decoded) {
    return static_cast<int32_t>(stated != 0 ? std::min(stated, decoded) : decoded);
  };
  if (!m_frame.HasPixels()) return {};
  return {side(m_movie.Header().width, m_frame.Width()), side(m_movie.Header().height, m_frame.Height())};
}

// The frame that began the fade now running, or `frameCount` when there is none. A later fade cuts an earlier
// one short.
size_t CProjector::FirstFadingFrame(size_t frameCount, uint32_t time) const {
  const std::vector<CSelfPlayMovie::CFrame>& frames = m_movie.Frames();
  for (size_t i = frameCount - 1; i > 0 && time - frames[i].time < TRANSITION_CS; --i) {
    if (!frames[i].fadeArea.IsEmpty()) return i;
  }
  return frameCount;
}

void CProjector::DecodeUpTo(size_t frameCount) {
  const std::vector<CSelfPlayMovie::CFrame>& frames = m_movie.Frames();
  const auto isKey = [&](size_t i) { return frames[i].record.Kind() == RECORD_KEY_FRAME; };

  if (frameCount == m_decodedCount) return;
  // Walks back to the first undecoded frame or to a key frame, whichever is met first. With 10
  // decoded and no key frame after them, a target of 13 decodes 10 to 12; a target of 5 with a key
  // frame at 3 decodes 3 and 4.
  size_t next = frameCount - 1;
  while (next != m_decodedCount && !isKey(next)) --next;

  for (; next < frameCount; ++next) {
    // After a failure the deltas have no sound picture to build on, so they are passed over until
    // a key frame.
    if (m_awaitsKeyFrame && !isKey(next)) continue;
    const std::optional<Bytes> payload = m_movie.Payload(frames[next].record);
    m_awaitsKeyFrame = !payload || !m_decoder.Decode(*payload, m_frame);
    m_hasMetDamage |= m_awaitsKeyFrame;
  }
  m_decodedCount = frameCount;
}

CRect CProjector::ViewAt(uint32_t time) const {
  const std::vector<CSelfPlayMovie::CZoom>& zooms = m_movie.Zooms();
  const auto viewAfter = [&](size_t count) {
    return ZoomedViewRect(count > 0 ? zooms[count - 1].change.area : CRect{}, ZOOM_ALPHA_FULL, Size());
  };

  const size_t count = CountUpTo(zooms, time);
  const CRect to = viewAfter(count);
  if (count == 0 || !zooms[count - 1].change.smooth) return to;
  return TransitionAfter(time - zooms[count - 1].time).Between(viewAfter(count - 1), to);
}
