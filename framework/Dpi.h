#pragma once

#include "base/Geometry.h"

// Layouts are written in layout units, the pixels of a 96 DPI screen. Windows, device contexts and the mouse
// speak real pixels. The DPI is the system's and holds for the whole run.

// Layout units to pixels, rounded to the nearest.
int Scale(int units);
inline CPoint Scale(CPoint point) { return {Scale(point.x), Scale(point.y)}; }
inline CSize Scale(CSize size) { return {Scale(size.cx), Scale(size.cy)}; }
inline CRect Scale(const CRect& rect) {
  return {Scale(rect.left), Scale(rect.top), Scale(rect.right), Scale(rect.bottom)};
}

// Pixels to layout units, rounded to the nearest.
int Unscale(int pixels);
inline CPoint Unscale(CPoint point) { return {Unscale(point.x), Unscale(point.y)}; }
inline CSize Unscale(CSize size) { return {Unscale(size.cx), Unscale(size.cy)}; }

// Pixels to whole layout units, rounded down, so that a layout of that size scales to no more pixels.
int UnscaleDown(int pixels);
