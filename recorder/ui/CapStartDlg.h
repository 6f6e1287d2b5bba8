#pragma once

#include "framework/Dialog.h"

// Counts down from 5 to 0 before a recording. Only its timer ends it.
class CCapStartDlg : public CDialog {
 public:
  CCapStartDlg();

 private:
  void OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnTimer(UINT_PTR id) override;
  void OnEraseBkgnd(CDC& dc) override;
  void OnPaint(CDC& dc) override;

  void ResizeToSkin();

  CFont m_digitFont;
  int m_seconds = 0;
};
