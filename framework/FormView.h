#pragma once

#include "framework/TemplateWnd.h"

// A child window made from a dialog template of the style WS_CHILD | DS_CONTROL. It has a dialog's keyboard
// handling, and scroll bars while it is smaller than its scroll size.
class CFormView : public CTemplateWnd {
 public:
  // Runs OnCreate, OnInitialUpdate and OnSize. An empty rectangle keeps the template's size.
  bool Create(HWND parent, int id, DWORD style, const CRect& rect = {}) override;

  bool PreTranslateMessage(MSG& message) override;

  // The template's size in pixels.
  CSize FormSize() const { return m_formSize; }

 protected:
  explicit CFormView(int templateId) : CTemplateWnd(templateId) {}

  // Fills the controls.
  virtual void OnInitialUpdate() { WriteControls(); }

  // In pixels; at first the template's size. A form that fits its controls to any size sets {}.
  void SetScrollSize(CSize size);
  // How far the controls have moved left and up.
  CPoint ScrollPosition() const { return m_scrollPosition; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool OnTemplateLoaded() final { return false; }
  void OnClose() override {}  // A multi-line edit control sends this for Escape.
  void UpdateScrollBars();
  void OnScroll(int bar, int request);
  void ScrollBy(int bar, int distance);
  void FollowScrollBars();

  CSize m_formSize;
  CSize m_scrollSize;
  CPoint m_scrollPosition;
  bool m_updatingBars = false;
};
