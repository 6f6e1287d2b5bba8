/*
 * Converts between JPEG data and pixels with libjpeg, a row at a time and straight from or into
 * the picture's memory. Each direction runs as one lambda inside CJpegSession::Run, and a libjpeg
 * failure jumps out of it and makes Run return false. The lambdas therefore hold only references,
 * pointers and plain values.
 */
#include "imaging/formats/Formats.h"
#include "imaging/formats/JpegSession.h"
#include "imaging/formats/Raster.h"

namespace {

constexpr int LUMINANCE_TABLE = 0;
constexpr uint8_t DOTS_PER_INCH = 1;

// The four bytes hold cyan, magenta, yellow and black, each with 255 for no ink.
CPixel FromInks(CPixel inks) {
  const auto light = [inks](int ink) { return ToByteRange(ink * inks.alpha, 255 * 255); };
  return {light(inks.red), light(inks.green), light(inks.blue), 255};
}

}  // namespace

bool DecodeJpeg(ByteSpan file, CFileImage& picture) {
  CJpegSession session;
  return session.Run([&] {
    jpeg_decompress_struct& jpeg = session.OpenReader(file);
    jpeg_read_header(&jpeg, TRUE);
    if (!picture.Create(jpeg.image_width, jpeg.image_height)) return false;
    // libjpeg does not turn four inks into BGR, so these rows are read as they are and converted
    // below. Both forms take 4 bytes a pixel and fit the row.
    const bool isInk = jpeg.out_color_space == JCS_CMYK;
    if (!isInk) jpeg.out_color_space = JCS_EXT_BGRA;

    jpeg_start_decompress(&jpeg);
    for (int y = 0; y < picture.image.Height(); ++y) {
      CPixel* const pixels = picture.image.Row(y);
      auto* row = reinterpret_cast<JSAMPROW>(pixels);
      jpeg_read_scanlines(&jpeg, &row, 1);
      if (isInk) std::transform(pixels, pixels + picture.image.Width(), pixels, FromInks);
    }
    if (!session.HasWholePicture()) return false;
    jpeg_finish_decompress(&jpeg);
    return true;
  });
}

bool EncodeJpeg(const CFileImage& picture, Bytes& file) {
  CJpegSession session;
  return session.Run([&] {
    jpeg_compress_struct& jpeg = session.OpenWriter(file);
    jpeg.image_width = picture.image.Width();
    jpeg.image_height = picture.image.Height();
    jpeg.input_components = sizeof(CPixel);
    jpeg.in_color_space = JCS_EXT_BGRX;
    // The defaults depend on the input colour space, so that has to be set before.
    jpeg_set_defaults(&jpeg);  // Which stores YCbCr.
    jpeg_set_quality(&jpeg, picture.jpegQuality, /*baseline*/ TRUE);
    if (picture.jpegLuminanceTable) {
      // This must follow jpeg_set_quality, which fills the same table. At quality 75 the scale is
      // 50 percent, so a value of 16 becomes 8.
      jpeg_add_quant_table(&jpeg, LUMINANCE_TABLE, picture.jpegLuminanceTable->data(),
                           jpeg_quality_scaling(picture.jpegQuality), /*baseline*/ TRUE);
    }
    jpeg.density_unit = DOTS_PER_INCH;
    jpeg.X_density = jpeg.Y_density = picture.dpi;

    jpeg_start_compress(&jpeg, TRUE);
    for (int y = 0; y < picture.image.Height(); ++y) {
      // libjpeg's interface wants a pointer to non-const data, though it only reads the row.
      auto* row = reinterpret_cast<JSAMPROW>(const_cast<CPixel*>(picture.image.Row(y)));
      jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    return true;
  });
}
