#include "recorder/movie/Composition.h"

#include <array>

#include "imaging/Overlay.h"

namespace {

constexpr int MOSAIC_CELL = 16;
constexpr std::array<int, 3> TINT_LEVELS{255, 0, 160};

void ForEachPixel(CQxImage& frame, const CRect& area, const auto& visit) {
  for (int y = area.top; y < area.bottom; ++y) {
    CPixel* const row = frame.Row(y);
    for (int x = area.left; x < area.right; ++x) visit(row[x]);
  }
}

// The pixels of `area`, a part of the frame, that lie inside or outside `rect`.
void ForEachAffected(CQxImage& frame, const CRect& area, const CRect& rect, bool inside, const auto& visit) {
  const CRect common = area.Intersection(rect);
  if (inside) return ForEachPixel(frame, common, visit);
  if (common.IsEmpty()) return ForEachPixel(frame, area, visit);
  for (const CRect& side : {CRect{area.left, area.top, area.right, common.top},
                            CRect{area.left, common.top, common.left, common.bottom},
                            CRect{common.right, common.top, area.right, common.bottom},
                            CRect{area.left, common.bottom, area.right, area.bottom}}) {
    ForEachPixel(frame, side, visit);
  }
}

void MosaicCell(CQxImage& frame, const CRect& cell, const CRect& rect, bool inside) {
  const CRect common = cell.Intersection(rect);
  if (inside ? common.IsEmpty() : common == cell) return;

  int blue = 0, green = 0, red = 0;
  ForEachPixel(frame, cell, [&](const CPixel& pixel) {
    blue += pixel.blue;
    green += pixel.green;
    red += pixel.red;
  });
  const auto mean = [count = cell.Width() * cell.Height()](int sum) {
    return static_cast<uint8_t>(sum / count);
  };
  ForEachAffected(frame, cell, rect, inside, [b = mean(blue), g = mean(green), r = mean(red)](CPixel& pixel) {
    pixel = {b, g, r, pixel.alpha};
  });
}

}  // namespace

void ApplyMosaic(CQxImage& frame, const CRect& rect, bool inside) {
  const CRect bounds = frame.Bounds();
  for (int y = 0; y < bounds.bottom; y += MOSAIC_CELL) {
    for (int x = 0; x < bounds.right; x += MOSAIC_CELL)
      MosaicCell(frame, CRect::At(x, y, MOSAIC_CELL, MOSAIC_CELL).Intersection(bounds), rect, inside);
  }
}

void ApplyTint(CQxImage& frame, const CRect& rect, bool inside, int color) {
  const auto tint = [level = TINT_LEVELS[color]](int value) {
    return static_cast<uint8_t>((3 * level + value) / 4);
  };
  ForEachAffected(frame, frame.Bounds(), rect, inside, [tint](CPixel& pixel) {
    pixel = {tint(pixel.blue), tint(pixel.green), tint(pixel.red), pixel.alpha};
  });
}

void ApplyBlurObject(CQxImage& frame, const CBlurObject& object) {
  if (object.mode == BLUR_MOSAIC) {
    ApplyMosaic(frame, object.rect, object.inside);
  } else if (object.mode >= BLUR_WHITE && object.mode <= BLUR_GRAY) {
    ApplyTint(frame, object.rect, object.inside, object.mode - BLUR_WHITE);
  }
}

void BlendImageObject(CQxImage& frame, const CImgObject& object, int alpha) {
  if (!object.image) return;
  const int strength = object.opacity * alpha / ALPHA_OPAQUE;
  const CPoint at{object.rect.left, object.rect.top};
  if (object.rect.Intersection(frame.Bounds()).IsEmpty()) return;
  Overlay(frame, at, *object.image, object.image->Bounds(), [strength](CPixel& under, CPixel over, int) {
    if (over.alpha != 0) Blend(under, over, over.alpha * strength / ALPHA_OPAQUE);
  });
}

void PaintObjects(CQxImage& frame, std::span<const CExObject* const> objects) {
  for (const CExObject* object : objects) {
    if (object->type == EXOBJ_BLUR) ApplyBlurObject(frame, static_cast<const CBlurObject&>(*object));
  }
  for (const CExObject* object : objects) {
    if (object->IsPicture()) BlendImageObject(frame, static_cast<const CImgObject&>(*object));
  }
}

void DrawCursorImage(CQxImage& frame, int x, int y, const CQxImage& image) {
  Overlay(frame, {x, y}, image, image.Bounds(), [](CPixel& under, CPixel over, int) {
    if (over.alpha != 0) under = over;
  });
}
