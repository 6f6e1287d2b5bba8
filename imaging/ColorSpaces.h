#pragma once

#include "imaging/Pixel.h"

// The three values of another colour space lie in the red, green and blue bytes, in the order of its name.
// Alpha passes through.

CPixel RgbToYuv(CPixel rgb);
CPixel YuvToRgb(CPixel yuv);

// Hue, saturation and lightness all run from 0 to 255. Greys have the hue 170.
CPixel RgbToHsl(CPixel rgb);
CPixel HslToRgb(CPixel hsl);
