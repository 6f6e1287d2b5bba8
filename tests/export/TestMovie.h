#pragma once

#include <memory>
#include <optional>

#include "imaging/QxImage.h"
#include "recorder/edit/BlurObject.h"
#include "recorder/edit/ProjectState.h"
#include "recorder/export/Export.h"
#include "recorder/movie/QovPlayer.h"
#include "tests/support/TestSupport.h"

// A recording whose pictures can still be read after any codec. On a grey ground they show
//
//   COUNTER_AREA  the number of the frame, as black and white cells
//   SECRET_AREA   fine black and white stripes, which a mosaic turns into an even grey
//   LAMP_AREA     white
//   SHADES_AREA   one block of three greys in bands, which black and white can only approximate
//
// The rest of the frame, past the movie's own size, is black, as the capture leaves it.
//
// The sound is a steady tone. The cursor, when there is one, rests at CURSOR_POSITION from CURSOR_TIME on,
// and its left button is down for CLICK_SPAN.

constexpr CRect COUNTER_AREA{0, 0, 192, 16};
constexpr CRect SECRET_AREA{16, 48, 80, 112};
constexpr CRect LAMP_AREA{192, 144, 256, 192};
constexpr CRect SHADES_AREA{288, 192, 304, 208};
constexpr uint8_t GROUND_LEVEL = 96;
constexpr int TONE_AMPLITUDE = 12000;
constexpr int RECORDED_TONE = 440;
constexpr int NARRATED_TONE = 880;

struct CSpan {
  uint32_t start;
  uint32_t end;
  constexpr bool Covers(uint32_t time) const { return start <= time && time < end; }
};

constexpr CPoint CURSOR_POSITION{48, 176};
constexpr uint32_t CURSOR_TIME = 50;
constexpr CSpan CLICK_SPAN{70, 90};

struct CRecordingPlan {
  uint32_t duration = 1000;     // Centiseconds. There is a time mark every 10.
  uint32_t firstFrame = 0;      // Frame n is stamped firstFrame + n x frameInterval.
  uint32_t frameInterval = 25;  // Every 25th frame is a key frame.
  CSize size{316, 236};         // Coded as 320x240.
  bool hasSound = false;
  bool hasCursor = false;
  uint32_t packetSamples = 960;
};

class CTestMovie {
 public:
  explicit CTestMovie(const CRecordingPlan& plan = {});

  CExportSource Source() const { return {movie, project}; }
  std::string StreamPath() const { return m_folder.Path("recording.scv"); }

  // All without fades, until the caller sets them. A picture is of one colour.
  CExObject& AddZoom(CSpan span, const CRect& rect);
  CExObject& AddBlur(CSpan span, const CRect& rect, BlurMode mode = BLUR_MOSAIC);
  CExObject& AddImage(CSpan span, const CRect& rect, CPixel color);
  CExObject& AddCallout(CSpan span, const CRect& rect, CPixel color);

  void ChangeEachEntry(const std::function<void(CRecordEntry&)>& change);
  // The entries of that kind and stamp.
  void ChangeEntry(RecordKind kind, uint32_t time, const std::function<void(CRecordEntry&)>& change);
  void SetState(RecordKind kind, uint32_t time, EntryState state);

  // Replaces the sound from `start` on with NARRATED_TONE.
  void Narrate(uint32_t start);

  CProjectState project;
  CQovPlayer movie{project};

 private:
  CExObject& Add(std::unique_ptr<CExObject> object, CSpan span, const CRect& rect);

  CTempFolder m_folder;
};

// Thirteen seconds with sound, a cursor and every kind of edit. Frames 4 and 5 are dropped, the third second
// (frames 8 to 11) is cut out, and frame 23 stands through the delay, which is silent.
struct CEditedMovie : CTestMovie {
  static constexpr uint32_t DURATION = 1300;
  static constexpr CSpan DELAY{500, 700};
  static constexpr uint32_t NARRATION_START = 1000;

  static constexpr CSpan MOSAIC{133, 420};   // Over SECRET_AREA.
  static constexpr CSpan IMAGE{300, 400};    // White, fading in and out.
  static constexpr CSpan CALLOUT{550, 650};  // Black.
  static constexpr CSpan ZOOM{800, 950};     // Onto LAMP_AREA, smoothly both ways.
  static constexpr CSpan TINT{1100, 1200};   // Black, over LAMP_AREA.
  static constexpr CRect IMAGE_AREA{112, 48, 176, 112};
  static constexpr CRect CALLOUT_AREA{208, 48, 288, 112};

  CEditedMovie();
};

// Reading a picture of such a movie, unzoomed and at its own size.
int FrameNumberOf(const CQxImage& picture);
int LevelOf(const CQxImage& picture, const CRect& area);  // The mean of green.
bool ShowsSecret(const CQxImage& picture);

// 16-bit PCM at 11025 Hz: `count` samples of an endless tone, from its sample `first` on.
Bytes Tone(int frequency, uint64_t first, size_t count);
