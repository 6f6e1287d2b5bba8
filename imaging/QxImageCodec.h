#pragma once

#include <array>

#include "imaging/IQxImageCodec.h"

struct CFileImage;
namespace Gdiplus {
class Bitmap;
}

// The file and colour codec of the exported library (Windows only). For one thread at a time.
class QX_API CQxImageCodec : public IQxImageCodec {
 public:
  CQxImageCodec();
  CQxImageCodec(const CQxImageCodec&);
  CQxImageCodec& operator=(const CQxImageCodec&);

  int CreateThumbnail(const char* path, CQxImage* image, int size, int& width, int& height,
                      int useOwnReaders) override;
  int Rotate(const CQxImage* source, CQxImage* target, float radians) override;
  void RGB2HSB(CPixel* pixels, int count) override;
  void HSB2RGB(CPixel* pixels, int count) override;
  int Resample(const CQxImage* source, CQxImage* target, unsigned width, unsigned height,
               int smooth) override;
  int YUVToRGB(CQxImage* image) override;
  int RGBToYUV(CQxImage* image) override;
  int SaveJpegFile(const char* path, const CQxImage* image, int quality, int dpi) override;
  int SaveFile(const char* path, const CQxImage* image) override;
  int LoadFile(const char* path, CQxImage* image) override;
  virtual ~CQxImageCodec();

  // An EImageType, by the path's extension.
  static int GetFileType(const char* path);
  uint8_t GetHue(CPixel pixel);

  // The caller hands `buffer` back to ReleaseBuffer.
  int SaveToJpegMem(uint8_t*& buffer, long& size, const CQxImage* image, int quality);
  void ReleaseBuffer(uint8_t* buffer);
  int DecodeJpegMem(const uint8_t* bytes, unsigned length, CQxImage* image);
  // 64 values, row by row, that replace the luminance table of the JPEG data written from now on. They are
  // scaled by the quality. A first value of 0 restores the standard table.
  void SetJpegAdaptiveQTable(const uint32_t* values);

  // GetFileShape and CreateThumbnail need GDI+, which runs between Start and Stop.
  static void Start();
  static void Stop();
  // 0 by 0 for a file that cannot be read.
  static void GetFileShape(const char* path, int& width, int& height);
  // Turns a JPEG file clockwise by 1, 2 or 3 quarter turns without compressing it again; see RotateJpeg. The
  // file is replaced only by a complete result.
  int LosslessJPGTransform(const char* path, int operation);

 protected:
  int Gdiplus2Bitmap(Gdiplus::Bitmap* bitmap, CQxImage* image);

 private:
  // To and from the form in which pictures are read and written.
  int ImgToBmp(CFileImage& fileImage, CQxImage* image);
  int BmpToImg(const CQxImage* image, CFileImage& fileImage);

  std::array<uint32_t, 64> m_adaptiveTable{};
};
