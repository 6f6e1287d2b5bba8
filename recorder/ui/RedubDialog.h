#pragma once

#include <string>

#include "framework/Dialog.h"
#include "recorder/edit/RedubSession.h"

class CEditPage;

// Replaces the movie's sound with a narration that is spoken while the Edit page plays the movie. A take is
// kept only when the movie plays to its end.
class CRedubDialog : public CDialog {
 public:
  // The session is committed by "Finish & Return" and reverted by every other way out.
  CRedubDialog(CEditPage& page, CRedubSession& session);

 private:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(UINT_PTR id) override;
  void OnPaint(CDC& dc) override;
  void OnLButtonDown(CPoint point, UINT keys) override;
  void OnLButtonUp(CPoint point, UINT keys) override;
  void OnAudioLevel(WPARAM level, LPARAM);
  void OnBnClickedStartRedub();
  void OnBnClickedPlay();
  void OnBnClickedClearAudio();

  void StartRedub();
  void StopRedub(bool discard);
  void StartPreview();
  void StopPreview();
  void StartMicTest();
  void StopMicTest();
  void StopEverything();

  // The button reads "Stop" and is the only one that works, until EndActivity.
  void BeginActivity(int buttonId);
  void EndActivity(int buttonId);
  void UpdatePlayButton();
  void OpenOutput(const CSoundFormat& format);

  CRect GetMicTestRect() const;
  void DrawLevelBar(CDC& dc) const;

  CEditPage& m_page;
  CRedubSession& m_session;
  CSoundFormat m_outputFormat;
  bool m_micTestHeld = false;
  bool m_recording = false;
  bool m_previewing = false;
  std::string m_savedCaption;
};
