#pragma once

#include <windows.h>

#include "imaging/ImageHelpers.h"

// Describes top-down 32-bit pixels to GDI.
BITMAPINFO BitmapInfo(CSize size);

// Stretches the `source` part of the image over `target`. `mode` is a stretch mode such as HALFTONE.
void DrawImage(HDC dc, const CRect& target, const CQxImage& image, const CRect& source, int mode);
// The whole image, pixel for pixel.
void DrawImage(HDC dc, CPoint topLeft, const CQxImage& image);

// Aspect-fitted and centred; with `fillMargins` the rest of the rectangle gets the colour.
void DrawImageFitted(HDC dc, const CRect& rect, const CQxImage& image, COLORREF fill, bool fillMargins);

// A dithered gradient from `color1` at `point1` to `color2` at `point2`: along the line between them, or in
// circles about the first.
void DrawGradient(HDC dc, const CRect& rect, CPoint point1, CPoint point2, bool linear, COLORREF color1,
                  COLORREF color2);

// Copies the primary screen. False, with the image left empty, when the image or anything that GDI needs
// cannot be made, or when GDI fails to copy.
bool CaptureDesktop(CQxImage& image, DWORD rasterOperation = SRCCOPY | CAPTUREBLT);
