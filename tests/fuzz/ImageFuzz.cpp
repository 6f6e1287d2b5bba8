// Offers the input to every reader of image files.

#include <sys/mman.h>

#include <cstdlib>

#include "base/File.h"
#include "base/Format.h"
#include "imaging/ImageFile.h"
#include "imaging/JpegRotation.h"

namespace {

constexpr int MAX_SIDE = 256;  // Larger pictures only take longer.

// LoadFromFile wants a path, so the bytes go into a memory file that has one under /proc. The file
// is reused by later runs, and "wb" empties it first.
void LoadAsPlainBmp(ByteSpan bytes) {
  static const std::string path = Format("/proc/self/fd/%d", memfd_create("input", 0));
  CFile file(path, "wb");
  if (!file.Write(bytes) || !file.Close()) std::abort();
  CQxImage().LoadFromFile(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using enum EImageType;
  const ByteSpan bytes(data, size);
  for (const EImageType type : {BMP, GIF, JPG, PNG, TIF, TGA, PCX}) {
    CFileImage picture;
    picture.maxSide = MAX_SIDE;
    // A decoder may refuse the input, but one that reports success must deliver a picture with an
    // area.
    if (DecodeImage(type, bytes, picture) && picture.image.Bounds().IsEmpty()) std::abort();
  }
  // The size picks a turn from 1 to 3: 7 bytes give 2.
  RotateJpeg(bytes, static_cast<int>(size % 3) + 1, MAX_SIDE);
  LoadAsPlainBmp(bytes);
  return 0;
}
