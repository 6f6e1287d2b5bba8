#pragma once

#include <vector>

#include "framework/Wnd.h"
#include "recorder/ui/NewsDocuments.h"

// News items as a list of links, above one that leads to more. It shows as many as fit.
class CLinkList : public CWnd {
 public:
  void SetItems(std::vector<CNewsItem> items);

 private:
  void OnEraseBkgnd(CDC& dc) override;
  void OnPaint(CDC& dc) override;
  HCURSOR OnSetCursor(CPoint point) override;
  void OnLButtonDown(CPoint point, UINT keys) override;

  void DrawItem(CDC& dc, int row, const CNewsItem& item) const;
  int RowCount() const;
  bool IsClickable(CPoint point) const;

  std::vector<CNewsItem> m_items;
};
