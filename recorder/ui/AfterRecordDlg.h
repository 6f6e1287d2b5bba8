#pragma once

#include <string>

#include "framework/Dialog.h"

enum AfterRecordChoice { AFTERREC_EXIT, AFTERREC_EDIT, AFTERREC_OPTIMIZE, AFTERREC_SAVE_NOW };

// Sums up the recording that has just stopped and asks how to go on.
class CAfterRecordDlg : public CDialog {
 public:
  CAfterRecordDlg();

  AfterRecordChoice Result() const { return m_result; }

 private:
  void DoDataExchange(CDataExchange& exchange) override;
  void OnInitDialog() override;
  void OnOK() override { Choose(AFTERREC_OPTIMIZE); }
  void OnCancel() override { Choose(AFTERREC_EDIT); }
  void OnBnClickedSaveNow() { Choose(AFTERREC_SAVE_NOW); }
  void OnBnClickedExit() { Choose(AFTERREC_EXIT); }

  void Choose(AfterRecordChoice choice);

  AfterRecordChoice m_result = AFTERREC_EDIT;
  std::string m_summary;
};
