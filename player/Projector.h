#pragma once

#include <optional>

#include "imaging/QxImage.h"
#include "player/SelfPlayMovie.h"
#include "scv2/SCV2Decoder.h"

// What a movie shows at a time: the picture with its fades, the part of it that is zoomed to, and the cursor.
// All of it follows from the time alone, so seeking and playing give the same.
class CProjector {
 public:
  static constexpr uint32_t TRANSITION_CS = 30;  // The length of a fade and of a smooth zoom.

  // The movie has at least one frame.
  explicit CProjector(CSelfPlayMovie& movie) : m_movie(movie) {}

  // True when anything looks different now.
  bool ShowTime(uint32_t time);

  // Without pixels until a frame has been decoded.
  const CQxImage& Picture() const { return m_shown.fade ? m_blend : m_frame; }
  // The recorded area, without the padding of the frames.
  CSize Size() const;
  // Inside Size.
  const CRect& View() const { return m_shown.view; }
  const std::optional<CCursorState>& Cursor() const { return m_shown.cursor; }
  bool HasMetDamage() const { return m_hasMetDamage; }

 private:
  struct CShown {
    bool operator==(const CShown&) const = default;

    size_t frameCount = 0;
    std::optional<uint32_t> fade;  // Centiseconds into it.
    CRect view;
    std::optional<CCursorState> cursor;
  };

  size_t FirstFadingFrame(size_t frameCount, uint32_t time) const;
  void DecodeUpTo(size_t frameCount);
  CRect ViewAt(uint32_t time) const;

  CSelfPlayMovie& m_movie;
  CSCV2Decoder m_decoder;
  CQxImage m_frame;
  size_t m_decodedCount = 0;
  bool m_awaitsKeyFrame = false;
  bool m_hasMetDamage = false;
  CQxImage m_beforeFade;
  size_t m_beforeFadeCount = 0;  // The frames that m_beforeFade was made of.
  CQxImage m_blend;
  CShown m_shown;
};
