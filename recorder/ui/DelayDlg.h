#pragma once

#include "framework/Dialog.h"
#include "recorder/ui/Resource.h"

// Asks how long the picture is to stand still.
class CDelayDlg : public CDialog {
 public:
  CDelayDlg() : CDialog(IDD_DELAY) {}

  uint32_t milliseconds = 0;

 private:
  static constexpr uint32_t LONGEST = 60000;

  void DoDataExchange(CDataExchange& exchange) override {
    exchange.Number(IDC_DELAY, milliseconds, 0, LONGEST);
  }
};
