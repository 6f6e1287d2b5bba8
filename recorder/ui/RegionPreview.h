#pragma once

#include "base/Geometry.h"
#include "imaging/QxImage.h"

// The Record page's picture of the desktop, and the way between the page's coordinates and the screen's.
class CRegionPreview {
 public:
  // A smaller region is taken for a slip of the mouse.
  static bool IsLargeEnough(const CRect& region) {
    return std::min(region.Width(), region.Height()) >= MIN_SIDE;
  }

  // The picture becomes the snapshot at half brightness outside the region. False leaves it as it was.
  bool DarkenOutsideRegion(const CQxImage& snapshot, const CRect& region);
  const CQxImage& Image() const { return m_image; }

  // Where the picture is shown. The conversions give (0, 0) while this or the picture is empty.
  CRect imageRect;
  CPoint ClientToImage(CPoint point) const;
  CPoint ImageToClient(CPoint point) const;

  // The part of the picture between two points of the page, which may lie outside it.
  CRect RegionBetween(CPoint from, CPoint to) const;

 private:
  static constexpr int MIN_SIDE = 64;

  bool IsMapped() const { return !imageRect.IsEmpty() && m_image.HasPixels(); }
  static CPoint ClampPoint(CPoint point, const CRect& rect);

  CQxImage m_image;
};
