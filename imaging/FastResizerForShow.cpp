/*
 * Works in two stages: the geometry becomes one table of taps for the columns and one for the
 * rows, and then the pixels run through both. Resize checks its arguments, rebuilds the tables
 * when the setup differs from the last one, and creates the target before Sample or Blend fills
 * it. Tables, mode and setup stay in the object, so one that is kept for calls of equal geometry
 * skips the table work.
 */
#include "imaging/FastResizerForShow.h"

#include <cmath>
#include <utility>

namespace {

constexpr int WEIGHT_BITS = 8;
constexpr int FULL_WEIGHT = 1 << WEIGHT_BITS;
// Out of FULL_WEIGHT. A column pixel weighing 0 or 1 is dropped, a row pixel only at 0.
constexpr int LEAST_COLUMN_WEIGHT = 2;
constexpr int LEAST_ROW_WEIGHT = 1;

double Fraction(double value) { return value - std::trunc(value); }

}  // namespace

bool CFastResizerForShow::Resize(const CQxImage& source, CQxImage& target, CSize size, CRect region) {
  if (region.Width() == 0) region = source.Bounds();
  if (region.IsEmpty() || region.Intersection(source.Bounds()) != region) return false;
  if (size.cx < 1 || size.cy < 1 || size.cx > MAX_TARGET_SIDE || size.cy > MAX_TARGET_SIDE) return false;
  if (!IsSameSetup({size, region, source.Size()})) BuildTables();
  if (target.Create(size.cx, size.cy) != QX_OK) return false;
  m_isNearest ? Sample(source, target) : Blend(source, target);
  return true;
}

// Stores the new setup whatever the result. BuildTables reads it from there, and must run after a
// false result, or the tables would belong to the earlier setup.
bool CFastResizerForShow::IsSameSetup(const CSetup& setup) { return std::exchange(m_setup, setup) == setup; }

void CFastResizerForShow::BuildTables() {
  const auto& [target, region, source] = m_setup;
  // Rounds to the nearest source pixel. With 100 pixels spread over 200, i = 3 gives 1.5 + 0.5,
  // index 2, and i = 199 gives 100, which the limit brings back to 99.
  const auto nearestTap = [](int i, int origin, int length, int count, int lastIndex) {
    const int index =
        std::min(static_cast<int>(static_cast<double>(length) * i / count + origin + 0.5), lastIndex);
    return CResizeTap{.index1 = index, .index2 = index};
  };
  m_isNearest = target.cx >= region.Width();

  m_columns.resize(target.cx);
  const double columnStep = static_cast<double>(region.Width()) / target.cx;
  for (int i = 0; i < target.cx; ++i) {
    const double start = region.left + i * columnStep;
    const double end = region.left + (i + 1) * columnStep;
    m_columns[i] = m_isNearest ? nearestTap(i, region.left, region.Width(), target.cx, source.cx - 1)
                               : BlendingTap(start, end, Fraction(end), LEAST_COLUMN_WEIGHT, source.cx - 1);
  }

  // A column covers its span, while a row is interpolated towards the next one.
  m_rows.resize(target.cy);
  const double rowStep = static_cast<double>(region.Height()) / target.cy;
  for (int j = 0; j < target.cy; ++j) {
    const double start = region.top + j * rowStep;
    m_rows[j] = m_isNearest ? nearestTap(j, region.top, region.Height(), target.cy, source.cy - 1)
                            : BlendingTap(start, start + 1, Fraction(start), LEAST_ROW_WEIGHT, source.cy - 1);
  }
}

// `fraction` is the share of the second pixel. A pixel that weighs less than `threshold` gives way to its
// neighbour.
CFastResizerForShow::CResizeTap CFastResizerForShow::BlendingTap(double start, double end, double fraction,
                                                                 int threshold, int lastIndex) {
  int first = static_cast<int>(start);
  int second = static_cast<int>(end);
  int firstWeight = static_cast<int>((1 - Fraction(start)) * FULL_WEIGHT);
  int secondWeight = static_cast<int>(fraction * FULL_WEIGHT);
  if (firstWeight < threshold && first < lastIndex) ++first, firstWeight = FULL_WEIGHT;
  if (secondWeight < threshold && second > first) --second, secondWeight = FULL_WEIGHT;
  // At most two neighbours are read, however wide the span. A column from 2.5 to 5.0 starts as
  // pixels 2 and 5 with weights 128 and 0, moves to 4 with 256, and ends here as 2 and 3.
  if (second > first + 1) second = first + 1, secondWeight = FULL_WEIGHT;

  // Scales the pair to a sum of 256: 128 and 256 become 85 and 171. Both can be 0 at the last
  // pixel, hence the divisor of at least 1.
  int weight = firstWeight * FULL_WEIGHT / std::max(firstWeight + secondWeight, 1);
  if (second > lastIndex) second = lastIndex, weight = 0;
  return {weight, FULL_WEIGHT - weight, first, second};
}

void CFastResizerForShow::Sample(const CQxImage& source, CQxImage& target) const {
  // One pointer crosses all rows, which relies on the target's rows lying back to back.
  CPixel* out = target.Row(0);
  for (const CResizeTap& row : m_rows) {
    const CPixel* const in = source.Row(row.index1);
    for (const CResizeTap& column : m_columns) *out++ = in[column.index1];
  }
}

void CFastResizerForShow::Blend(const CQxImage& source, CQxImage& target) const {
  // The weights of a tap add up to 256, so the shifted sum cannot exceed 255.
  const auto mix = [](int first, int second, const CResizeTap& tap) {
    return static_cast<uint8_t>((first * tap.weight1 + second * tap.weight2) >> WEIGHT_BITS);
  };
  CPixel* out = target.Row(0);
  for (const CResizeTap row : m_rows) {
    const CPixel* const upper = source.Row(row.index1);
    const CPixel* const lower = source.Row(row.index2);
    for (const CResizeTap column : m_columns) {
      const auto channel = [&](uint8_t CPixel::*c) {
        return mix(mix(upper[column.index1].*c, upper[column.index2].*c, column),
                   mix(lower[column.index1].*c, lower[column.index2].*c, column), row);
      };
      out->blue = channel(&CPixel::blue);
      out->green = channel(&CPixel::green);
      out->red = channel(&CPixel::red);
      ++out;
    }
  }
}
