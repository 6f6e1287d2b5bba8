#pragma once

#include <string>
#include <vector>

#include "framework/Wnd.h"

struct CTabItem {
  std::string text;
  std::string extra;  // This and the value are the owner's.
  int value = 0;
  int width = 0;  // Pixels.
};

// A row of rounded tabs over a body in the selected tab's colour, with scroll arrows when the row is too
// long. The parent gets WM_TAB_CHANGED, posted, whenever the user chooses a tab.
class CTittleTab : public CWnd {
 public:
  // These three show at the next paint.
  void SetColors(COLORREF background, COLORREF selected);
  void AddTab(std::string text, int value = 0, std::string extra = {});
  void SetCurSel(int index) { m_selected = index; }

  int GetCurSel() const { return m_selected; }

 private:
  enum Arrow { ARROW_NONE, ARROW_LEFT, ARROW_RIGHT };

  bool OnCreate() override;
  void OnEraseBkgnd(CDC& dc) override { dc.Fill(ClientRect(), m_backColor); }
  void OnPaint(CDC& dc) override;
  void OnLButtonDown(CPoint point, UINT keys) override;
  void OnLButtonUp(CPoint point, UINT keys) override;
  void OnMouseMove(CPoint point, UINT keys) override;
  void OnKeyDown(UINT virtualKey) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void CalcTabWidths(const CDC& dc);
  void DrawTabs(CDC& dc) const;
  void DrawTab(CDC& dc, const CTabItem& tab, int left, bool isSelected) const;
  void DrawScrollArrows(CDC& dc) const;

  int TabCount() const { return static_cast<int>(m_tabs.size()); }
  int LastOffset() const;
  // Empty while there is nothing to scroll that way.
  CRect ArrowRect(Arrow arrow) const;
  void Choose(int index);

  COLORREF m_backColor = 0xA0A0A0;
  COLORREF m_selectedColor = 0xF0F0F0;
  CFont m_font;
  std::vector<CTabItem> m_tabs;
  int m_selected = 0;
  int m_totalWidth = 0;
  int m_offset = 0;
  Arrow m_pressed = ARROW_NONE;
};
