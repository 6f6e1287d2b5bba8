/*
 * Maps points between a frame and its preview, and works out what a mouse drag does to a
 * rectangle. Results are whole pixels, so mapping there and back can lose some: at half size, 101
 * becomes 50 and then 100. Every division by a side of the frame or preview comes after an IsEmpty
 * check or goes through a method that has one.
 */
#include "recorder/edit/PreviewGeometry.h"

namespace {

// Far outside any window, yet safe to add to. A project file can hold any rectangle.
constexpr int64_t FAR_AWAY = 1 << 26;

// `from` must not be zero. The product of two 32-bit values fits in 64 bits, and the clamp comes
// before the narrowing.
int32_t Scale(int64_t value, int32_t to, int32_t from) {
  return static_cast<int32_t>(std::clamp(value * to / from, -FAR_AWAY, FAR_AWAY));
}

// The side grows towards the frame's origin, unless it is too close to it.
void KeepApart(int32_t& low, int32_t& high, int minimum) {
  // With a minimum of 32, 100 to 110 becomes 78 to 110, while 10 to 20 becomes 10 to 42, as
  // growing downwards would pass zero.
  if (int64_t{high} - low >= minimum) return;
  if (low > minimum) {
    low = high - minimum;
  } else {
    high = low + minimum;
  }
}

int32_t LimitStep(int32_t step, int32_t low, int32_t high, int32_t limit) {
  // For a side from 10 to 50 in a frame of 100, a step of -30 becomes -10 and one of 80 becomes
  // 50.
  return std::min(std::max(step, -low), limit - high);
}

CRect WithinReach(const CRect& rect) {
  // Scaling by 1 to 1 only clamps, which keeps the sums in LimitStep from overflowing.
  const auto limit = [](int32_t side) { return Scale(side, 1, 1); };
  return {limit(rect.left), limit(rect.top), limit(rect.right), limit(rect.bottom)};
}

}  // namespace

CPoint CPreviewGeometry::FrameToClient(CPoint point) const {
  if (IsEmpty()) return {};
  return {Scale(point.x, m_preview.Width(), m_frame.cx) + m_preview.left,
          Scale(point.y, m_preview.Height(), m_frame.cy) + m_preview.top};
}

CPoint CPreviewGeometry::ClientToFrame(CPoint point) const {
  if (IsEmpty()) return {};
  return {Scale(point.x - m_preview.left, m_frame.cx, m_preview.Width()),
          Scale(point.y - m_preview.top, m_frame.cy, m_preview.Height())};
}

CHandlePoints CPreviewGeometry::HandlePoints(const CRect& rect) const {
  return {FrameToClient({rect.left, rect.top}), FrameToClient({rect.right, rect.top}),
          FrameToClient({rect.right, rect.bottom}), FrameToClient({rect.left, rect.bottom})};
}

DragHandle CPreviewGeometry::HitTestHandles(const CRect& rect, CPoint client, int reach) const {
  if (IsEmpty()) return HANDLE_NONE;
  const CHandlePoints points = HandlePoints(rect);
  // Corners go before the inside, which they overlap. On a tiny rectangle the first corner in this
  // order wins.
  for (DragHandle corner : {HANDLE_TOP_LEFT, HANDLE_TOP_RIGHT, HANDLE_BOTTOM_RIGHT, HANDLE_BOTTOM_LEFT}) {
    const CPoint at = points[corner];
    // A negative deflation grows the empty rectangle: a corner at 100 with a reach of 3 covers 97
    // to 103.
    if (CRect::At(at.x, at.y, 0, 0).Deflated(-reach, -reach).Contains(client)) return corner;
  }
  const CPoint first = points[HANDLE_TOP_LEFT];
  const CPoint last = points[HANDLE_BOTTOM_RIGHT];
  return CRect{first.x, first.y, last.x, last.y}.Contains(client) ? HANDLE_INSIDE : HANDLE_NONE;
}

CRect CPreviewGeometry::DragCorner(CRect rect, DragHandle corner, CPoint client, int minimumSide) const {
  if (IsEmpty()) return rect;
  const CPoint point = ClientToFrame(client);
  const bool isLeft = corner == HANDLE_TOP_LEFT || corner == HANDLE_BOTTOM_LEFT;
  const bool isTop = corner == HANDLE_TOP_LEFT || corner == HANDLE_TOP_RIGHT;
  (isLeft ? rect.left : rect.right) = std::clamp(point.x, 0, m_frame.cx);
  (isTop ? rect.top : rect.bottom) = std::clamp(point.y, 0, m_frame.cy);
  // A corner dragged past the opposite one swaps the sides, and KeepApart needs low before high.
  rect = rect.Normalized();
  KeepApart(rect.left, rect.right, minimumSide);
  KeepApart(rect.top, rect.bottom, minimumSide);
  return rect;
}

CRect CPreviewGeometry::Move(const CRect& rect, CPoint from, CPoint to) const {
  if (IsEmpty()) return rect;
  const CRect box = WithinReach(rect);
  // `rect` has to be the rectangle as it was at `from`. Adding up single-pixel moves would lose
  // them to rounding: with a frame of 400 in a preview of 800, a step of 1 scales to 0.
  const int32_t dx = Scale(to.x - from.x, m_frame.cx, m_preview.Width());
  const int32_t dy = Scale(to.y - from.y, m_frame.cy, m_preview.Height());
  return box.Moved(LimitStep(dx, box.left, box.right, m_frame.cx),
                   LimitStep(dy, box.top, box.bottom, m_frame.cy));
}
