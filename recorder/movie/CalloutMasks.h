#pragma once

#include <string>

#include "recorder/movie/Callout.h"

struct CCalloutFont {
  std::string face = "Arial";
  uint8_t characterSet = 0;
};

// These draw with GDI, in two levels. False when the mask cannot be made.
bool RenderTextLines(const CAnnotation& annotation, const CCalloutFont& font, CQxImage& mask);
bool DrawBubble(const CBubbleShape& shape, CQxImage& mask);

// The annotation's picture for its present settings. Null when it cannot be made, or would be too large to
// store.
SharedImage RenderCallout(const CAnnotation& annotation, const CCalloutFont& font);
