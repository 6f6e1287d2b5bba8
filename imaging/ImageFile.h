#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/Bytes.h"
#include "imaging/QxImage.h"

constexpr int MAX_IMAGE_SIDE = 20000;

// The numbers belong to the exported interface. No extension selects ICO, WBMP or WMF.
enum class EImageType { BMP, GIF, JPG, PNG, ICO, TIF, TGA, PCX, WBMP, WMF, UNKNOWN, SHELL_LINK = 255 };

// By the extension, whatever its case.
EImageType ImageTypeOf(std::string_view path);

// A picture on its way from or to a file, with the settings for that way.
struct CFileImage {
  // For the readers, before they allocate anything else: false for an empty size or one beyond `maxSide`.
  bool Create(int64_t width, int64_t height);

  CQxImage image;
  int maxSide = MAX_IMAGE_SIDE;
  uint16_t dpi = 72;
  int jpegQuality = 75;
  std::optional<std::array<uint32_t, 64>> jpegLuminanceTable;  // Row by row; scaled by the quality.
};

// Reads the first picture of a file, with straight alpha. False for damaged data, a type without a reader and
// when memory runs out; the pixels then mean nothing.
bool DecodeImage(EImageType type, ByteSpan file, CFileImage& picture);
// The same for a file of the type that its extension names.
bool ReadImageFile(const char* path, CFileImage& picture);

// Alpha is not written. Nothing for an empty picture, a type without a writer, a size that the format cannot
// hold and when memory runs out.
std::optional<Bytes> EncodeImage(EImageType type, const CFileImage& picture);
// The same into a file of the type that its extension names. A failure leaves an earlier file whole.
bool WriteImageFile(const char* path, const CFileImage& picture);
