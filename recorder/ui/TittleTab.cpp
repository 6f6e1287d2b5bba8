#include "recorder/ui/TittleTab.h"

#include "imaging/ImageDrawing.h"
#include "recorder/ui/Look.h"
#include "recorder/ui/Messages.h"
#include "recorder/ui/Resource.h"

namespace {

// In layout units.
constexpr int FONT_HEIGHT = 12;
constexpr int MARGIN = 5;
constexpr int TEXT_PADDING = 32;
constexpr CPoint TEXT_AT{15, 8};
constexpr int TAB_TOP = 2;
constexpr int CORNER = 2;
constexpr int SHADE_TOP = 4;
constexpr int SHADE_BOTTOM = 10;
constexpr int FOCUS_LINE = 17;
constexpr int BASELINE = 21;
constexpr CRect ARROW{0, 1, 20, 18};
constexpr int SCROLL_STEP = 30;
constexpr int ROOM_AFTER_LAST_TAB = 50;

}  // namespace

void CTittleTab::SetColors(COLORREF background, COLORREF selected) {
  m_backColor = background;
  m_selectedColor = selected;
}

void CTittleTab::AddTab(std::string text, int value, std::string extra) {
  m_tabs.push_back({std::move(text), std::move(extra), value});
}

bool CTittleTab::OnCreate() {
  m_font = MakeFont(LABEL_FACE, Scale(FONT_HEIGHT));
  return m_font != nullptr;
}

LRESULT CTittleTab::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_CAPTURECHANGED:
      m_pressed = ARROW_NONE;
      [[fallthrough]];
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Invalidate();
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CTittleTab::OnPaint(CDC& dc) {
  const CSelection font = dc.Select(m_font);
  CalcTabWidths(dc);
  if (m_totalWidth <= ClientRect().Width() - 2 * Scale(MARGIN)) m_offset = 0;
  DrawTabs(dc);
  DrawScrollArrows(dc);
}

void CTittleTab::CalcTabWidths(const CDC& dc) {
  m_totalWidth = 0;
  for (CTabItem& tab : m_tabs) {
    tab.width = dc.TextSize(tab.text).cx + Scale(TEXT_PADDING);
    m_totalWidth += tab.width;
  }
}

void CTittleTab::DrawTabs(CDC& dc) const {
  const CRect client = ClientRect();
  const int baseline = Scale(BASELINE);
  const CSelection pen = dc.Select(GetStockObject(BLACK_PEN));
  dc.Lines({{0, baseline}, {client.right, baseline}});

  int left = Scale(MARGIN) - m_offset;
  for (int i = 0; i < TabCount(); ++i) {
    DrawTab(dc, m_tabs[i], left, i == m_selected);
    left += m_tabs[i].width;
  }

  dc.Fill({0, baseline + 1, client.right, client.bottom}, m_selectedColor);
  for (int x : {0, client.right - 1}) dc.Lines({{x, client.bottom}, {x, baseline}});
}

void CTittleTab::DrawTab(CDC& dc, const CTabItem& tab, int left, bool isSelected) const {
  const int right = left + tab.width;
  const int baseline = Scale(BASELINE);
  if (isSelected) {  // It covers the baseline, and so opens into the body.
    const CRect shade{left, Scale(SHADE_TOP), right, Scale(SHADE_BOTTOM)};
    DrawGradient(dc, shade, {left, shade.top}, {left, shade.bottom}, true, m_backColor, m_selectedColor);
    dc.Fill({left, shade.bottom, right, baseline + 1}, m_selectedColor);
    const int focusLine = Scale(FOCUS_LINE);
    if (HasFocus()) dc.Lines({{left + Scale(MARGIN), focusLine}, {right - Scale(MARGIN), focusLine}});
  }
  const int top = Scale(TAB_TOP);
  const int corner = Scale(CORNER);
  dc.Lines({{left, baseline},
            {left, top + corner},
            {left + corner, top},
            {right - corner, top},
            {right, top + corner},
            {right, baseline}});
  dc.Text({left + Scale(TEXT_AT.x), Scale(TEXT_AT.y)}, tab.text);
}

void CTittleTab::DrawScrollArrows(CDC& dc) const {
  for (Arrow arrow : {ARROW_LEFT, ARROW_RIGHT}) {
    const CRect rect = ArrowRect(arrow);
    if (rect.IsEmpty()) continue;
    dc.Fill(rect, SILVER);
    DrawBevel(dc, rect, arrow == m_pressed);
    DrawMark(dc, {rect.left, rect.top}, arrow == ARROW_LEFT ? IDI_TAB_LEFT : IDI_TAB_RIGHT);
  }
}

int CTittleTab::LastOffset() const {
  return m_totalWidth - ClientRect().Width() + Scale(ROOM_AFTER_LAST_TAB);
}

CRect CTittleTab::ArrowRect(Arrow arrow) const {
  const CRect rect = Scale(ARROW);
  const int width = ClientRect().Width();
  if (m_totalWidth <= width - 2 * Scale(MARGIN)) return {};
  if (arrow == ARROW_LEFT) return m_offset > 0 ? rect.Moved(width - 2 * rect.Width(), 0) : CRect{};
  return m_offset < LastOffset() ? rect.Moved(width - rect.Width(), 0) : CRect{};
}

void CTittleTab::OnLButtonDown(CPoint point, UINT) {
  for (Arrow arrow : {ARROW_LEFT, ARROW_RIGHT}) {
    if (!ArrowRect(arrow).Contains(point)) continue;
    SetCapture(*this);
    m_pressed = arrow;
    return RedrawWindowNow();
  }
  int left = Scale(MARGIN) - m_offset;
  for (int i = 0; i < TabCount(); ++i) {
    if (point.x > left && point.x < left + m_tabs[i].width) return Choose(i);
    left += m_tabs[i].width;
  }
}

void CTittleTab::OnLButtonUp(CPoint, UINT) {
  if (m_pressed == ARROW_NONE) return;
  m_offset = m_pressed == ARROW_LEFT ? std::max(m_offset - Scale(SCROLL_STEP), 0)
                                     : std::min(m_offset + Scale(SCROLL_STEP), LastOffset());
  ReleaseCapture();
}

void CTittleTab::OnMouseMove(CPoint point, UINT) {
  if (m_pressed != ARROW_NONE && !ArrowRect(m_pressed).Contains(point)) ReleaseCapture();
}

void CTittleTab::OnKeyDown(UINT virtualKey) {
  if ((virtualKey == VK_RIGHT || virtualKey == VK_DOWN) && m_selected < TabCount() - 1)
    Choose(m_selected + 1);
  if ((virtualKey == VK_LEFT || virtualKey == VK_UP) && m_selected > 0) Choose(m_selected - 1);
}

void CTittleTab::Choose(int index) {
  m_selected = index;
  Parent().Post(WM_TAB_CHANGED, 0, reinterpret_cast<LPARAM>(this));
  RedrawWindowNow();
}
