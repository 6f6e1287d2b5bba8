#pragma once

#include "framework/Dialog.h"
#include "player/Projector.h"
#include "player/SelfPlayMovie.h"
#include "player/SoundTrack.h"

// The player's one window: the picture, and below it the description and the controls.
class CPlayerWindow : public CDialog {
 public:
  explicit CPlayerWindow(CFile movie);

  bool PreTranslateMessage(MSG& message) override { return IsDialogMessageA(*this, &message); }

 private:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { PostQuitMessage(0); }
  void OnSize() override;
  void OnTimer(UINT_PTR id) override;
  void OnEraseBkgnd(CDC& dc) override;
  void OnPaint(CDC& dc) override;
  void OnPositionBar(WPARAM wParam, LPARAM);

  void Play();
  void Pause();
  void ShowTime(uint32_t time);
  void ShowNotice(const std::string& text);

  void Appear();
  int LayOut();
  int TextHeight(int id, int width) const;
  uint32_t TimeUnderMouse() const;
  void DrawCursor(CDC& dc, const CRect& screen);

  CSelfPlayMovie m_movie;
  const bool m_hasFrames;
  CProjector m_projector{m_movie};
  CSoundTrack m_sound{m_movie};

  CRect m_stage;  // All that lies above the texts and controls.
  uint32_t m_time = 0;
  bool m_isPlaying = false;
  bool m_isDragging = false;  // The position bar holds a playing movie still.
  DWORD m_tickOfTimeZero = 0;
};
