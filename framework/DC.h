#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>

#include "framework/GdiObject.h"
#include "framework/Win32Geometry.h"

// Keeps an object selected until the end of the scope.
class [[nodiscard]] CSelection {
 public:
  CSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
  ~CSelection() { SelectObject(m_dc, m_previous); }
  CSelection(const CSelection&) = delete;
  CSelection& operator=(const CSelection&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_previous;
};

// Puts clipping, modes, colours and selections back at the end of the scope.
class [[nodiscard]] CSavedState {
 public:
  explicit CSavedState(HDC dc) : m_dc(dc), m_level(SaveDC(dc)) {}
  ~CSavedState() { RestoreDC(m_dc, m_level); }
  CSavedState(const CSavedState&) = delete;
  CSavedState& operator=(const CSavedState&) = delete;

 private:
  HDC m_dc;
  int m_level;
};

// A device context that somebody else owns. It converts to its handle for whatever is not offered here.
// Coordinates are pixels.
class CDC {
 public:
  explicit CDC(HDC dc) : m_dc(dc) {}
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  operator HDC() const { return m_dc; }

  CSelection Select(HGDIOBJ object) { return {m_dc, object}; }
  // Narrows the clipping; a CSavedState undoes it.
  void Clip(const CRect& rect) { IntersectClipRect(m_dc, rect.left, rect.top, rect.right, rect.bottom); }
  void Exclude(const CRect& rect) { ExcludeClipRect(m_dc, rect.left, rect.top, rect.right, rect.bottom); }
  // False when nothing drawn there would show.
  bool IsVisible(const CRect& rect) const {
    const RECT area = ToRECT(rect);
    return RectVisible(m_dc, &area);
  }

  void Fill(const CRect& rect, COLORREF color);
  // One pixel wide, just inside the rectangle.
  void Frame(const CRect& rect, COLORREF color) { Frame3d(rect, color, color); }
  void Frame3d(const CRect& rect, COLORREF topLeft, COLORREF bottomRight);
  void RoundBox(const CRect& rect, int corner, COLORREF fill = WHITE, COLORREF outline = BLACK);
  // Through the points, with the selected pen. The last point itself is not drawn.
  void Lines(std::initializer_list<CPoint> points);

  // One line in the selected font, over whatever is there.
  void Text(CPoint topLeft, std::string_view text, COLORREF color = BLACK);
  void CenteredText(const CRect& rect, std::string_view text, COLORREF color = BLACK);
  CSize TextSize(std::string_view text) const;

  // An icon resource at the size of the rectangle.
  void Icon(const CRect& rect, int id);

 private:
  HDC m_dc;
};

// The client area of a window, outside painting; the whole screen for a null window.
class CClientDC : public CDC {
 public:
  explicit CClientDC(HWND window) : CDC(GetDC(window)), m_window(window) { SaveDC(*this); }
  ~CClientDC() {
    RestoreDC(*this, -1);
    ReleaseDC(m_window, *this);
  }

 private:
  HWND m_window;
};

// Stands in for `area` of the target, in the same coordinates, and copies itself there at the end of the
// scope, so that nothing half drawn is seen. All of the area must be drawn.
class CBufferedDC : public CDC {
 public:
  CBufferedDC(HDC target, const CRect& area);
  ~CBufferedDC();

 private:
  HDC m_target;
  CRect m_area;
  CBitmap m_bitmap;
};
