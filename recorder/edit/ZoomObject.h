#pragma once

#include "recorder/edit/ExObject.h"

// Fills the picture with its rectangle.
class CZoomObject final : public CExObject {
 public:
  CZoomObject() : CExObject(EXOBJ_ZOOM, true) {}

  std::shared_ptr<CExObject> Clone() const override { return std::make_shared<CZoomObject>(*this); }
};
