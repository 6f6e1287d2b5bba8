#pragma once

#include "base/Geometry.h"
#include "imaging/QxImage.h"

// The window picker without its window: the selection, and the picture that shows it. All in screen pixels.
class CAreaPicker {
 public:
  CQxImage snapshot;
  bool shiftHeld = false;

  const CRect& Selection() const { return m_selection; }

  // A small window can only be added to a selection.
  bool IsSelectable(const CRect& window) const;
  // Selects the window or, with Shift, adds it.
  void Pick(const CRect& window);

  // The snapshot with the selection framed, `hover` tinted, and the hint in the half away from the cursor.
  const CQxImage& Compose(const CRect& hover, const CQxImage& hint, int cursorX);

 private:
  bool IsAdding() const { return shiftHeld && m_selection.Width() > 0; }
  CRect ClampToSnapshot(const CRect& rect) const;
  void FrameSelection();
  void Tint(const CRect& area);
  void BlendHint(const CQxImage& hint, int cursorX);

  CQxImage m_work;
  CRect m_selection;
};
