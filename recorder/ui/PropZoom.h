#pragma once

#include "recorder/edit/ZoomObject.h"
#include "recorder/ui/PropertyPane.h"
#include "recorder/ui/Resource.h"

// A zoom has nothing but its period and its fades, which make its start and its end smooth.
class CPropZoom : public CPaneOf<CZoomObject> {
 public:
  CPropZoom() : CPaneOf(IDD_PROP_ZOOM) {}
};
