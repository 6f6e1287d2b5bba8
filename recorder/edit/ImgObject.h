#pragma once

#include "recorder/edit/ExObject.h"
#include "recorder/edit/StoredImage.h"

// A still picture, stretched over its rectangle.
class CImgObject : public CExObject {
 public:
  // More than any screen has. A rectangle beyond it comes from a damaged file and shows nothing.
  static constexpr uint64_t MAX_DISPLAY_PIXELS = 1 << 26;

  CImgObject() : CExObject(EXOBJ_IMAGE, true) {}

  std::shared_ptr<CExObject> Clone() const override { return std::make_shared<CImgObject>(*this); }
  bool Load(CByteReader& in) override;
  size_t GetSerializedSize() const override;
  void UpdateImage() override { ScaleToRect(); }

  // Makes `image` from `source`; null when that cannot be done.
  void ScaleToRect();

  uint8_t opacity = 255;
  SharedImage source;  // At its own size; this one is stored.
  SharedImage image;   // At the rectangle's size; this one is drawn.

 protected:
  CImgObject(ExObjectType objectType, bool fades) : CExObject(objectType, fades) {}

  bool Write(CByteWriter& out) const override;
};
