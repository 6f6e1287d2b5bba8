#pragma once

#include "framework/DC.h"
#include "framework/Dpi.h"

// What the self-drawn parts of the wizard have in common.

inline constexpr COLORREF GRAY = 0x808080;
inline constexpr COLORREF SILVER = 0xC0C0C0;
inline constexpr COLORREF PALE_GRAY = 0xDCDCDC;

inline constexpr char LABEL_FACE[] = "Tahoma";

// For lists, and for the numbers on the timeline and the frame strip.
inline CFont MakeLabelFont() {
  constexpr int HEIGHT = 11;
  return MakeFont(LABEL_FACE, Scale(HEIGHT));
}

inline void DrawBevel(CDC& dc, const CRect& rect, bool sunken) {
  dc.Frame3d(rect, sunken ? GRAY : WHITE, sunken ? WHITE : GRAY);
}

// The side of an icon's canvas, in layout units; most marks fill only a part of it (assets/ArtIds.h).
inline constexpr int MARK_SIDE = 32;

// Puts the mark's `hotSpot`, in layout units, on the pixel `at`.
inline void DrawMark(CDC& dc, CPoint at, int iconId, CPoint hotSpot = {}) {
  const int side = Scale(MARK_SIDE);
  dc.Icon(CRect::At(at.x - Scale(hotSpot.x), at.y - Scale(hotSpot.y), side, side), iconId);
}
