// The operations of CQxImageCodec that call Windows.

#include "imaging/GdiplusImages.h"

#include <objidl.h>

#include <gdiplus.h>

#include <cstring>
#include <memory>

#include "base/ReplacingFile.h"
#include "imaging/ImageFile.h"
#include "imaging/ImageTransforms.h"
#include "imaging/JpegRotation.h"
#include "imaging/QxImageCodec.h"

namespace {

// Filled by Start and given back by Stop. GDI+ may be used only between the two.
ULONG_PTR gdiplusToken = 0;

// The length of -1 makes both calls count the terminating null, so the string contains it: "a.jpg"
// gives a size of 6. Use the result through c_str(), as its length is one too many.
std::wstring Widen(const char* path) {
  std::wstring wide(MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

// Null must be refused first, because ImageTypeOf takes a string_view, which cannot be made from a
// null pointer.
bool MayOpen(const char* path) { return path && ImageTypeOf(path) != EImageType::SHELL_LINK; }

// 0 by 0 for a bitmap that did not load.
CSize SizeOf(Gdiplus::Bitmap& bitmap) {
  return {static_cast<int>(bitmap.GetWidth()), static_cast<int>(bitmap.GetHeight())};
}

// Neither side of `picture` may be 0, since the longer one divides. For 4000 by 3000 and a longer
// side of 160 the other is 160 * 3000 / 4000 = 120. A strip of 5000 by 10 would come to 0 and is
// raised to 1. The product is formed in 64 bits.
CSize ThumbnailSize(CSize picture, int longerSide) {
  const auto shorterSide = [longerSide](int64_t shorter, int longer) {
    return std::max(static_cast<int>(longerSide * shorter / longer), 1);
  };
  return picture.cy < picture.cx ? CSize{longerSide, shorterSide(picture.cy, picture.cx)}
                                 : CSize{shorterSide(picture.cx, picture.cy), longerSide};
}

}  // namespace

int FindEncoderClsid(const wchar_t* mimeType, CLSID* classId) {
  UINT count = 0;
  UINT size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return -1;
  // Their texts follow the records in the same block.
  std::vector<Gdiplus::ImageCodecInfo> encoders(size / sizeof(Gdiplus::ImageCodecInfo) + 1);
  if (Gdiplus::GetImageEncoders(count, size, encoders.data()) != Gdiplus::Ok) return -1;
  for (UINT i = 0; i < count; ++i) {
    // MimeType points into the block that `encoders` holds, and the view compares the text, not
    // the pointers.
    if (std::wstring_view(encoders[i].MimeType) != mimeType) continue;
    *classId = encoders[i].Clsid;
    return static_cast<int>(i);
  }
  return -1;
}

bool ClearReadOnly(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return !(attributes & FILE_ATTRIBUTE_READONLY) ||
         SetFileAttributesA(path, attributes & ~FILE_ATTRIBUTE_READONLY);
}

void CQxImageCodec::Start() {
  const Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
}

void CQxImageCodec::Stop() { Gdiplus::GdiplusShutdown(gdiplusToken); }

void CQxImageCodec::GetFileShape(const char* path, int& width, int& height) {
  // Cleared before the check, so that a refused path also reports 0 by 0.
  width = height = 0;
  if (!MayOpen(path)) return;
  Gdiplus::Bitmap bitmap(Widen(path).c_str());
  const CSize size = SizeOf(bitmap);
  width = size.cx;
  height = size.cy;
}

int CQxImageCodec::Gdiplus2Bitmap(Gdiplus::Bitmap* bitmap, CQxImage* image) {
  const CSize size = SizeOf(*bitmap);
  const Gdiplus::Rect whole(0, 0, size.cx, size.cy);
  Gdiplus::BitmapData locked{};
  // GDI+ converts to blue, green, red and an unused byte here, the layout of CPixel, so whole rows
  // can be copied.
  if (bitmap->LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &locked) != Gdiplus::Ok)
    return 0;
  // A failed Create must not return at once: the bits are locked by now, and UnlockBits has to run
  // on this way too.
  const bool created = image->Create(size.cx, size.cy) == QX_OK;
  for (int y = 0; created && y < size.cy; ++y) {
    // Rows are found by the stride, which may include padding or be negative for a bottom-up
    // bitmap.
    const auto* const row = static_cast<const uint8_t*>(locked.Scan0) + ptrdiff_t{y} * locked.Stride;
    std::memcpy(image->Row(y), row, size.cx * sizeof(CPixel));
  }
  bitmap->UnlockBits(&locked);
  return created;
}

// Both branches keep the full size before scaling, and `width` and `height` are written only on
// success.
int CQxImageCodec::CreateThumbnail(const char* path, CQxImage* image, int size, int& width, int& height,
                                   int useOwnReaders) {
  if (!MayOpen(path) || !image || size < 1) return 0;
  CSize full;
  if (useOwnReaders || ImageTypeOf(path) == EImageType::TGA) {
    CFileImage picture;
    if (!ReadImageFile(path, picture)) return 0;
    full = picture.image.Size();
    if (!ScaleImage(picture.image, *image, ThumbnailSize(full, size), true)) return 0;
  } else {
    Gdiplus::Bitmap bitmap(Widen(path).c_str());
    full = SizeOf(bitmap);
    // A bitmap that failed to load ends here, before ThumbnailSize would divide by its zero side.
    if (full.cx < 1 || full.cy < 1) return 0;
    const CSize reduced = ThumbnailSize(full, size);
    const std::unique_ptr<Gdiplus::Image> thumbnail(
        bitmap.GetThumbnailImage(reduced.cx, reduced.cy, nullptr, nullptr));
    // The thumbnail of a bitmap is a bitmap, and the wrapper class adds no data.
    if (!thumbnail || !Gdiplus2Bitmap(static_cast<Gdiplus::Bitmap*>(thumbnail.get()), image)) return 0;
  }
  width = full.cx;
  height = full.cy;
  return 1;
}

int CQxImageCodec::LosslessJPGTransform(const char* path, int operation) {
  if (!path || ImageTypeOf(path) != EImageType::JPG) return 0;
  const std::optional<Bytes> file = ReadWholeFile(path);
  const std::optional<Bytes> turned = file ? RotateJpeg(*file, operation, UINT16_MAX) : std::nullopt;
  if (!turned) return 0;
  CReplacingFile out(path);
  // The order matters: the read-only attribute is cleared only after the new data has been
  // written, so a failed write leaves it set.
  return out.Write(*turned) && ClearReadOnly(path) && out.Commit();
}
