#pragma once

#include "framework/Dialog.h"
#include "imaging/QxImage.h"
#include "recorder/edit/Period.h"

// "Set Period": steps the two ends of a span and shows the movie's picture at each. It leaves the movie at
// whichever it showed last.
class CSetPeriodDlg : public CDialog {
 public:
  explicit CSetPeriodDlg(CPeriod period);

  CPeriod Period() const { return m_period; }

 private:
  void OnInitDialog() override;
  void OnDestroy() override;
  void OnPaint(CDC& dc) override;
  void OnBnClickedStartMinus();
  void OnBnClickedStartPlus();
  void OnBnClickedEndMinus1s();
  void OnBnClickedEndMinus();
  void OnBnClickedEndPlus();
  void OnBnClickedEndPlus1s();
  void OnBnClickedAsSelectedClip();

  void UpdateButtons();
  void UpdateInfoText();
  void ShowStartFrame() { ShowFrame(m_period.start, m_startPicture); }
  void ShowEndFrame() { ShowFrame(m_period.end, m_endPicture); }
  void ShowFrame(uint32_t time, CQxImage& picture);

  CPeriod m_period;
  uint32_t m_duration = 0;
  HWND m_savedClient = nullptr;
  CQxImage m_startPicture;
  CQxImage m_endPicture;
};
