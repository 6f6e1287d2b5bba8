#pragma once

#include "imaging/QxImage.h"

// What users of the exported library call through. They rely on the order of the slots, so nothing virtual
// is ever inserted here, not even a destructor. A result of 1 is success and 0 failure.
class QX_API IQxImageCodec {
 public:
  IQxImageCodec();
  IQxImageCodec(const IQxImageCodec&);
  IQxImageCodec& operator=(const IQxImageCodec&);

  // The picture in a file, scaled so that its longer side is `size`; `width` and `height` receive its full
  // size. It is read by GDI+, unless `useOwnReaders` is set or it is a TGA file.
  virtual int CreateThumbnail(const char* path, CQxImage* image, int size, int& width, int& height,
                              int useOwnReaders) = 0;
  // See RotateImage. An angle of 0 gives an exact copy.
  virtual int Rotate(const CQxImage* source, CQxImage* target, float radians) = 0;
  // See RgbToHsl and HslToRgb.
  virtual void RGB2HSB(CPixel* pixels, int count) = 0;
  virtual void HSB2RGB(CPixel* pixels, int count) = 0;
  // See ScaleImage.
  virtual int Resample(const CQxImage* source, CQxImage* target, unsigned width, unsigned height,
                       int smooth) = 0;
  // See YuvToRgb and RgbToYuv.
  virtual int YUVToRGB(CQxImage* image) = 0;
  virtual int RGBToYUV(CQxImage* image) = 0;
  // The path must end in .jpg or .jpeg. Quality runs from 2 to 100; 0 means 100, and hundreds are dropped.
  virtual int SaveJpegFile(const char* path, const CQxImage* image, int quality, int dpi) = 0;
  // The extension names the format. Alpha is not saved, and a failure leaves an earlier file whole.
  virtual int SaveFile(const char* path, const CQxImage* image) = 0;
  // The extension names the format. A failure leaves the image as it was.
  virtual int LoadFile(const char* path, CQxImage* image) = 0;
};
