#pragma once

#include "imaging/QxImage.h"

// Scales all four channels with a box filter. False for an empty source or size, and when memory runs out.
bool ResampleImage(const CQxImage& source, CQxImage& target, CSize size);

// The part of `source` that starts at its top left corner and is `size` at the most; a picture coded in whole
// blocks is cut so to the size it shows. False for an empty part, and when memory runs out.
bool CopyTopLeft(const CQxImage& source, CSize size, CQxImage& target);

// The largest rectangle of the image's aspect ratio, centred in `rect`; an odd pixel goes after it. All of
// `rect` for an empty image.
CRect FitRect(const CRect& rect, CSize image);
