#pragma once

#include <string>

#include "recorder/ui/CreateableFormView.h"
#include "recorder/ui/FrameList.h"

// The wizard page on which frames that add little are dropped, by hand or by rule.
class CFrameOptimizePage : public CCreateableFormView {
 public:
  CFrameOptimizePage();

  // How far the recording has been parsed; 0 shows the frame counts instead.
  void ShowProgress(int percent);
  void UpdateStatus();

  CFrameList& FrameList() { return m_frameList; }

 private:
  bool OnCreate() override;
  void DoDataExchange(CDataExchange& exchange) override;
  void OnSize() override;
  void OnPaint(CDC& dc) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void OnBnClickedShowAll();
  void OnBnClickedShowDiff();
  void OnBnClickedOptimizeMore();
  void OnBnClickedResetAll();
  void OnBnClickedNext();

  void DrawChangedBlocks(CDC& dc, const CRect& rect) const;

  CFrameList m_frameList;
  std::string m_status;
  bool m_showAll = true;
  bool m_showDiff = true;
};
