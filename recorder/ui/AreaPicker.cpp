#include "recorder/ui/AreaPicker.h"

#include "imaging/Overlay.h"
#include "recorder/ui/RegionPreview.h"

namespace {

constexpr CPixel FRAME_GREEN(0, 0xC0, 0, 255);
constexpr CPixel FRAME_BLACK(0, 0, 0, 255);

void ForEachPixel(CQxImage& image, const CRect& area, auto visit) {
  const CRect inside = area.Intersection(image.Bounds());
  for (int y = inside.top; y < inside.bottom; ++y) {
    for (int x = inside.left; x < inside.right; ++x) visit(image.Row(y)[x]);
  }
}

}  // namespace

bool CAreaPicker::IsSelectable(const CRect& window) const {
  return CRegionPreview::IsLargeEnough(window) || IsAdding();
}

void CAreaPicker::Pick(const CRect& window) {
  if (IsSelectable(window)) m_selection = ClampToSnapshot(IsAdding() ? m_selection.Union(window) : window);
}

// The last column and row of the screen stay outside.
CRect CAreaPicker::ClampToSnapshot(const CRect& rect) const {
  return snapshot.HasPixels() ? rect.Intersection({0, 0, snapshot.Width() - 1, snapshot.Height() - 1}) : rect;
}

const CQxImage& CAreaPicker::Compose(const CRect& hover, const CQxImage& hint, int cursorX) {
  m_work.DuplicateFrom(&snapshot);
  FrameSelection();
  Tint(ClampToSnapshot(hover));
  BlendHint(hint, cursorX);
  return m_work;
}

// Green, black and green from the outside in. The black lines run through to the edges.
void CAreaPicker::FrameSelection() {
  const auto drawLines = [this](int inset, CPixel color) {
    const auto [left, top, right, bottom] = m_selection;
    for (const CRect& line :
         {CRect::At(left + inset, top, 1, bottom - top), CRect::At(right - 1 - inset, top, 1, bottom - top),
          CRect::At(left, top + inset, right - left, 1),
          CRect::At(left, bottom - 1 - inset, right - left, 1)}) {
      ForEachPixel(m_work, line.Intersection(m_selection), [&](CPixel& pixel) { pixel = color; });
    }
  };
  drawLines(0, FRAME_GREEN);
  drawLines(2, FRAME_GREEN);
  drawLines(1, FRAME_BLACK);
}

void CAreaPicker::Tint(const CRect& area) {
  ForEachPixel(m_work, area, [](CPixel& pixel) {
    pixel.blue /= 2;
    pixel.green = static_cast<uint8_t>((pixel.green + 255) / 2);
    pixel.red /= 2;
  });
}

void CAreaPicker::BlendHint(const CQxImage& hint, int cursorX) {
  const int half = m_work.Width() / 2;
  const int left = (half - hint.Width()) / 2 + (cursorX < half ? half : 0);
  const int top = (m_work.Height() - hint.Height()) / 2;
  Overlay(m_work, {left, top}, hint, hint.Bounds(),
          [](CPixel& under, CPixel over, int) { Blend(under, over, over.alpha); });
}
