#pragma once

#include <windows.h>

#include <utility>

// Owns a pen, brush, font, bitmap or region, and converts to its handle.
template <typename Handle>
class CGdiObject {
 public:
  CGdiObject() = default;
  explicit CGdiObject(Handle handle) : m_handle(handle) {}
  CGdiObject(CGdiObject&& other) noexcept : m_handle(other.Release()) {}
  CGdiObject& operator=(CGdiObject other) noexcept {
    std::swap(m_handle, other.m_handle);
    return *this;
  }
  ~CGdiObject() {
    if (m_handle) DeleteObject(m_handle);
  }

  operator Handle() const { return m_handle; }

  // For the calls that take an object over, such as SetWindowRgn.
  Handle Release() { return std::exchange(m_handle, nullptr); }

 private:
  Handle m_handle = nullptr;
};

using CPen = CGdiObject<HPEN>;
using CBrush = CGdiObject<HBRUSH>;
using CFont = CGdiObject<HFONT>;
using CBitmap = CGdiObject<HBITMAP>;
using CRgn = CGdiObject<HRGN>;

inline constexpr COLORREF BLACK = 0x000000;
inline constexpr COLORREF WHITE = 0xFFFFFF;

inline CPen MakePen(COLORREF color, int width = 1, int style = PS_SOLID) {
  return CPen(CreatePen(style, width, color));
}

inline CBrush MakeBrush(COLORREF color) { return CBrush(CreateSolidBrush(color)); }

// An upright font of normal weight whose cell is `height` pixels high.
inline CFont MakeFont(const char* face, int height) {
  return CFont(CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_STROKE_PRECIS,
                           CLIP_STROKE_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH, face));
}
