/*
 * Gives the controls of a form the form's own background, and draws a one-line hint box whose size
 * follows from the measured text.
 */
#include "recorder/ui/CreateableFormView.h"

#include "recorder/ui/Resource.h"

namespace {

// The hint box, in layout units.
constexpr CSize TIP_PADDING{50, 8};
constexpr int TIP_CORNER = 6;
constexpr int ICON_LEFT = 6;
constexpr int ICON_SIDE = 16;  // The glyph, which is the top left quarter of the icon.
constexpr int TEXT_TOP = 3;
constexpr int TEXT_LEFT = 20;
constexpr int TEXT_LEFT_AFTER_ICON = 28;

}  // namespace

HBRUSH CCreateableFormView::OnCtlColor(CDC& dc, UINT) {
  // The text colour call covers the cells behind a control's letters, the returned brush the rest
  // of its background. The brush is a member because Windows goes on using it after the return.
  SetBkColor(dc, BODY_COLOR);
  return m_bodyBrush;
}

void CCreateableFormView::DrawTip(CDC& dc, CPoint topLeft, std::string_view text, bool withIcon) const {
  const CSelection font = dc.Select(Font());
  // Measured after the font is selected, or the box would fit the text of another font.
  const CSize size = dc.TextSize(text);
  const CSize padding = Scale(TIP_PADDING);
  const CRect box = CRect::At(topLeft.x, topLeft.y, size.cx + padding.cx, size.cy + padding.cy);
  dc.RoundBox(box, Scale(TIP_CORNER));
  if (withIcon) {
    const int side = Scale(ICON_SIDE);
    // The rectangle has twice the glyph's side because the glyph fills only a quarter of the icon.
    // Centring uses the single side, so the glyph sits in the middle, not the whole icon.
    dc.Icon(CRect::At(box.left + Scale(ICON_LEFT), box.top + (box.Height() - side) / 2, 2 * side, 2 * side),
            IDI_TIP);
  }
  dc.Text({box.left + Scale(withIcon ? TEXT_LEFT_AFTER_ICON : TEXT_LEFT), box.top + Scale(TEXT_TOP)}, text);
}
