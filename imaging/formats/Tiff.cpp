/*
 * Decodes a TIFF held in memory into a picture, and encodes a picture as an LZW-compressed RGB
 * file. Both directions open libtiff on a CTiffStream, whose static callbacks find the stream
 * through the handle and share its one position. Decoding checks the sizes first, settles how
 * alpha is to be treated, lets libtiff produce whole pixels and then puts them into CPixel's
 * order. Encoding sets the tags before it writes the rows one by one.
 */
#include <tiffio.h>

#include <memory>

#include "imaging/formats/Formats.h"
#include "imaging/formats/Raster.h"

namespace {

using TiffFile = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

// A file in memory as libtiff sees it: one to read, or one that grows as it is written.
class CTiffStream {
 public:
  explicit CTiffStream(ByteSpan file) : m_bytes(file) {}
  explicit CTiffStream(Bytes* file) : m_written(file) {}

  // libtiff keeps `this` and calls back until TIFFClose, so the stream must neither move nor die
  // before the result. Callers declare the stream first, so that it is destroyed last.
  TiffFile Open() {
    const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                   TIFFOpenOptionsFree);
    if (!options) return {nullptr, TIFFClose};
    // Returning 1 tells libtiff that the message is dealt with, so it does not go on to the global
    // handlers.
    const auto silence = [](TIFF*, void*, const char*, const char*, va_list) { return 1; };
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), silence, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), silence, nullptr);
    const auto close = [](thandle_t) { return 0; };
    return {TIFFClientOpenExt("", m_written ? "w" : "r", this, Read, Write, Seek, close, Size, Map, nullptr,
                              options.get()),
            TIFFClose};
  }

 private:
  static CTiffStream& Of(thandle_t handle) { return *static_cast<CTiffStream*>(handle); }

  static tmsize_t Read(thandle_t handle, void* data, tmsize_t size) {
    CTiffStream& self = Of(handle);
    CByteReader in(self.m_bytes);
    in.Skip(self.m_position);
    // Near the end a read comes back short: with 40 bytes left, a request for 100 copies 40 and
    // advances by 40.
    const ByteSpan bytes = in.Take(std::min<uint64_t>(size, in.Remaining()));
    std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(data));
    self.m_position += bytes.size();
    return static_cast<tmsize_t>(bytes.size());
  }

  static tmsize_t Write(thandle_t handle, void* data, tmsize_t size) try {
    CTiffStream& self = Of(handle);
    const uint64_t end = self.m_position + size;
    if (!self.m_written || end > INT32_MAX) return -1;
    Bytes& file = *self.m_written;
    // libtiff goes back to fill in earlier offsets, so the file must not shrink: 4 bytes written
    // at 8 in a file of 100 leave it at 100.
    file.resize(std::max(file.size(), static_cast<size_t>(end)));
    std::copy_n(static_cast<const uint8_t*>(data), size, file.data() + self.m_position);
    // Resizing may have moved the bytes, so the view that Read and Size use is taken anew.
    self.m_bytes = file;
    self.m_position = end;
    return size;
  } catch (const std::bad_alloc&) {
    // No exception may pass through libtiff's C code, so lack of memory becomes a failed write.
    return -1;
  }

  static toff_t Seek(thandle_t handle, toff_t offset, int origin) {
    CTiffStream& self = Of(handle);
    // The offset is unsigned. A step backwards arrives as a huge number, and the sum wraps round
    // to the right position.
    return self.m_position = offset + (origin == SEEK_CUR   ? self.m_position
                                       : origin == SEEK_END ? Size(handle)
                                                            : 0);
  }

  static toff_t Size(thandle_t handle) { return Of(handle).m_bytes.size(); }

  // Read in place, a strip cannot claim more memory than the file has bytes.
  static int Map(thandle_t handle, void** base, toff_t* size) {
    *base = const_cast<uint8_t*>(Of(handle).m_bytes.data());
    *size = Size(handle);
    // Nonzero means that the mapping worked. There is nothing to undo, so Open passes no unmap
    // function.
    return 1;
  }

  ByteSpan m_bytes;
  Bytes* m_written = nullptr;
  uint64_t m_position = 0;
};

// A tile is allocated whole, however little of it the picture covers.
bool HasSoundTiles(TIFF* tiff, const CFileImage& picture) {
  // Dividing instead of multiplying the limit keeps clear of overflow. With a `maxSide` of 1000, a
  // tile may have about 16 million bytes.
  constexpr uint64_t MOST_BYTES_PER_PIXEL = 16;
  return !TIFFIsTiled(tiff) || TIFFTileSize64(tiff) / MOST_BYTES_PER_PIXEL / picture.maxSide <=
                                   static_cast<uint64_t>(picture.maxSide);
}

// libtiff multiplies straight colours by their alpha, which loses them. Told that they are multiplied
// already, it leaves them alone. Returns whether they really are.
bool KeepStoredColors(TIFF* tiff) {
  uint16_t count = 0;
  const uint16_t* kinds = nullptr;
  if (!TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0) return false;
  if (kinds[0] != EXTRASAMPLE_UNASSALPHA) return kinds[0] == EXTRASAMPLE_ASSOCALPHA;
  // `kinds` points into libtiff's own memory, so the change is made in a copy and handed back.
  std::vector<uint16_t> claimed(kinds, kinds + count);
  claimed[0] = EXTRASAMPLE_ASSOCALPHA;
  TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, count, claimed.data());
  return false;
}

// Colours above their alpha are cut to it, or the result would not fit a byte. With alpha 128, a
// channel of 64 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 holds no colour to recover and would
// divide by zero.
void DivideByAlpha(CPixel& pixel) {
  if (pixel.alpha == 0) return;
  for (uint8_t* channel : {&pixel.blue, &pixel.green, &pixel.red})
    *channel = ToByteRange(std::min(*channel, pixel.alpha), pixel.alpha);
}

void Describe(TIFF* tiff, const CFileImage& picture) {
  const std::pair<uint32_t, int> fields[] = {
      {TIFFTAG_IMAGEWIDTH, picture.image.Width()},
      {TIFFTAG_IMAGELENGTH, picture.image.Height()},
      {TIFFTAG_BITSPERSAMPLE, 8},
      {TIFFTAG_SAMPLESPERPIXEL, 3},
      {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB},
      {TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG},
      {TIFFTAG_COMPRESSION, COMPRESSION_LZW},
      {TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH},
  };
  for (const auto& [tag, value] : fields) TIFFSetField(tiff, tag, value);
  // The strip size is worked out from the width and the samples, so those tags must be set
  // already.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  // TIFFSetField takes variadic arguments and reads a double here; an integer would be misread.
  for (const uint32_t tag : {TIFFTAG_XRESOLUTION, TIFFTAG_YRESOLUTION})
    TIFFSetField(tiff, tag, static_cast<double>(picture.dpi));
}

}  // namespace

bool DecodeTiff(ByteSpan file, CFileImage& picture) {
  CTiffStream stream(file);
  const TiffFile tiff = stream.Open();
  if (!tiff) return false;
  uint32_t width = 0;
  uint32_t height = 0;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  if (!HasSoundTiles(tiff.get(), picture) || !picture.Create(width, height)) return false;

  // This must come before the pixels are read, because libtiff looks at the tag when it begins the
  // conversion.
  const bool isPremultiplied = KeepStoredColors(tiff.get());
  auto* const words = reinterpret_cast<uint32_t*>(picture.image.Row(0));
  if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, words, ORIENTATION_TOPLEFT, /*stop on error*/ 1))
    return false;
  for (CPixel& pixel : picture.image.Pixels()) {
    // libtiff puts red in the lowest byte, where CPixel has blue.
    std::swap(pixel.red, pixel.blue);
    if (isPremultiplied) DivideByAlpha(pixel);
  }
  return true;
}

bool EncodeTiff(const CFileImage& picture, Bytes& file) {
  CTiffStream stream(&file);
  const TiffFile tiff = stream.Open();
  if (!tiff) return false;
  Describe(tiff.get(), picture);
  Bytes row;
  for (int y = 0; y < picture.image.Height(); ++y) {
    row.clear();
    for (const CPixel pixel : std::span(picture.image.Row(y), picture.image.Width()))
      row.insert(row.end(), {pixel.red, pixel.green, pixel.blue});
    if (TIFFWriteScanline(tiff.get(), row.data(), y, 0) < 0) return false;
  }
  // TIFFClose returns nothing, so the last strip and the directory are written here, where a
  // failure can still be reported.
  return TIFFFlush(tiff.get());
}
