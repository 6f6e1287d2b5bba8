#pragma once

#include <cstddef>
#include <span>

#include "base/Geometry.h"
#include "imaging/Pixel.h"

class CQxChannel;

constexpr long QX_OK = 0;
constexpr long QX_FAIL = static_cast<int32_t>(0x80004005);  // The platform's E_FAIL.
constexpr long QX_CANNOT_OPEN = 2;
constexpr long QX_NO_MEMORY = 8;
constexpr long QX_BAD_FORMAT = 9;

// A 32-bit image in one 16-byte aligned block: rows from the top, without gaps. For one thread at a time.
class QX_API CQxImage {
 public:
  // With its alignment, the block stays below 2 GiB.
  static constexpr uint32_t MOST_PIXELS = (INT32_MAX - 16) / sizeof(CPixel);

  CQxImage();
  virtual ~CQxImage();
  CQxImage(const CQxImage&) = delete;
  CQxImage& operator=(const CQxImage&) = delete;

  // Owned by the caller; null when memory runs out.
  static CQxImage* CreateNewInstance();

  // Keeps the contents when the size is unchanged; new pixels are not cleared. QX_FAIL, and no pixels, when
  // the size does not fit or memory runs out.
  long Create(unsigned width, unsigned height);
  // The size stays as it was.
  void Free();
  // A deep copy. 0 for a source without pixels, or when memory runs out.
  int DuplicateFrom(const CQxImage* source);
  void Swap(CQxImage& other) noexcept;

  bool HasPixels() const { return m_pixels != nullptr; }
  int Width() const { return static_cast<int>(m_width); }
  int Height() const { return static_cast<int>(m_height); }
  CSize Size() const { return {Width(), Height()}; }
  // Empty without pixels.
  CRect Bounds() const { return m_pixels ? CRect{0, 0, Width(), Height()} : CRect{}; }
  std::span<CPixel> Pixels() { return {m_pixels, m_pixels ? m_byteSize / sizeof(CPixel) : 0}; }
  std::span<const CPixel> Pixels() const { return {m_pixels, m_pixels ? m_byteSize / sizeof(CPixel) : 0}; }
  CPixel* Row(int y) { return m_pixels + static_cast<size_t>(y) * m_width; }
  const CPixel* Row(int y) const { return m_pixels + static_cast<size_t>(y) * m_width; }

  // No bounds are checked.
  CPixel* GetBuffer(int x, int y);
  void PutPixel(int x, int y, CPixel pixel);
  CPixel GetPixel2(int x, int y) const;
  unsigned long GetPixel(int x, int y) const;
  // A coordinate outside, on either side, gives the last column or row.
  CPixel GetSafePixel(int x, int y) const;
  void GetSize(unsigned& width, unsigned& height) const;
  unsigned GetAreaByteSize() const;

  // A 24-bit BMP file. QX_CANNOT_OPEN when it cannot be written completely.
  long SaveToFile(const char* path) const;
  // An uncompressed BMP file of 1, 4, 8 or 24 bits, bottom row first. The rows read before a failure stay.
  long LoadFromFile(const char* path);

  // Writes an edge map into the alpha bytes.
  void ComputeLaplasToAlpha();
  // Writes the grey values into the alpha bytes, and returns their 32-bit sum.
  unsigned long BuildGrayChannel();
  // The channel sums divided by one more than the number of pixels; alpha is 0.
  CPixel GetAveragePixel() const;
  int ChannelFrom(CQxChannel* channel, int index);

 private:
  uint8_t* m_allocation = nullptr;
  CPixel* m_pixels = nullptr;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  uint32_t m_byteSize = 0;
};
