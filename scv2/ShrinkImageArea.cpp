#include "scv2/ShrinkImageArea.h"

#include <array>

#include "imaging/QxImage.h"
#include "scv2/Color.h"

namespace {

constexpr uint32_t WHOLE_PIXEL = 1024;
constexpr int CHANNELS = 4;

// What a target pixel covers along one axis, in 1024ths of a source pixel.
struct CExtent {
  uint32_t begin;
  uint32_t end;

  CExtent(uint32_t index, uint32_t sourceSize, uint32_t targetSize)
      : begin(static_cast<uint32_t>(uint64_t{index} * sourceSize * WHOLE_PIXEL / targetSize)),
        end(static_cast<uint32_t>(uint64_t{index + 1} * sourceSize * WHOLE_PIXEL / targetSize)) {}

  uint32_t First() const { return begin / WHOLE_PIXEL; }
  bool Reaches(uint32_t pixel) const { return pixel * WHOLE_PIXEL < end; }
  uint32_t ShareOf(uint32_t pixel) const {
    return std::min(end, (pixel + 1) * WHOLE_PIXEL) - std::max(begin, pixel * WHOLE_PIXEL);
  }
};

CColor AverageOver(const CQxImage& image, CExtent across, CExtent down) {
  std::array<uint64_t, CHANNELS> sums{};
  for (uint32_t y = down.First(); down.Reaches(y); ++y) {
    for (uint32_t x = across.First(); across.Reaches(x); ++x) {
      const CColor color = ColorOf(image.Row(y)[x]);
      const uint32_t share = across.ShareOf(x) * down.ShareOf(y);
      for (int channel = 0; channel < CHANNELS; ++channel)
        sums[channel] += share * (color >> 8 * channel & 0xFF);
    }
  }
  const uint64_t area = uint64_t{across.end - across.begin} * (down.end - down.begin);
  CColor average = 0;
  for (int channel = 0; channel < CHANNELS; ++channel)
    average |= static_cast<CColor>(sums[channel] / area) << 8 * channel;
  return average;
}

}  // namespace

void ShrinkImageArea(const CQxImage& source, CQxImage& target) {
  CPixel* pixel = target.Row(0);
  for (int y = 0; y < target.Height(); ++y) {
    const CExtent down(y, source.Height(), target.Height());
    for (int x = 0; x < target.Width(); ++x)
      SetColor(*pixel++, AverageOver(source, CExtent(x, source.Width(), target.Width()), down));
  }
}
