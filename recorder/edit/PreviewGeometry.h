#pragma once

#include <array>

#include "base/Geometry.h"

// What of the selected object a point is on. The corners run clockwise, as CHandlePoints does.
enum DragHandle {
  HANDLE_NONE = -1,
  HANDLE_TOP_LEFT,
  HANDLE_TOP_RIGHT,
  HANDLE_BOTTOM_RIGHT,
  HANDLE_BOTTOM_LEFT,
  HANDLE_INSIDE
};

using CHandlePoints = std::array<CPoint, 4>;

// A handle reaches this far from its corner, at 96 DPI.
constexpr int HANDLE_REACH = 3;

// A frame shown in a rectangle of a window: the map between the two, and what the mouse does to a rectangle
// of the frame. Without a frame or a preview nothing is hit and no drag changes anything.
class CPreviewGeometry {
 public:
  CPreviewGeometry(const CRect& preview, CSize frame) : m_preview(preview), m_frame(frame) {}

  bool IsEmpty() const { return m_preview.IsEmpty() || m_frame.cx <= 0 || m_frame.cy <= 0; }

  CPoint FrameToClient(CPoint point) const;
  CPoint ClientToFrame(CPoint point) const;

  CHandlePoints HandlePoints(const CRect& rect) const;
  DragHandle HitTestHandles(const CRect& rect, CPoint client, int reach = HANDLE_REACH) const;

  // The rectangle with one corner under the client point, its sides at least `minimumSide` long.
  CRect DragCorner(CRect rect, DragHandle corner, CPoint client, int minimumSide) const;

  // The rectangle after the mouse went from one client point to another, stopped at the frame's edges.
  CRect Move(const CRect& rect, CPoint from, CPoint to) const;

 private:
  CRect m_preview;
  CSize m_frame;
};
