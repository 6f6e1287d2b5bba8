#pragma once

// The inner loops of composition, four pixels at a time. All leave the alpha bytes of `row` alone.

#include <span>

#include "imaging/QxImage.h"

// The mean blue, green and red of an area of at most 16x16 pixels, rounded down. The area is not empty.
CPixel AverageOfCell(const CQxImage& image, const CRect& cell);

void FillRow(std::span<CPixel> row, CPixel color);

// Each channel becomes (3 x level + value) / 4.
void TintRow(std::span<CPixel> row, int level);

// Blends in each pixel of `over` with its own alpha x strength / 255. Strength is 0 to 255.
void BlendRow(std::span<CPixel> row, const CPixel* over, int strength);
