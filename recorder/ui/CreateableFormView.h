#pragma once

#include <string_view>

#include "framework/FormView.h"

inline constexpr COLORREF BODY_COLOR = 0xE6E6E6;

// The base of the wizard pages and the property panes: a form in the body colour.
class CCreateableFormView : public CFormView {
 protected:
  explicit CCreateableFormView(int templateId) : CFormView(templateId) {}

  void OnEraseBkgnd(CDC& dc) override { dc.Fill(ClientRect(), BODY_COLOR); }
  HBRUSH OnCtlColor(CDC& dc, UINT kind) override;

  // A rounded hint box around one line of text.
  void DrawTip(CDC& dc, CPoint topLeft, std::string_view text, bool withIcon) const;

 private:
  CBrush m_bodyBrush = MakeBrush(BODY_COLOR);
};
