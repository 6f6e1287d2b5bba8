#pragma once

#include <windows.h>

#include "base/Bytes.h"
#include "base/Geometry.h"
#include "imaging/QxImage.h"

// Reads a rectangle of the screen in bands of 16 rows, and notes which bands changed.
class CScreenGrabber {
 public:
  static constexpr int BAND_HEIGHT = 16;

  // The size of the image for a rectangle: the next multiples of 16. What is added stays zero.
  static CSize PaddedSize(const CRect& area);

  // False when the screen cannot be read, as while a secure desktop is in front.
  bool GrabScreen(const CRect& area);

  // The last grab, which the next one is compared with.
  CQxImage& Image() { return m_image; }
  // One byte for each band: 1 when it changed. Every band counts as changed once in 8 seconds.
  ByteSpan ChangeMask() const { return m_changeMask; }

 private:
  bool Prepare(const CRect& area);
  bool ReadBands();
  bool TakeBand(const CPixel* band, int firstRow, int rows);

  CRect m_area;
  CQxImage m_image;
  Bytes m_changeMask;
  bool m_refreshDue = true;
  DWORD m_refreshTick = 0;
};

// The whole screen.
CRect DesktopRect();
