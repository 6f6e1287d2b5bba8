/*
 * Scales and rotates pictures into opaque results. Smooth scaling and rotation describe the source
 * pixels behind a target pixel as a CSpan per axis, with weights in 1/256 of a pixel, and
 * CColorSum divides the weighted sums by the product of both total weights. Scaling without
 * smoothing copies single pixels instead. Apart from the plain copy for an unchanged size, results
 * are built in a local image and swapped into the target at the end, which is why source and
 * target may be the same object.
 */
#include "imaging/ImageTransforms.h"

#include <cmath>
#include <new>
#include <vector>

namespace {

constexpr uint32_t FULL_WEIGHT = 256;
// The largest sum is 65535 rows * 255 * 256 = 4278124800, just below 2^32.
constexpr int MOST_SUMMED_ROWS = 65535;  // A column's weighted sum stays within 32 bits.

// The source pixels that make one target pixel of an axis. Those between the two ends weigh fully.
struct CSpan {
  // The first end is tested before the last, so a span of one pixel uses firstWeight, as
  // TotalWeight does.
  uint32_t Weight(int i) const { return i == first ? firstWeight : i == last ? lastWeight : FULL_WEIGHT; }
  uint64_t TotalWeight() const {
    return first == last ? firstWeight
                         : firstWeight + lastWeight + uint64_t{FULL_WEIGHT} * (last - first - 1);
  }

  int first;
  int last;
  uint32_t firstWeight;
  uint32_t lastWeight;
};

// Works with edges in 1/256 pixel; the end is the last unit still covered. From 5 to 2 pixels the
// edges are 0, 640 and 1280: index 0 takes pixels 0 to 2 with weights 256, 256 and 128, and index
// 1 takes pixels 2 to 4 with 128, 256 and 256. The source must not be smaller than the target, or
// a span could lie inside one pixel and firstWeight would be too large.
CSpan CoveredSpan(int index, int sourceCount, int targetCount) {
  const auto edge = [&](int64_t i) {
    const int64_t scaled = i * sourceCount;
    // Quotient and remainder are scaled apart, so that the large product is not itself multiplied
    // by 256. The result is the same.
    return scaled / targetCount * FULL_WEIGHT + scaled % targetCount * FULL_WEIGHT / targetCount;
  };
  const int64_t start = edge(index);
  const int64_t end = edge(index + 1) - 1;
  return {static_cast<int>(start / FULL_WEIGHT), static_cast<int>(end / FULL_WEIGHT),
          FULL_WEIGHT - static_cast<uint32_t>(start % FULL_WEIGHT),
          static_cast<uint32_t>(end % FULL_WEIGHT) + 1};
}

// The two pixels whose centres lie around `position`, which is measured from the image's edge.
CSpan SpanAround(double position, int count) {
  // Pixel centres lie at halves, hence the shift. Near the border the clamp gives the outermost
  // pixel full weight, and if `first` is the last pixel, the share is 0 and the total stays 256.
  const double centred = std::clamp(position - 0.5, 0.0, count - 1.0);
  const int first = static_cast<int>(centred);
  const auto share = static_cast<uint32_t>(std::lround((centred - first) * FULL_WEIGHT));
  return {first, std::min(first + 1, count - 1), FULL_WEIGHT - share, share};
}

// From 2 to 4 pixels, index 1 has its centre at 0.75 in the source, which is 0.25 past the centre
// of pixel 0: pixels 0 and 1 weigh 192 and 64.
CSpan InterpolatedSpan(int index, int sourceCount, int targetCount) {
  return SpanAround((index + 0.5) * sourceCount / targetCount, sourceCount);
}

struct CColorSum {
  void Add(uint64_t b, uint64_t g, uint64_t r, uint32_t weight) {
    blue += b * weight;
    green += g * weight;
    red += r * weight;
  }
  CPixel Mean(uint64_t totalWeight) const {
    const auto mean = [=](uint64_t sum) {
      // Adding half the divisor rounds to the nearest value instead of down.
      return static_cast<uint8_t>((sum + totalWeight / 2) / totalWeight);
    };
    return {mean(blue), mean(green), mean(red), 255};
  }

  uint64_t blue = 0;
  uint64_t green = 0;
  uint64_t red = 0;
};

// Nearly all the time goes here. Groups of a fixed size, and products of 16 bits, let the compiler use
// vector instructions.
void AddWeighted(const uint8_t* __restrict bytes, uint32_t* __restrict sums, size_t count, uint16_t weight) {
  constexpr size_t GROUP = 16;
  for (; count >= GROUP; count -= GROUP, bytes += GROUP, sums += GROUP) {
    // The weight must not exceed 256: 255 * 256 = 65280 still fits the 16-bit product.
    for (size_t i = 0; i < GROUP; ++i) sums[i] += static_cast<uint16_t>(bytes[i] * weight);
  }
  for (size_t i = 0; i < count; ++i) sums[i] += bytes[i] * weight;
}

// Folds the source rows of each target row into one row of sums, and then that row's columns.
void ScaleSmoothly(const CQxImage& source, CQxImage& target) {
  const bool shrinks = target.Width() <= source.Width() && target.Height() <= source.Height();
  // One choice serves both axes. If one side grows, the other is interpolated too, even when it
  // shrinks.
  const auto spanOf = shrinks ? CoveredSpan : InterpolatedSpan;
  std::vector<CSpan> columns(target.Width());
  for (int x = 0; x < target.Width(); ++x) columns[x] = spanOf(x, source.Width(), target.Width());

  std::vector<uint32_t> sums(source.Width() * sizeof(CPixel));
  for (int y = 0; y < target.Height(); ++y) {
    const CSpan rows = spanOf(y, source.Height(), target.Height());
    std::fill(sums.begin(), sums.end(), 0);
    for (int row = rows.first; row <= rows.last; ++row) {
      AddWeighted(reinterpret_cast<const uint8_t*>(source.Row(row)), sums.data(), sums.size(),
                  static_cast<uint16_t>(rows.Weight(row)));
    }
    CPixel* out = target.Row(y);
    for (const CSpan& span : columns) {
      CColorSum color;
      for (int x = span.first; x <= span.last; ++x) {
        const uint32_t* const sum = &sums[x * sizeof(CPixel)];
        color.Add(sum[0], sum[1], sum[2], span.Weight(x));
      }
      *out++ = color.Mean(rows.TotalWeight() * span.TotalWeight());
    }
  }
}

void ScaleToNearest(const CQxImage& source, CQxImage& target) {
  const auto nearest = [](int64_t index, int64_t sourceCount, int64_t targetCount) {
    // Takes the pixel under the target pixel's centre, in whole numbers: from 5 to 3 pixels these
    // are 0, 2 and 4. The result stays below sourceCount because 2 * index + 1 is less than 2 *
    // targetCount.
    return static_cast<int>((2 * index + 1) * sourceCount / (2 * targetCount));
  };
  for (int y = 0; y < target.Height(); ++y) {
    const CPixel* const in = source.Row(nearest(y, source.Height(), target.Height()));
    for (int x = 0; x < target.Width(); ++x)
      target.Row(y)[x] = in[nearest(x, source.Width(), target.Width())].Opaque();
  }
}

CPixel Interpolate(const CQxImage& source, double x, double y) {
  // Positions are measured from the image's edge, so Width() and Height() themselves still count
  // as inside, and SpanAround clamps them to the last pixel.
  if (x < 0 || y < 0 || x > source.Width() || y > source.Height()) return {0, 0, 0, 255};
  const CSpan columns = SpanAround(x, source.Width());
  const CSpan rows = SpanAround(y, source.Height());
  CColorSum color;
  for (int row = rows.first; row <= rows.last; ++row) {
    for (int column = columns.first; column <= columns.last; ++column) {
      const CPixel pixel = source.Row(row)[column];
      color.Add(pixel.blue, pixel.green, pixel.red, rows.Weight(row) * columns.Weight(column));
    }
  }
  return color.Mean(rows.TotalWeight() * columns.TotalWeight());
}

}  // namespace

bool ScaleImage(const CQxImage& source, CQxImage& target, CSize size, bool smooth) try {
  if (source.Bounds().IsEmpty() || size.cx < 1 || size.cy < 1) return false;
  if (size == source.Size()) return target.DuplicateFrom(&source);
  CQxImage scaled;
  // The row limit protects the 32-bit sums of ScaleSmoothly, but it is applied to nearest scaling
  // as well.
  if (source.Height() > MOST_SUMMED_ROWS || scaled.Create(size.cx, size.cy) != QX_OK) return false;
  smooth ? ScaleSmoothly(source, scaled) : ScaleToNearest(source, scaled);
  target.Swap(scaled);
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

bool RotateImage(const CQxImage& source, CQxImage& target, double radians) {
  if (source.Bounds().IsEmpty() || !std::isfinite(radians)) return false;
  const double cos = std::cos(radians);
  const double sin = std::sin(radians);
  // The side of the box around the turned picture: 100 by 50 at a right angle gives a width of 50
  // and, with the arguments exchanged, a height of 100.
  const auto extent = [&](int along, int across) {
    constexpr double SLACK = 0.01;  // A right angle is never exact, and must not gain a row by that.
    return static_cast<unsigned>(std::ceil(along * std::abs(cos) + across * std::abs(sin) - SLACK));
  };
  CQxImage turned;
  if (turned.Create(extent(source.Width(), source.Height()), extent(source.Height(), source.Width())) !=
      QX_OK)
    return false;

  for (int y = 0; y < turned.Height(); ++y) {
    const double dy = y + 0.5 - turned.Height() / 2.0;
    for (int x = 0; x < turned.Width(); ++x) {
      const double dx = x + 0.5 - turned.Width() / 2.0;
      // Goes from the target pixel back to the source, so the result has no holes. Both centres
      // coincide. At a quarter turn cos is 0 and sin is 1, so the top row, where dy is negative,
      // reads the right side of the source: an anticlockwise turn, as y points down.
      turned.Row(y)[x] = Interpolate(source, source.Width() / 2.0 + dx * cos - dy * sin,
                                     source.Height() / 2.0 + dx * sin + dy * cos);
    }
  }
  target.Swap(turned);
  return true;
}
