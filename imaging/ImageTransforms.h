#pragma once

#include "imaging/QxImage.h"

// The results of these are opaque, and `target` may be `source`. They fail for an empty source or size and
// when memory runs out, and then leave the target as it was.

// Smooth scaling averages areas when neither side grows and is bilinear otherwise; without it the nearest
// pixel is taken. The source is read once, in place, and may be at most 65535 rows high. Its own size gives
// an exact copy, alpha included.
bool ScaleImage(const CQxImage& source, CQxImage& target, CSize size, bool smooth);

// Turns the picture anticlockwise. The target grows to hold all of it, and its corners are black.
bool RotateImage(const CQxImage& source, CQxImage& target, double radians);
