/*
 * Carries out the codec's calls on a CFileImage, the form that the file readers and writers work
 * with. Loading decodes into a local CFileImage and then swaps its pixels into the caller's image,
 * while saving first copies the caller's image into one. The JPEG savers also read the adaptive
 * table, so SetJpegAdaptiveQTable has to be called before them to have an effect. Colour
 * conversions work on the caller's pixels in place.
 */
#include "imaging/QxImageCodec.h"

#include <cstdlib>

#include "imaging/ColorSpaces.h"
#include "imaging/ImageFile.h"
#include "imaging/ImageTransforms.h"

namespace {

constexpr int BEST_QUALITY = 100;

// Brings any quality into 0 to 100. Above 100 the remainder counts, so 150 becomes 50, while 200
// becomes 0 and then, like a plain 0, the best quality of 100. A 1 or a negative value ends as 0.
void SetJpegOptions(CFileImage& picture, int quality, const std::array<uint32_t, 64>& adaptiveTable) {
  if (quality > BEST_QUALITY) quality %= BEST_QUALITY;
  picture.jpegQuality = quality == 0 ? BEST_QUALITY : quality < 2 ? 0 : quality;
  if (adaptiveTable[0] != 0) picture.jpegLuminanceTable = adaptiveTable;
}

void Convert(std::span<CPixel> pixels, CPixel (*conversion)(CPixel)) {
  std::transform(pixels.begin(), pixels.end(), pixels.begin(), conversion);
}

}  // namespace

IQxImageCodec::IQxImageCodec() = default;
IQxImageCodec::IQxImageCodec(const IQxImageCodec&) = default;
IQxImageCodec& IQxImageCodec::operator=(const IQxImageCodec&) = default;

CQxImageCodec::CQxImageCodec() = default;
CQxImageCodec::CQxImageCodec(const CQxImageCodec&) = default;
CQxImageCodec& CQxImageCodec::operator=(const CQxImageCodec&) = default;
CQxImageCodec::~CQxImageCodec() = default;

int CQxImageCodec::GetFileType(const char* path) { return static_cast<int>(ImageTypeOf(path ? path : "")); }

int CQxImageCodec::LoadFile(const char* path, CQxImage* image) {
  CFileImage picture;
  // The swap comes last, so a file that cannot be read leaves the caller's image as it was.
  return path && ReadImageFile(path, picture) && ImgToBmp(picture, image);
}

int CQxImageCodec::SaveFile(const char* path, const CQxImage* image) {
  CFileImage picture;
  return path && BmpToImg(image, picture) && WriteImageFile(path, picture);
}

int CQxImageCodec::SaveJpegFile(const char* path, const CQxImage* image, int quality, int dpi) {
  CFileImage picture;
  if (!path || ImageTypeOf(path) != EImageType::JPG || !BmpToImg(image, picture)) return 0;
  // The resolution has 16 bits, so 70000 is held to 65535 instead of wrapping round. With 0 or
  // less the picture keeps its default.
  if (dpi > 0) picture.dpi = static_cast<uint16_t>(std::min<int>(dpi, UINT16_MAX));
  SetJpegOptions(picture, quality, m_adaptiveTable);
  return WriteImageFile(path, picture);
}

int CQxImageCodec::SaveToJpegMem(uint8_t*& buffer, long& size, const CQxImage* image, int quality) {
  // Cleared first, so that a return of 0 leaves a null buffer and a size of 0.
  buffer = nullptr;
  size = 0;
  CFileImage picture;
  if (!BmpToImg(image, picture)) return 0;
  SetJpegOptions(picture, quality, m_adaptiveTable);
  const std::optional<Bytes> file = EncodeImage(EImageType::JPG, picture);
  // The memory must come from malloc because ReleaseBuffer gives it back with free.
  if (file) buffer = static_cast<uint8_t*>(std::malloc(file->size()));
  if (!buffer) return 0;
  std::copy(file->begin(), file->end(), buffer);
  size = static_cast<long>(file->size());
  return 1;
}

void CQxImageCodec::ReleaseBuffer(uint8_t* buffer) { std::free(buffer); }

int CQxImageCodec::DecodeJpegMem(const uint8_t* bytes, unsigned length, CQxImage* image) {
  CFileImage picture;
  return bytes && DecodeImage(EImageType::JPG, {bytes, length}, picture) && ImgToBmp(picture, image);
}

// `values` must point to 64 readable values. They are copied, so the caller may drop its array
// afterwards.
void CQxImageCodec::SetJpegAdaptiveQTable(const uint32_t* values) {
  std::copy_n(values, m_adaptiveTable.size(), m_adaptiveTable.begin());
}

int CQxImageCodec::Resample(const CQxImage* source, CQxImage* target, unsigned width, unsigned height,
                            int smooth) {
  return source && target &&
         ScaleImage(*source, *target, {static_cast<int>(width), static_cast<int>(height)}, smooth);
}

int CQxImageCodec::Rotate(const CQxImage* source, CQxImage* target, float radians) {
  if (!source || !target) return 0;
  return radians == 0 ? target->DuplicateFrom(source) : RotateImage(*source, *target, radians);
}

int CQxImageCodec::RGBToYUV(CQxImage* image) {
  // A null image is passed over and still gives 1.
  if (image) Convert(image->Pixels(), RgbToYuv);
  return 1;
}

int CQxImageCodec::YUVToRGB(CQxImage* image) {
  if (image) Convert(image->Pixels(), YuvToRgb);
  return 1;
}

void CQxImageCodec::RGB2HSB(CPixel* pixels, int count) {
  // A count of 0 or less does nothing, so `pixels` is not looked at then.
  if (count > 0) Convert({pixels, pixels + count}, RgbToHsl);
}

void CQxImageCodec::HSB2RGB(CPixel* pixels, int count) {
  if (count > 0) Convert({pixels, pixels + count}, HslToRgb);
}

// The converted pixel carries its hue in the red byte.
uint8_t CQxImageCodec::GetHue(CPixel pixel) { return RgbToHsl(pixel).red; }

int CQxImageCodec::ImgToBmp(CFileImage& fileImage, CQxImage* image) {
  // The pixels are exchanged, and what the caller's image held before goes away with the
  // CFileImage.
  if (image) image->Swap(fileImage.image);
  return image != nullptr;
}

int CQxImageCodec::BmpToImg(const CQxImage* image, CFileImage& fileImage) {
  return fileImage.image.DuplicateFrom(image);
}
