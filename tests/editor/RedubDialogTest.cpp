// The re-dub dialog of the real program, with a tone in the microphone.

#include <windows.h>

#include <commctrl.h>

#include <complex>
#include <numbers>

#include "base/Format.h"
#include "recorder/export/SoundConverter.h"
#include "tests/editor/Editing.h"

namespace {

// In centiseconds, like the result of LengthOfTone.
constexpr uint32_t DURATION = 400;

// For how many centiseconds a tone is heard.
int LengthOfTone(const CSavedMovie& movie, int frequency) {
  const int rate = movie.soundFormat.sampleRate;
  CSoundConverter decoder;
  EXPECT_TRUE(decoder.Open(CWaveFormat::Of(movie.soundFormat), CWaveFormat::Of({.sampleRate = rate})));
  const Bytes samples = decoder.Convert(movie.sound).value();

  constexpr int WINDOW_CS = 5;
  const int window = rate * WINDOW_CS / 100;
  int length = 0;
  for (CByteReader in(samples); in.Ok();) {
    std::complex<double> sum;
    for (int i = 0; i < window; ++i) {
      // Correlates the window with a wave of the wanted frequency. Taking the magnitude of the sum
      // makes the phase of the tone irrelevant, so each window can start again at i = 0.
      sum += std::polar(1.0, 2 * std::numbers::pi * frequency * i / rate) * double(int16_t(in.U16()));
    }
    // 2 * |sum| / window is the tone's amplitude in this window. From a quarter of the full
    // amplitude on, the window counts with all its 5 centiseconds.
    if (2 * std::abs(sum) / window > TONE_AMPLITUDE / 4) length += WINDOW_CS;
  }
  return length;
}

class RedubDialog : public Editing {
 protected:
  // Runs once for all tests here. The tone plays in the background for 600 seconds, and the tests
  // that record must be through by then.
  static void SetUpTestSuite() {
    RunOnHost(Format("(sox -n -r 44100 -t wav - synth 600 sine %d vol 0.5 | paplay -d microphone) &",
                     NARRATED_TONE));
  }

  void SetUp() override { Open({.duration = DURATION, .hasSound = true}); }

  void OpenDialog() {
    Press(page, IDC_AUDIO_REDUB);
    dialog = wizard->AwaitDialog("Audio Re-dub");
  }

  // Nothing here stops the take; the wait lasts until the play button is ready, which it is not
  // before a first take.
  void RecordATake() const {
    Press(dialog, IDC_START_REDUB);
    AwaitControl(dialog, IDC_REDUB_PLAY);
  }

  // Half the movie, 200 centiseconds, is enough for the tone that must be heard, but not one
  // window may hold the other.
  void ExpectOnly(int heard, int gone) {
    const CSavedMovie movie = Export();
    EXPECT_GT(LengthOfTone(movie, heard), int{DURATION} / 2);
    EXPECT_EQ(LengthOfTone(movie, gone), 0);
  }

  CWindow dialog;
};

TEST_F(RedubDialog, AKeptTakeReplacesTheRecordedSound) {
  OpenDialog();
  EXPECT_FALSE(dialog.Item(IDC_REDUB_PLAY).IsEnabled());
  const auto level = [&] { return dialog.Item(IDC_LEVEL_BAR).Send(PBM_GETPOS); };
  const CPoint pushToTest = CenterOf(dialog.Item(IDC_MIC_TEST).WindowRect());
  // Press and release are separate steps because the meter has to be read while the button is
  // held. The release happens away from the button and must still end the test of the microphone.
  PressMouse(pushToTest);
  Await("the meter to rise", [&] { return level() > 0; });
  Screenshot("redub");
  ReleaseMouse({10, 10});
  Await("the meter to fall", [&] { return level() == 0; });

  RecordATake();
  Press(dialog, IDC_REDUB_PLAY);
  CProgram::Dismiss(dialog, IDOK);  // Once the preview has ended by itself.
  ExpectOnly(NARRATED_TONE, RECORDED_TONE);
}

TEST_F(RedubDialog, CancellingOrClosingDuringATakeLeavesTheRecordedSound) {
  OpenDialog();
  RecordATake();
  CProgram::Dismiss(dialog, IDCANCEL);

  // The first dialog was cancelled with a finished take, this one is closed while its take still
  // runs. One export at the end judges both.
  OpenDialog();
  Press(dialog, IDC_START_REDUB);
  dialog.Post(WM_CLOSE);
  CProgram::AwaitClosed(dialog);
  ExpectOnly(RECORDED_TONE, NARRATED_TONE);
}

}  // namespace
