/*
 * Makes a copy of the snapshot that is darkened outside a region, and converts points between the
 * page, where the picture is scaled, and the picture's own pixels. RegionBetween turns two page
 * points into a region by converting, clamping and ordering them.
 */
#include "recorder/ui/RegionPreview.h"

namespace {

void Darken(CPixel* row, int from, int to) {
  for (CPixel& pixel : std::span(row + from, row + to)) {
    pixel.blue /= 2;
    pixel.green /= 2;
    pixel.red /= 2;
  }
}

int Rescale(int value, int newSize, int oldSize) {
  // The 64-bit product cannot overflow. The division drops the fraction, so a round trip can lose
  // pixels: 305 of 1920 becomes 101 of 640, which goes back to 303.
  return static_cast<int>(int64_t{value} * newSize / oldSize);
}

}  // namespace

bool CRegionPreview::DarkenOutsideRegion(const CQxImage& snapshot, const CRect& region) {
  if (!m_image.DuplicateFrom(&snapshot)) return false;
  const CRect lit = region.Intersection(m_image.Bounds());
  for (int y = 0; y < m_image.Height(); ++y) {
    const bool crossesRegion = y >= lit.top && y < lit.bottom;
    Darken(m_image.Row(y), 0, lit.left);
    // In a row above or below the region this starts at lit.left, so both calls together cover the
    // row without darkening a pixel twice.
    Darken(m_image.Row(y), crossesRegion ? lit.right : lit.left, m_image.Width());
  }
  return true;
}

CPoint CRegionPreview::ClientToImage(CPoint point) const {
  if (!IsMapped()) return {};
  return {Rescale(point.x - imageRect.left, m_image.Width(), imageRect.Width()),
          Rescale(point.y - imageRect.top, m_image.Height(), imageRect.Height())};
}

CPoint CRegionPreview::ImageToClient(CPoint point) const {
  if (!IsMapped()) return {};
  return {imageRect.left + Rescale(point.x, imageRect.Width(), m_image.Width()),
          imageRect.top + Rescale(point.y, imageRect.Height(), m_image.Height())};
}

CRect CRegionPreview::RegionBetween(CPoint from, CPoint to) const {
  const CPoint a = ClampPoint(ClientToImage(from), m_image.Bounds());
  const CPoint b = ClampPoint(ClientToImage(to), m_image.Bounds());
  return CRect{a.x, a.y, b.x, b.y}.Normalized();
}

// The right and bottom edges can be reached.
CPoint CRegionPreview::ClampPoint(CPoint point, const CRect& rect) {
  return {std::clamp(point.x, rect.left, rect.right), std::clamp(point.y, rect.top, rect.bottom)};
}
