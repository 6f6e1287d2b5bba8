// libpng reports a failure by a long jump. So a function that sets the jump's target owns nothing that needs
// destroying; its caller does.

#include <png.h>

#include "imaging/formats/Formats.h"
#include "imaging/formats/Raster.h"

namespace {

// libpng requires that its error function does not return. The jump lands in the setjmp of Read or
// Write, which then returns false; the message is dropped.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep data, size_t size) {
  const ByteSpan bytes = static_cast<CByteReader*>(png_get_io_ptr(png))->Take(size);
  // A file that ends too early gives fewer bytes than asked for and fails like any other error.
  if (bytes.size() != size) png_longjmp(png, 1);
  std::copy(bytes.begin(), bytes.end(), data);
}

void OnWrite(png_structp png, png_bytep data, size_t size) {
  if (!TryAppend(*static_cast<Bytes*>(png_get_io_ptr(png)), {data, size})) png_longjmp(png, 1);
}

bool Read(png_structp png, png_infop info, CByteReader& in, CFileImage& picture) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &in, OnRead);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);  // All but pixels and transparency.
  png_read_info(png, info);
  if (!picture.Create(png_get_image_width(png, info), png_get_image_height(png, info))) return false;

  // These steps turn every colour type into four bytes in CPixel's order: blue, green, red, alpha.
  // The 0xFF goes only to pictures that have no alpha of their own.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // An interlaced file takes seven passes, others one. Later passes fill gaps in the same rows, so
  // the rows must keep their contents in between.
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < picture.image.Height(); ++y)
      png_read_row(png, reinterpret_cast<png_bytep>(picture.image.Row(y)), nullptr);
  }
  png_read_end(png, nullptr);
  return true;
}

bool Write(png_structp png, png_infop info, const CFileImage& picture, Bytes& file) {
  if (setjmp(png_jmpbuf(png))) return false;
  // The flush does nothing but must be given, since libpng's default one expects a FILE*.
  png_set_write_fn(png, &file, OnWrite, [](png_structp) {});
  png_set_IHDR(png, info, picture.image.Width(), picture.image.Height(), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, PixelsPerMetre(picture.dpi), PixelsPerMetre(picture.dpi), PNG_RESOLUTION_METER);
  png_write_info(png, info);
  // The rows have four bytes per pixel and the file three, so libpng is told to skip the last. It
  // needs the colour type from the header first.
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_bgr(png);
  for (int y = 0; y < picture.image.Height(); ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(picture.image.Row(y)));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(ByteSpan file, CFileImage& picture) {
  CByteReader in(file);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png_create_info_struct(png);
  // For a null `png`, libpng returns a null `info`, so this one test covers both failures.
  const bool ok = info && Read(png, info, in, picture);
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

bool EncodePng(const CFileImage& picture, Bytes& file) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png_create_info_struct(png);
  // On failure `file` may keep what was written before the error.
  const bool ok = info && Write(png, info, picture, file);
  png_destroy_write_struct(&png, &info);
  return ok;
}
