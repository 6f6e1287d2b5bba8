#pragma once

#include "framework/Dialog.h"
#include "recorder/ui/AreaPicker.h"

// Picks windows on a frozen picture of the whole screen. Enter accepts and Escape cancels.
class CFullDlg : public CDialog {
 public:
  CFullDlg();

  // Empty when nothing was clicked.
  const CRect& Selection() const { return m_picker.Selection(); }
  const CQxImage& Snapshot() const { return m_picker.snapshot; }

 private:
  void OnInitDialog() override;
  void OnEraseBkgnd(CDC& dc) override { Compose(dc, m_tinted); }
  void OnMouseMove(CPoint point, UINT keys) override;
  void OnLButtonDown(CPoint point, UINT keys) override;

  void SnapshotDesktop();
  void Compose(CDC& dc, const CRect& hover);
  CWindow FindWindowAt(CPoint point) const;
  void HighlightWindowAt(CPoint point);

  static inline HWND m_lastHighlighted = nullptr;  // By any picker of this run.
  CAreaPicker m_picker;
  CWindow m_hovered;
  CRect m_tinted;
};
