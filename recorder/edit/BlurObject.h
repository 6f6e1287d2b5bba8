#pragma once

#include "recorder/edit/ExObject.h"

// A file may hold other values, which draw nothing.
enum BlurMode : int32_t { BLUR_MOSAIC, BLUR_WHITE, BLUR_BLACK, BLUR_GRAY };

// A mosaic or a tint over its rectangle, or over all but its rectangle.
class CBlurObject final : public CExObject {
 public:
  CBlurObject() : CExObject(EXOBJ_BLUR, false) {}

  std::shared_ptr<CExObject> Clone() const override { return std::make_shared<CBlurObject>(*this); }
  bool Load(CByteReader& in) override;
  size_t GetSerializedSize() const override;

  BlurMode mode = BLUR_MOSAIC;
  uint8_t value = 100;  // Stored, but without effect.
  bool inside = false;

 private:
  bool Write(CByteWriter& out) const override;
};
