/*
 * Carries pixels between CQxImage and GDI as top-down 32-bit bitmaps, which BitmapInfo describes
 * for both directions. The drawing functions all end in the DrawImage that takes two rectangles.
 * DrawImageFitted first chooses between scaling by CFastResizerForShow and stretching by GDI,
 * while DrawGradient computes its pixels in an image of its own. CaptureDesktop goes the other way
 * and reads the screen band by band through one small bitmap.
 */
#include "imaging/ImageDrawing.h"

#include <array>
#include <cmath>
#include <memory>

#include "imaging/FastResizerForShow.h"

namespace {

constexpr int NARROWEST_STRETCHED_IMAGE = 800;
// Keeps the GDI bitmap small: at 1920 pixels across and 32 bits each, a band takes 245,760 bytes,
// where 1080 rows would take 8,294,400.
constexpr int CAPTURE_BAND_ROWS = 32;
constexpr int RAMP_STEPS = 256;
constexpr int DITHER = 2;

// The stock brush paints in the colour set on the device context, so there is no brush to create
// or delete. The context keeps that colour afterwards.
void Fill(HDC dc, RECT rect, COLORREF color) {
  SetDCBrushColor(dc, color);
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// From `color2` up to `color1`, leaving room for the dither.
std::array<CPixel, RAMP_STEPS + 1> Ramp(COLORREF color1, COLORREF color2) {
  std::array<CPixel, RAMP_STEPS + 1> ramp;
  // Both ends are included, hence 257 entries. Between 100 in `color2` and 200 in `color1`, t = 64
  // gives (100 * 192 + 200 * 64) / 256 = 125.
  for (int t = 0; t <= RAMP_STEPS; ++t) {
    const auto mix = [t](int one, int two) {
      return static_cast<uint8_t>(
          std::clamp((two * (RAMP_STEPS - t) + one * t) / RAMP_STEPS, DITHER, 255 - DITHER));
    };
    ramp[t] = {mix(GetBValue(color1), GetBValue(color2)), mix(GetGValue(color1), GetGValue(color2)),
               mix(GetRValue(color1), GetRValue(color2)), 255};
  }
  return ramp;
}

// Owners of what a capture makes. The imaging library stands beside the framework, not on it.
struct CScreenDCRelease {
  void operator()(HDC dc) const { ReleaseDC(nullptr, dc); }
};
// A context from CreateCompatibleDC must be deleted, while one from GetDC must be released, so the
// two need different owners.
struct CMemoryDCDelete {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
struct CBitmapDelete {
  void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};

// Into the image, created at the screen's size. Everything made here is released on the way out.
bool CopyScreen(CQxImage& image, DWORD rasterOperation) {
  RECT desktop{};
  GetClientRect(GetDesktopWindow(), &desktop);
  if (image.Create(desktop.right, desktop.bottom) != QX_OK) return false;

  const std::unique_ptr<HDC__, CScreenDCRelease> screen(GetDC(nullptr));
  if (!screen) return false;
  const std::unique_ptr<HDC__, CMemoryDCDelete> memory(CreateCompatibleDC(screen.get()));
  const int rows = std::min(CAPTURE_BAND_ROWS, image.Height());
  const std::unique_ptr<HBITMAP__, CBitmapDelete> band(
      CreateCompatibleBitmap(screen.get(), image.Width(), rows));
  if (!memory || !band) return false;
  // With 1080 rows the last `next` is 1056, and the band is read from row 1048 instead. A screen
  // of fewer than 32 rows is a single band.
  for (int next = 0; next < image.Height(); next += rows) {
    // The last band overlaps the one before, so that the bitmap is always read whole.
    const int y = std::min(next, image.Height() - rows);
    // GDI neither reads nor deletes a bitmap that a device context holds.
    const HGDIOBJ previous = SelectObject(memory.get(), band.get());
    const bool copied = BitBlt(memory.get(), 0, 0, image.Width(), rows, screen.get(), 0, y, rasterOperation);
    // Comes before `copied` is tested, so that the bitmap is also free to be deleted when the copy
    // failed.
    SelectObject(memory.get(), previous);
    BITMAPINFO info = BitmapInfo({image.Width(), rows});
    if (!copied || GetDIBits(screen.get(), band.get(), 0, rows, image.Row(y), &info, DIB_RGB_COLORS) != rows)
      return false;
  }
  return true;
}

double SquaredDistance(CPoint a, CPoint b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

BITMAPINFO BitmapInfo(CSize size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.cx;
  // A negative height tells GDI that the first row in memory is the top one.
  info.bmiHeader.biHeight = -size.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  return info;
}

void DrawImage(HDC dc, const CRect& target, const CQxImage& image, const CRect& source, int mode) {
  if (source.IsEmpty()) return;
  // Only the wanted rows are described: drivers disagree on where a part of a top-down bitmap begins.
  const BITMAPINFO info = BitmapInfo({image.Width(), source.Height()});
  SetStretchBltMode(dc, mode);
  // The pointer already stands at row `source.top`, so the vertical offset is 0. The columns still
  // need `source.left`, because the header states the full image width, from which GDI derives the
  // row length. `source` must lie inside the image.
  StretchDIBits(dc, target.left, target.top, target.Width(), target.Height(), source.left, 0, source.Width(),
                source.Height(), image.Row(source.top), &info, DIB_RGB_COLORS, SRCCOPY);
}

void DrawImage(HDC dc, CPoint topLeft, const CQxImage& image) {
  DrawImage(dc, image.Bounds().Moved(topLeft.x, topLeft.y), image, image.Bounds(), COLORONCOLOR);
}

void DrawImageFitted(HDC dc, const CRect& rect, const CQxImage& image, COLORREF fill, bool fillMargins) {
  const CRect fit = FitRect(rect, image.Size());
  // An aspect fit leaves margins on one axis at most: left and right if it is narrower than the
  // rectangle, otherwise above and below. For an exact fit those two are empty and paint nothing.
  if (fillMargins && fit.Width() < rect.Width()) {
    Fill(dc, {rect.left, rect.top, fit.left, rect.bottom}, fill);
    Fill(dc, {fit.right, rect.top, rect.right, rect.bottom}, fill);
  } else if (fillMargins) {
    Fill(dc, {rect.left, rect.top, rect.right, fit.top}, fill);
    Fill(dc, {rect.left, fit.bottom, rect.right, rect.bottom}, fill);
  }

  // A 1000-pixel image shown 1200 wide is stretched by GDI. One of 600 pixels, or one of 3000
  // shrunk to 1200, goes through the resizer and is then drawn at its final size. If the resizer
  // fails, only the margins have been painted.
  if (fit.Width() >= image.Width() && image.Width() >= NARROWEST_STRETCHED_IMAGE) {
    DrawImage(dc, fit, image, image.Bounds(), COLORONCOLOR);
  } else if (CQxImage scaled; CFastResizerForShow().Resize(image, scaled, {fit.Width(), fit.Height()})) {
    DrawImage(dc, fit, scaled, scaled.Bounds(), HALFTONE);
  }
}

void DrawGradient(HDC dc, const CRect& rect, CPoint point1, CPoint point2, bool linear, COLORREF color1,
                  COLORREF color2) {
  const CRect area = rect.Normalized();
  CQxImage image;
  if (image.Create(area.Width(), area.Height()) != QX_OK) return;

  const auto ramp = Ramp(color1, color2);
  // The lower limit keeps the divisions below defined when both points coincide.
  const double length = std::max(std::sqrt(SquaredDistance(point1, point2)), 0.00001);
  const auto rampIndex = [&](CPoint point) {
    const double a = SquaredDistance(point, point1);
    // The linear case projects the point onto the line by the law of cosines. From (0, 0) to (100,
    // 0), the point (25, 40) gives (10000 + 2225 - 7225) / 200 = 25, and so index 256 - 64 = 192.
    const double distance =
        linear ? (length * length + a - SquaredDistance(point, point2)) / (2 * length) : std::sqrt(a);
    // Behind the first point the formula would pass the end of the ramp: a distance of -10 on a
    // length of 100 gives 281. Beyond the second point the limit of 0 holds `color2`.
    if (linear && distance <= 0) return RAMP_STEPS - 1;
    return static_cast<int>(std::max(RAMP_STEPS - RAMP_STEPS * distance / length, 0.0));
  };
  CPixel* pixel = image.Row(0);
  // Runs in the coordinates of the rectangle, because both points are given in them.
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x, ++pixel) {
      *pixel = ramp[rampIndex({x, y})];
      *pixel += std::rand() % (2 * DITHER) - DITHER;
    }
  }
  DrawImage(dc, area, image, image.Bounds(), WHITEONBLACK);
}

bool CaptureDesktop(CQxImage& image, DWORD rasterOperation) {
  if (CopyScreen(image, rasterOperation)) return true;
  // CopyScreen can fail after some bands have arrived. The swap discards them with the temporary.
  CQxImage().Swap(image);
  return false;
}
