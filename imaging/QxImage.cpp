/*
 * Manages the memory of a 32-bit image and offers pixel access, an average colour and an edge map.
 * m_allocation is the block to be freed, while m_pixels is the aligned address within it and
 * doubles as the sign that there are pixels. Create and DuplicateFrom set the size fields only
 * once a block is there. The edge map is made in the alpha bytes, first from grey values and then
 * from the edge strengths themselves.
 */
#include "imaging/QxImage.h"

#include <bit>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr uintptr_t ALIGNMENT = 16;

constexpr int EDGE_REACH = 3;
constexpr uint8_t WEAKEST_EDGE = 32;
constexpr int FEWEST_EDGE_NEIGHBOURS = 5;

// From the grey values in the alpha bytes. A strength beyond 255 wraps.
uint8_t EdgeStrength(const CQxImage& grays, CPoint p) {
  // The margin keeps the four neighbours, 3 pixels away, inside the image.
  if (!grays.Bounds().Deflated(EDGE_REACH, EDGE_REACH).Contains(p)) return 0;
  const auto gray = [&](int dx, int dy) { return grays.Row(p.y + dy)[p.x + dx].alpha; };
  const auto strength =
      static_cast<uint8_t>(std::abs(4 * gray(0, 0) - gray(-EDGE_REACH, 0) - gray(EDGE_REACH, 0) -
                                    gray(0, -EDGE_REACH) - gray(0, EDGE_REACH)));
  // A grey value of 100 among four neighbours of 90 gives 40, which stays; neighbours of 95 give
  // 20, which becomes 0.
  return strength < WEAKEST_EDGE ? 0 : strength;
}

// `p` must not lie on the border, as the neighbours are read unchecked.
int CountEdgeNeighbours(const CQxImage& edges, CPoint p) {
  int count = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) count += (dx || dy) && edges.Row(p.y + dy)[p.x + dx].alpha;
  }
  return count;
}

}  // namespace

CQxImage::CQxImage() = default;

CQxImage::~CQxImage() { Free(); }

CQxImage* CQxImage::CreateNewInstance() { return new (std::nothrow) CQxImage; }

long CQxImage::Create(unsigned width, unsigned height) {
  if (m_pixels && width == m_width && height == m_height) return QX_OK;
  Free();
  // The sides are also tested one by one, because a huge side times 0 would pass as a product of
  // 0.
  if (width > MOST_PIXELS || height > MOST_PIXELS || uint64_t{width} * height > MOST_PIXELS) return QX_FAIL;
  const uint32_t byteSize = width * height * uint32_t{sizeof(CPixel)};
  m_allocation = new (std::nothrow) uint8_t[byteSize + ALIGNMENT];
  if (!m_allocation) return QX_FAIL;

  const uintptr_t misalignment = reinterpret_cast<uintptr_t>(m_allocation) % ALIGNMENT;
  // Moves on by 1 to 16 bytes, and by the full 16 if the block is already aligned. The 16 extra
  // bytes cover either case.
  m_pixels = reinterpret_cast<CPixel*>(m_allocation + (ALIGNMENT - misalignment));
  m_width = width;
  m_height = height;
  m_byteSize = byteSize;
  return QX_OK;
}

void CQxImage::Free() {
  delete[] std::exchange(m_allocation, nullptr);
  m_pixels = nullptr;
}

int CQxImage::DuplicateFrom(const CQxImage* source) {
  if (!source || !source->m_pixels) return 0;
  if (source == this) return 1;
  // A block that is large enough is used again. m_byteSize then shrinks to the source's size, so
  // it tells the bytes in use and not the capacity.
  const bool fits = m_pixels && m_byteSize >= source->m_byteSize;
  if (!fits && Create(source->m_width, source->m_height) != QX_OK) return 0;
  m_width = source->m_width;
  m_height = source->m_height;
  m_byteSize = source->m_byteSize;
  std::memcpy(m_pixels, source->m_pixels, m_byteSize);
  return 1;
}

void CQxImage::Swap(CQxImage& other) noexcept {
  std::swap(m_allocation, other.m_allocation);
  std::swap(m_pixels, other.m_pixels);
  std::swap(m_width, other.m_width);
  std::swap(m_height, other.m_height);
  std::swap(m_byteSize, other.m_byteSize);
}

CPixel* CQxImage::GetBuffer(int x, int y) { return Row(y) + x; }

void CQxImage::PutPixel(int x, int y, CPixel pixel) { Row(y)[x] = pixel; }

CPixel CQxImage::GetPixel2(int x, int y) const { return Row(y)[x]; }

unsigned long CQxImage::GetPixel(int x, int y) const { return std::bit_cast<uint32_t>(Row(y)[x]); }

CPixel CQxImage::GetSafePixel(int x, int y) const {
  // A negative coordinate turns into a huge unsigned number, so -1 gives the last column or row.
  // The image must have pixels.
  return Row(std::min<uint32_t>(y, m_height - 1))[std::min<uint32_t>(x, m_width - 1)];
}

void CQxImage::GetSize(unsigned& width, unsigned& height) const {
  width = m_width;
  height = m_height;
}

unsigned CQxImage::GetAreaByteSize() const { return m_byteSize; }

void CQxImage::ComputeLaplasToAlpha() {
  BuildGrayChannel();
  // Both passes overwrite the alpha bytes that neighbouring pixels still need, so they read from a
  // copy. If it cannot be made, alpha is left with the grey values.
  CQxImage snapshot;
  if (!snapshot.DuplicateFrom(this)) return;
  for (int y = 0; y < Height(); ++y) {
    for (int x = 0; x < Width(); ++x) Row(y)[x].alpha = EdgeStrength(snapshot, {x, y});
  }

  // The sizes are equal, so the copy reuses its block and cannot fail. The outermost pixels,
  // skipped below, are already 0 from the first pass.
  snapshot.DuplicateFrom(this);
  for (int y = 1; y < Height() - 1; ++y) {
    for (int x = 1; x < Width() - 1; ++x) {
      if (CountEdgeNeighbours(snapshot, {x, y}) < FEWEST_EDGE_NEIGHBOURS) Row(y)[x].alpha = 0;
    }
  }
}

unsigned long CQxImage::BuildGrayChannel() {
  uint32_t sum = 0;
  for (CPixel& pixel : Pixels()) sum += pixel.GetGray();
  return sum;
}

CPixel CQxImage::GetAveragePixel() const {
  uint32_t blue = 0, green = 0, red = 0;
  for (const CPixel& pixel : Pixels()) {
    blue += pixel.blue;
    green += pixel.green;
    red += pixel.red;
  }
  // The added 1 avoids a division by zero without pixels, and darkens small images: a single white
  // pixel gives 255 / 2 = 127.
  const auto mean = [this](uint32_t sum) { return static_cast<uint8_t>(sum / (Pixels().size() + 1)); };
  return {mean(blue), mean(green), mean(red), 0};
}

int CQxImage::ChannelFrom(CQxChannel*, int) { return 1; }
