#include "recorder/ui/LinkList.h"

#include "framework/CommonDialogs.h"
#include "framework/Resources.h"
#include "recorder/capture/StringTab.h"
#include "recorder/ui/CreateableFormView.h"
#include "recorder/ui/Look.h"
#include "recorder/ui/Resource.h"

namespace {

constexpr COLORREF LINK_COLOR = 0xFF0000;

// Layout units.
constexpr int BAR_WIDTH = 5;
constexpr int TEXT_LEFT = 10;
constexpr int TEXT_MARGINS = 12;
constexpr int ROW_HEIGHT = 16;
constexpr int MORE_GAP = 6;
constexpr int MORE_ROOM = 20;

std::string Shortened(CDC& dc, std::string text, int width) {
  constexpr size_t DROPPED = 5;  // The dots of the last pass and two more characters.
  while (dc.TextSize(text).cx > width) {
    if (text.size() < DROPPED) return "...";
    text.replace(text.size() - DROPPED, DROPPED, "...");
  }
  return text;
}

}  // namespace

void CLinkList::SetItems(std::vector<CNewsItem> items) {
  m_items = std::move(items);
  Invalidate();
}

void CLinkList::OnEraseBkgnd(CDC& dc) { dc.Fill(ClientRect(), BODY_COLOR); }

void CLinkList::OnPaint(CDC& dc) {
  dc.Fill({0, 0, Scale(BAR_WIDTH), ClientRect().bottom}, SILVER);
  const CSelection font = dc.Select(Parent().Font());
  const int rows = RowCount();
  for (int row = 0; row < rows; ++row) DrawItem(dc, row, m_items[row]);
  dc.Text(Scale(CPoint{TEXT_LEFT, rows * ROW_HEIGHT + MORE_GAP}), theStringTab.GetString("more"), LINK_COLOR);
}

void CLinkList::DrawItem(CDC& dc, int row, const CNewsItem& item) const {
  const std::string title = Shortened(dc, item.title, ClientRect().right - Scale(TEXT_MARGINS));
  const CPoint at = Scale(CPoint{TEXT_LEFT, row * ROW_HEIGHT});
  const CSize size = dc.TextSize(title);
  dc.Text(at, title, LINK_COLOR);
  dc.Fill(CRect::At(at.x, at.y + size.cy - 1, size.cx, 1), LINK_COLOR);
}

HCURSOR CLinkList::OnSetCursor(CPoint point) {
  return IsClickable(point) ? CursorResource(IDCUR_HAND) : nullptr;
}

void CLinkList::OnLButtonDown(CPoint point, UINT) {
  SetFocus(*this);
  if (!IsClickable(point)) return;
  const int row = Unscale(point.y) / ROW_HEIGHT;
  const std::string link = row < RowCount() ? m_items[row].link : theStringTab.GetString("blog");
  if (IsWebAddress(link)) ShellOpen(link, SW_HIDE);
}

int CLinkList::RowCount() const {
  return std::clamp((LayoutSize().cy - MORE_ROOM) / ROW_HEIGHT, 0, static_cast<int>(m_items.size()));
}

bool CLinkList::IsClickable(CPoint point) const {
  const CPoint at = Unscale(point);
  return at.x > TEXT_LEFT && at.y >= 0 && at.y < RowCount() * ROW_HEIGHT + MORE_GAP + ROW_HEIGHT;
}
