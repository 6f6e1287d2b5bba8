#include "recorder/capture/ScreenGrabber.h"

#include <algorithm>
#include <cstring>

#include "framework/DC.h"
#include "framework/Handles.h"
#include "imaging/ImageDrawing.h"

namespace {

constexpr DWORD FULL_REFRESH_MS = 8000;

void DeleteMemoryDC(HDC dc) { DeleteDC(dc); }

}  // namespace

CRect DesktopRect() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

CSize CScreenGrabber::PaddedSize(const CRect& area) {
  const auto padded = [](int length) { return (length + BAND_HEIGHT - 1) / BAND_HEIGHT * BAND_HEIGHT; };
  return {padded(area.Width()), padded(area.Height())};
}

bool CScreenGrabber::GrabScreen(const CRect& area) {
  const DWORD now = GetTickCount();
  const bool refresh = m_refreshDue || area != m_area || now - m_refreshTick > FULL_REFRESH_MS;
  if (refresh) m_refreshTick = now;

  // A grab that fails half way has taken in changes that nobody will hear of.
  m_refreshDue = true;
  if (!Prepare(area)) return false;
  m_changeMask.assign(m_image.Height() / BAND_HEIGHT, refresh);
  if (!ReadBands()) return false;
  m_refreshDue = false;
  return true;
}

bool CScreenGrabber::Prepare(const CRect& area) {
  if (area.IsEmpty()) return false;
  if (area == m_area) return true;
  m_area = {};
  const CSize size = PaddedSize(area);
  if (m_image.Create(size.cx, size.cy) != QX_OK) return false;
  std::ranges::fill(m_image.Pixels(), CPixel(0, 0, 0, 0));
  m_area = area;
  return true;
}

bool CScreenGrabber::ReadBands() {
  const CClientDC screen(nullptr);
  const CScoped<HDC, DeleteMemoryDC> memory(CreateCompatibleDC(screen));
  const BITMAPINFO info = BitmapInfo({m_area.Width(), BAND_HEIGHT});
  void* pixels = nullptr;
  const CBitmap bitmap(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (!memory || !bitmap) return false;
  const CSelection selection(memory.get(), bitmap);

  for (int row = 0; row < m_area.Height(); row += BAND_HEIGHT) {
    const int rows = std::min(BAND_HEIGHT, m_area.Height() - row);
    // CAPTUREBLT takes in layered windows.
    if (!BitBlt(memory.get(), 0, 0, m_area.Width(), rows, screen, m_area.left, m_area.top + row,
                SRCCOPY | CAPTUREBLT) ||
        !GdiFlush())
      return false;
    if (TakeBand(static_cast<const CPixel*>(pixels), row, rows)) m_changeMask[row / BAND_HEIGHT] = 1;
  }
  return true;
}

// Copies the rows that differ, and tells whether there were any.
bool CScreenGrabber::TakeBand(const CPixel* band, int firstRow, int rows) {
  const int width = m_area.Width();
  bool changed = false;
  for (int y = firstRow; y < firstRow + rows; ++y, band += width) {
    CPixel* const row = m_image.Row(y);
    if (std::memcmp(row, band, width * sizeof(CPixel)) == 0) continue;
    std::copy_n(band, width, row);
    changed = true;
  }
  return changed;
}
