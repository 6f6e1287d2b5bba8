#include "recorder/movie/Composition.h"

#include <array>

#include "imaging/Overlay.h"
#include "recorder/movie/RowKernels.h"

namespace {

constexpr int MOSAIC_CELL = 16;
constexpr std::array<int, 3> TINT_LEVELS{255, 0, 160};

using Row = std::span<CPixel>;

void ForEachRow(CQxImage& frame, const CRect& area, const auto& visit) {
  for (int y = area.top; y < area.bottom; ++y) visit(Row(frame.Row(y) + area.left, area.Width()));
}

// The pieces of rows in `area`, a part of the frame, that lie inside or outside `rect`.
void ForEachAffected(CQxImage& frame, const CRect& area, const CRect& rect, bool inside, const auto& visit) {
  const CRect common = area.Intersection(rect);
  if (inside) return ForEachRow(frame, common, visit);
  if (common.IsEmpty()) return ForEachRow(frame, area, visit);
  for (const CRect& side : {CRect{area.left, area.top, area.right, common.top},
                            CRect{area.left, common.top, common.left, common.bottom},
                            CRect{common.right, common.top, area.right, common.bottom},
                            CRect{area.left, common.bottom, area.right, area.bottom}}) {
    ForEachRow(frame, side, visit);
  }
}

void MosaicCell(CQxImage& frame, const CRect& cell, const CRect& rect, bool inside) {
  const CRect common = cell.Intersection(rect);
  if (inside ? common.IsEmpty() : common == cell) return;

  const CPixel average = AverageOfCell(frame, cell);
  ForEachAffected(frame, cell, rect, inside, [average](Row row) { FillRow(row, average); });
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
  ForEachAffected(frame, frame.Bounds(), rect, inside,
                  [color](Row row) { TintRow(row, TINT_LEVELS[color]); });
}

void ApplyBlurObject(CQxImage& frame, const CBlurObject& object) {
  if (object.mode == BLUR_MOSAIC) {
    ApplyMosaic(frame, object.rect, object.inside);
  } else if (object.mode >= BLUR_WHITE && object.mode <= BLUR_GRAY) {
    ApplyTint(frame, object.rect, object.inside, object.mode - BLUR_WHITE);
  }
}

void BlendImageObject(CQxImage& frame, const CImgObject& object, int alpha) {
  const CRect& rect = object.rect;
  // A rectangle that touches the frame is near enough for the sums below.
  if (!object.image || rect.Intersection(frame.Bounds()).IsEmpty()) return;
  const CRect area = object.image->Bounds().Moved(rect.left, rect.top).Intersection(frame.Bounds());
  const int strength = object.opacity * alpha / ALPHA_OPAQUE;
  int y = area.top;
  ForEachRow(frame, area, [&](Row row) {
    BlendRow(row, object.image->Row(y++ - rect.top) + (area.left - rect.left), strength);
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
