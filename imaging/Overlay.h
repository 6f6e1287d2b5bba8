#pragma once

#include "imaging/QxImage.h"

// `alpha` is 0 to 255. The pixel keeps its own alpha byte.
inline void Blend(CPixel& under, CPixel over, int alpha) {
  const auto mix = [alpha](int top, int bottom) {
    return static_cast<uint8_t>((top * alpha + bottom * (255 - alpha)) / 255);
  };
  under = {mix(over.blue, under.blue), mix(over.green, under.green), mix(over.red, under.red), under.alpha};
}

// Lays the `part` of a picture, whose origin is at `at`, on the target, and calls paint(target pixel, picture
// pixel, picture column) wherever they overlap.
void Overlay(CQxImage& target, CPoint at, const CQxImage& picture, const CRect& part, auto paint) {
  const CRect area = part.Intersection(target.Bounds().Moved(-at.x, -at.y));
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) paint(target.Row(at.y + y)[at.x + x], picture.Row(y)[x], x);
  }
}
