#include "framework/DC.h"

#include "framework/Resources.h"

void CDC::Fill(const CRect& rect, COLORREF color) {
  const RECT area = ToRECT(rect);
  SetDCBrushColor(m_dc, color);
  FillRect(m_dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void CDC::Frame3d(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) {
  if (rect.IsEmpty()) return;
  Fill({rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
  Fill({rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
  Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
  Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

void CDC::RoundBox(const CRect& rect, int corner, COLORREF fill, COLORREF outline) {
  const CSelection brush = Select(GetStockObject(DC_BRUSH));
  const CSelection pen = Select(GetStockObject(DC_PEN));
  SetDCBrushColor(m_dc, fill);
  SetDCPenColor(m_dc, outline);
  RoundRect(m_dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

void CDC::Lines(std::initializer_list<CPoint> points) {
  for (const CPoint& point : points) {
    if (&point == points.begin()) {
      MoveToEx(m_dc, point.x, point.y, nullptr);
    } else {
      LineTo(m_dc, point.x, point.y);
    }
  }
}

void CDC::Text(CPoint topLeft, std::string_view text, COLORREF color) {
  SetBkMode(m_dc, TRANSPARENT);
  SetTextColor(m_dc, color);
  TextOutA(m_dc, topLeft.x, topLeft.y, text.data(), static_cast<int>(text.size()));
}

void CDC::CenteredText(const CRect& rect, std::string_view text, COLORREF color) {
  const CSize size = TextSize(text);
  Text({rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2}, text, color);
}

CSize CDC::TextSize(std::string_view text) const {
  SIZE size{};
  GetTextExtentPoint32A(m_dc, text.data(), static_cast<int>(text.size()), &size);
  return {size.cx, size.cy};
}

void CDC::Icon(const CRect& rect, int id) {
  const CSize size{rect.Width(), rect.Height()};
  DrawIconEx(m_dc, rect.left, rect.top, IconResource(id, size), size.cx, size.cy, 0, nullptr, DI_NORMAL);
}

CBufferedDC::CBufferedDC(HDC target, const CRect& area)
    : CDC(CreateCompatibleDC(target)),
      m_target(target),
      m_area(area),
      m_bitmap(CreateCompatibleBitmap(target, area.Width(), area.Height())) {
  SelectObject(*this, m_bitmap);
  SetViewportOrgEx(*this, -area.left, -area.top, nullptr);
}

CBufferedDC::~CBufferedDC() {
  BitBlt(m_target, m_area.left, m_area.top, m_area.Width(), m_area.Height(), *this, m_area.left, m_area.top,
         SRCCOPY);
  DeleteDC(*this);
}
