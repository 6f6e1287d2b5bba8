#pragma once

// Painting objects and the cursor into a frame, for the preview and both exports alike. Any rectangle and any
// position will do: what falls outside the frame is left out. The frame's alpha bytes stay, except under the
// cursor.

#include <span>

#include "recorder/edit/BlurObject.h"
#include "recorder/edit/ImgObject.h"

constexpr int ALPHA_OPAQUE = 255;
constexpr int CURSOR_IMAGE_SIZE = 32;

// The pictures of the cursor and of the marks that are centred on its tip.
struct CCursorImages {
  CQxImage cursorImage;
  CQxImage leftClickImage;
  CQxImage rightClickImage;
};

// Over the rectangle, or with `inside` false over all the rest. A mosaic's cells are counted from the frame's
// corner, and each is the average of all its pixels.
void ApplyMosaic(CQxImage& frame, const CRect& rect, bool inside);
// Three quarters colour, one quarter picture. The colours are 0 white, 1 black and 2 grey.
void ApplyTint(CQxImage& frame, const CRect& rect, bool inside, int color);
void ApplyBlurObject(CQxImage& frame, const CBlurObject& object);

void BlendImageObject(CQxImage& frame, const CImgObject& object, int alpha = ALPHA_OPAQUE);

// All mosaics and tints, then all pictures over them, each in the order given. Zooms paint nothing.
void PaintObjects(CQxImage& frame, std::span<const CExObject* const> objects);

// Copies the pixels that are not fully transparent.
void DrawCursorImage(CQxImage& frame, int x, int y, const CQxImage& image);
