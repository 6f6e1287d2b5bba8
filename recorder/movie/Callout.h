#pragma once

// The picture of an annotation, made from two masks in which a red byte other than 0 is ink: its text, and
// the bubble around it. CalloutMasks.h draws the masks.

#include <array>
#include <string_view>
#include <vector>

#include "recorder/edit/Annotation.h"

// A run of line breaks separates two lines. Only a break at the very start makes an empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// How far a ray at this angle runs from the centre of a square to its edge, in half sides.
double CalloutAngleFactor(double angle);

struct CBubbleShape {
  CSize size;  // Of the mask.
  CRect body;  // A rounded rectangle, in which the text is centred.
  int corner = 0;
  std::array<CPoint, 3> pointer;  // The tip first.
};

CBubbleShape ShapeBubble(CSize text, bool pointTo, double angle);

// Shadow, gradient, light band, outline and text; only the text without `backCloud`. Null when memory runs
// out.
SharedImage ComposeImage(const CQxImage& textMask, const CQxImage& bubbleMask, const CRect& textRect,
                         const CAnnotation& annotation);

// Gives the rectangle the picture's aspect ratio by moving its bottom, but not below the frame.
void UpdateObjectSize(CAnnotation& annotation, int frameHeight);
