#pragma once

#include "framework/Dialog.h"

// A black and white ring just outside the recorded area, and so not in the movie. Modeless.
class CRecRangeDlg : public CDialog {
 public:
  CRecRangeDlg();

  // The area is in screen pixels.
  void ShowAround(const CRect& area);

 private:
  void OnInitDialog() override;
  void OnEraseBkgnd(CDC& dc) override;
  // The ring may have the focus when the user presses Enter or Escape for the recorded program.
  void OnOK() override {}
  void OnCancel() override {}
};
