/*
 * Reads and writes a picture as one run of bytes from row 0 on, which relies on rows that lie in
 * memory without gaps.
 */
#include "recorder/edit/StoredImage.h"

uint64_t StoredPixelBytes(uint32_t width, uint32_t height) {
  // The count is capped before the multiplication, which could otherwise wrap 64 bits.
  return std::min<uint64_t>(uint64_t{width} * height, UINT32_MAX) * sizeof(CPixel);
}

SharedImage ReadStoredImage(CByteReader& in) {
  const uint32_t width = in.U32();
  const uint32_t height = in.U32();
  const ByteSpan pixels = in.Take(StoredPixelBytes(width, height));
  auto image = std::make_shared<CQxImage>();
  // Ok is asked first, so a size that the input cannot back allocates no picture.
  if (!in.Ok() || image->Create(width, height) != QX_OK) return nullptr;
  std::copy(pixels.begin(), pixels.end(), reinterpret_cast<uint8_t*>(image->Row(0)));
  return image;
}

void WriteStoredImage(CByteWriter& out, const CQxImage& image) {
  out.I32(image.Width());
  out.I32(image.Height());
  out.Put({reinterpret_cast<const uint8_t*>(image.Row(0)), image.GetAreaByteSize()});
}
