/*
 * Resamples pictures with a box average, cuts out their top left part and fits an aspect ratio
 * into a rectangle. Resampling takes two passes: source rows are averaged into an intermediate
 * image of the target's width, and its columns are then averaged into the target. CBox selects the
 * pixels for a pass, and Average divides their sums, dropping fractions.
 */
#include "imaging/ImageHelpers.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// The source pixels that make one output pixel of an axis, both ends included.
struct CBox {
  CBox(int index, int sourceCount, int targetCount) {
    const double ratio = static_cast<double>(sourceCount) / targetCount;
    first = static_cast<int>(index * ratio);
    // When shrinking, a box shares its end pixel with the next: from 10 to 5, index 0 takes pixels
    // 0 to 2 and index 1 takes 2 to 4. The clamp ends the last box at 9.
    last = std::min(targetCount >= sourceCount ? first + 1 : static_cast<int>((index + 1) * ratio),
                    sourceCount - 1);
  }

  int first;
  int last;
};

CPixel Average(const CPixel* pixels, size_t stride, const CBox& box) {
  uint64_t blue = 0, green = 0, red = 0, alpha = 0;
  for (int i = box.first; i <= box.last; ++i) {
    const CPixel& pixel = pixels[i * stride];
    blue += pixel.blue;
    green += pixel.green;
    red += pixel.red;
    alpha += pixel.alpha;
  }
  const auto mean = [&box](uint64_t sum) { return static_cast<uint8_t>(sum / (box.last - box.first + 1)); };
  return {mean(blue), mean(green), mean(red), mean(alpha)};
}

}  // namespace

bool CopyTopLeft(const CQxImage& source, CSize size, CQxImage& target) {
  const CRect part = CRect::At(0, 0, size.cx, size.cy).Intersection(source.Bounds());
  // `target` must be another image than `source`, since Create may free its pixels before they are
  // copied.
  if (part.IsEmpty() || target.Create(part.Width(), part.Height()) != QX_OK) return false;
  for (int y = 0; y < part.Height(); ++y) std::copy_n(source.Row(y), part.Width(), target.Row(y));
  return true;
}

bool ResampleImage(const CQxImage& source, CQxImage& target, CSize size) try {
  if (source.Bounds().IsEmpty() || size.cx < 1 || size.cy < 1) return false;
  const CSize from = source.Size();
  CQxImage narrowed;
  if (narrowed.Create(size.cx, from.cy) != QX_OK) return false;
  std::vector<CBox> columns;
  for (int x = 0; x < size.cx; ++x) columns.emplace_back(x, from.cx, size.cx);
  for (int y = 0; y < from.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) narrowed.Row(y)[x] = Average(source.Row(y), 1, columns[x]);
  }

  if (target.Create(size.cx, size.cy) != QX_OK) return false;
  for (int y = 0; y < size.cy; ++y) {
    const CBox rows(y, from.cy, size.cy);
    // Rows have no gaps, so a stride of one row's width walks down column x.
    for (int x = 0; x < size.cx; ++x) target.Row(y)[x] = Average(narrowed.Row(0) + x, size.cx, rows);
  }
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

CRect FitRect(const CRect& rect, CSize image) {
  if (image.cx <= 0 || image.cy <= 0) return rect;
  const int64_t width = rect.Width();
  const int64_t height = rect.Height();
  const auto centre = [](int32_t& low, int32_t& high, int64_t spare) {
    low = static_cast<int32_t>(low + spare / 2);
    high = static_cast<int32_t>(high + spare / 2 - spare);
  };
  CRect fit = rect;
  // For a 100 by 50 `rect` and a 30 by 30 image this compares 3000 with 1500; 50 columns are
  // spare, and 25 go from either side.
  if (width * image.cy > height * image.cx) {
    centre(fit.left, fit.right, width - height * image.cx / image.cy);
  } else {
    centre(fit.top, fit.bottom, height - width * image.cy / image.cx);
  }
  return fit;
}
