#pragma once

#include "framework/Dialog.h"
#include "imaging/QxImage.h"

// The start picture, fading in over the desktop. A click closes it; as the splash it also closes by itself.
class CAboutDlg : public CDialog {
 public:
  enum Role { SPLASH, ABOUT };

  explicit CAboutDlg(Role role);

 private:
  void OnInitDialog() override;
  void OnTimer(UINT_PTR id) override;
  void OnEraseBkgnd(CDC&) override {}
  void OnPaint(CDC& dc) override;
  void OnLButtonDown(CPoint, UINT) override { OnCancel(); }

  bool CaptureBackground();
  void BlendStep(int tick);

  const Role m_role;
  CQxImage m_picture;  // At the screen's scale.
  CQxImage m_blend;
  int m_tick = 0;
};
