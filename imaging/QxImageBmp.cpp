// CQxImage's own file operations. They stand apart so that a program without them links no file format.

#include <new>

#include "base/File.h"
#include "imaging/formats/Bmp.h"

namespace {

constexpr uint32_t PIXELS_PER_METRE = 4730;

// The product is taken in 64 bits, so two large sides cannot overflow before they are compared
// with the limit. A negative height, which marks a file stored from the top, is refused.
bool IsLoadable(const CBmpInfo& info) {
  const int bits = info.bitCount;
  return (bits == 1 || bits == 4 || bits == 8 || bits == 24) && info.width > 0 && info.height > 0 &&
         int64_t{info.width} * info.height <= CQxImage::MOST_PIXELS;
}

}  // namespace

long CQxImage::SaveToFile(const char* path) const try {
  if (!HasPixels()) return QX_CANNOT_OPEN;
  const Bytes bytes = MakeBmpFile(*this, PIXELS_PER_METRE, 0);
  CFile file(path, "wb");
  // A failed close counts as a failed save, just like a failed write.
  return file.Write(bytes) && file.Close() ? QX_OK : QX_CANNOT_OPEN;
} catch (const std::exception&) {
  return QX_CANNOT_OPEN;
}

// The parts of the file pass through one buffer, and each read overwrites the last, so a part must
// be decoded before the next is read.
long CQxImage::LoadFromFile(const char* path) try {
  CFile file(path, "rb");
  if (!file.IsOpen()) return QX_CANNOT_OPEN;
  Bytes buffer;
  const auto read = [&](uint64_t count) {
    buffer.resize(static_cast<size_t>(count));
    return file.Read(buffer);
  };

  // The order of the terms matters: buffer[0] exists only after the first read, and the second
  // read replaces it with the information header.
  if (!read(BMP_FILE_HEADER_SIZE) || buffer[0] != 'B' || !read(sizeof(CBmpInfo))) return QX_BAD_FORMAT;
  const auto info = CByteReader(buffer).Struct<CBmpInfo>();
  if (!IsLoadable(info)) return QX_BAD_FORMAT;

  // A full colour table and then the rows, whatever the header says.
  const size_t colors = info.bitCount <= 8 ? 1 << info.bitCount : 0;
  if (!read(colors * sizeof(CPixel))) return QX_BAD_FORMAT;
  CByteReader table(buffer);
  const CPalette palette = ReadBmpPalette(table, colors, sizeof(CPixel));

  if (const long result = Create(info.width, info.height); result != QX_OK) return result;
  // Rows are stored from the bottom, so the last one is filled first. A file that ends early
  // leaves the rows read so far in the new picture.
  for (int y = Height() - 1; y >= 0; --y) {
    if (!read(info.Stride())) return QX_BAD_FORMAT;
    UnpackBmpRow(buffer, info.bitCount, palette, {Row(y), m_width});
  }
  return QX_OK;
} catch (const std::bad_alloc&) {
  return QX_NO_MEMORY;
}
