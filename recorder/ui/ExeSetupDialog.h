#pragma once

#include "framework/Dialog.h"
#include "recorder/ui/Resource.h"

// The settings of the self-playing executable. They last from one run of the dialog to the next.
class CExeSetupDialog : public CDialog {
 public:
  CExeSetupDialog() : CDialog(IDD_EXE_SETUP) {}

  bool MaximizedPlayer() const { return m_maximizedPlayer; }

 private:
  void DoDataExchange(CDataExchange& exchange) override { exchange.Check(IDC_MAXIMIZED, m_maximizedPlayer); }

  bool m_maximizedPlayer = false;
};
