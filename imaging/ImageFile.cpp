/*
 * Leads from a path's extension to a type, and from the type to a decoder and encoder, by two
 * tables. Reading loads the whole file before decoding it, and writing encodes the whole picture
 * before an output file is opened. An allocation failure inside a codec becomes a plain failure
 * result here.
 */
#include "imaging/ImageFile.h"

#include <new>

#include "base/ReplacingFile.h"
#include "imaging/formats/Formats.h"

namespace {

struct CFormat {
  EImageType type;
  bool (*decode)(ByteSpan, CFileImage&);
  bool (*encode)(const CFileImage&, Bytes&);
};

// A new format needs a row here and its extensions in the table below. SHELL_LINK has an extension
// but no row, so reading and writing refuse it.
constexpr CFormat FORMATS[] = {
    {EImageType::BMP, DecodeBmp, EncodeBmp},   {EImageType::GIF, DecodeGif, EncodeGif},
    {EImageType::JPG, DecodeJpeg, EncodeJpeg}, {EImageType::PNG, DecodePng, EncodePng},
    {EImageType::TIF, DecodeTiff, EncodeTiff}, {EImageType::TGA, DecodeTga, EncodeTga},
    {EImageType::PCX, DecodePcx, EncodePcx},
};

constexpr std::pair<std::string_view, EImageType> EXTENSIONS[] = {
    {".jpg", EImageType::JPG},        {".jpeg", EImageType::JPG}, {".bmp", EImageType::BMP},
    {".gif", EImageType::GIF},        {".png", EImageType::PNG},  {".tif", EImageType::TIF},
    {".tiff", EImageType::TIF},       {".tga", EImageType::TGA},  {".pcx", EImageType::PCX},
    {".lnk", EImageType::SHELL_LINK},
};

const CFormat* FormatOf(EImageType type) {
  for (const CFormat& format : FORMATS) {
    if (format.type == type) return &format;
  }
  return nullptr;
}

// Only the second character is folded, so EXTENSIONS must be in lower case. Only ASCII letters are
// folded, whatever the locale.
bool MatchesInAnyCase(char lowerCase, char c) {
  return lowerCase == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

}  // namespace

EImageType ImageTypeOf(std::string_view path) {
  for (const auto& [extension, type] : EXTENSIONS) {
    // Compares from the end backwards; the size check keeps that within the path. "a.JPEG" fails
    // ".jpg" at the E and then matches ".jpeg".
    if (path.size() >= extension.size() &&
        std::equal(extension.rbegin(), extension.rend(), path.rbegin(), MatchesInAnyCase))
      return type;
  }
  return EImageType::UNKNOWN;
}

// The limits are tested in 64 bits, before the casts could cut a large size down to an acceptable
// one.
bool CFileImage::Create(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= maxSide && height <= maxSide &&
         image.Create(static_cast<unsigned>(width), static_cast<unsigned>(height)) == QX_OK;
}

// The try block spans the whole function, decoder included. Exceptions other than bad_alloc pass
// through.
bool DecodeImage(EImageType type, ByteSpan file, CFileImage& picture) try {
  const CFormat* const format = FormatOf(type);
  return format && !file.empty() && format->decode(file, picture);
} catch (const std::bad_alloc&) {
  return false;
}

bool ReadImageFile(const char* path, CFileImage& picture) {
  const EImageType type = ImageTypeOf(path);
  // Refuses an unsupported type before its file is read into memory.
  if (!FormatOf(type)) return false;
  const std::optional<Bytes> file = ReadWholeFile(path);
  return file && DecodeImage(type, *file, picture);
}

std::optional<Bytes> EncodeImage(EImageType type, const CFileImage& picture) try {
  const CFormat* const format = FormatOf(type);
  Bytes file;
  if (!format || picture.image.Bounds().IsEmpty() || !format->encode(picture, file)) return std::nullopt;
  return file;
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

bool WriteImageFile(const char* path, const CFileImage& picture) {
  const std::optional<Bytes> file = EncodeImage(ImageTypeOf(path), picture);
  if (!file) return false;
  CReplacingFile out(path);
  return out.Write(*file) && out.Commit();
}
