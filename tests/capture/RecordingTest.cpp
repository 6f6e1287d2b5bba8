#include <process.h>

#include <regex>

#include "base/ByteWriter.h"
#include "framework/Registry.h"
#include "recorder/capture/AudioThread.h"
#include "recorder/capture/Log.h"
#include "scv2/SCV2Decoder.h"
#include "tests/capture/DivertedCall.h"
#include "tests/capture/Recording.h"
#include "tests/capture/Tone.h"

namespace {

using CDivertedBlit = CDivertedCall<decltype(BitBlt)>;

// As far as the capture's colour depth keeps it.
COLORREF ColorAt(const CQxImage& image, int x, int y) {
  const CPixel pixel = image.GetPixel2(x, y);
  return RGB(pixel.red, pixel.green, pixel.blue) & 0xC0C0C0;
}

TEST_F(Recording, HoldsTheScreenTheToneAndTheCursorButNotThePause) {
  constexpr COLORREF RED = RGB(255, 0, 0), GREEN = RGB(0, 255, 0);
  MoveMouse({AREA.left + 20, AREA.top + 30});
  theGlobal.includeAudio = true;
  const DWORD startTick = GetTickCount();
  ASSERT_TRUE(theGlobal.StartRecording(*this));
  ASSERT_TRUE(theAudioThread.IsDeviceOpen());
  AwaitFrames(20);
  PlayIntoMicrophone(440, 2);
  AwaitFrames(20);

  theGlobal.PauseRecording();
  const DWORD pauseTick = GetTickCount();
  theCaptureThread.WaitUntilHandled();
  stage.SetColor(RED);
  PlayIntoMicrophone(1500, 1);
  theGlobal.PauseRecording();  // A second one must not shorten the first.
  stage.SetColor(GREEN);
  Sleep(1000);  // The pause itself, long enough for the tone to die away.
  const DWORD pauseLength = GetTickCount() - pauseTick;
  theGlobal.ResumeRecording();
  AwaitFrames(20);
  Stop();
  const DWORD unpausedTime = (GetTickCount() - startTick - pauseLength) / 10;

  EXPECT_EQ(events, "started loaded stopped ");
  EXPECT_EQ(bytesAfterLastRecord, 0u);
  EXPECT_EQ(BytesOfFile(path).size(), theWriteThread.ByteCount());
  EXPECT_EQ(records.at(0).word, 0x140u);
  EXPECT_EQ(MakeRecord(RECORD_HEADER, 0, records[0].payload),
            MakeHeaderRecord({.width = 330, .height = 250}));

  CSCV2Decoder decoder;
  CQxImage image;
  int frames = 0;
  std::vector<COLORREF> colors;
  Bytes sound;
  for (const CRecord& record : records) {
    EXPECT_LE(record.Time(), unpausedTime + 2);
    if (record.Kind() == RECORD_AUDIO) CByteWriter(sound).Put(record.payload);
    if (record.Kind() == RECORD_CURSOR) {
      EXPECT_EQ(ReadCursorWord(record.payload), (CCursorState{{20, 30}}.Word()));
    }
    if (!record.IsFrame()) continue;
    EXPECT_EQ(record.Kind() == RECORD_KEY_FRAME, frames++ % 25 == 0) << frames;
    ASSERT_TRUE(decoder.Decode(record.payload, image));
    ASSERT_EQ(image.Size(), (CSize{336, 256}));
    colors.push_back(ColorAt(image, 0, 0));
    EXPECT_EQ(ColorAt(image, 329, 0), colors.back());
    EXPECT_EQ(ColorAt(image, 330, 0), 0u);
  }
  colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
  EXPECT_EQ(colors, (std::vector{BLUE & 0xC0C0C0, GREEN & 0xC0C0C0}));
  EXPECT_EQ(frames, theCaptureThread.FrameCount());
  EXPECT_EQ(CountOf(RECORD_CURSOR), 1u);
  EXPECT_GT(CountOf(RECORD_EMPTY), 0u);

  const CTone tone = ToneIn(sound);
  EXPECT_NEAR(tone.hertz, 440, 20);
  EXPECT_NEAR(tone.seconds, 2, 0.5);
}

TEST_F(Recording, StoppingWhilePausedEndsThePauseAndStillLeavesItOut) {
  ASSERT_TRUE(theGlobal.StartRecording(*this));
  Await("a block", [] { return theWriteThread.ByteCount() > 0; });
  theGlobal.PauseRecording();
  const DWORD pausedAt = theGlobal.clock.ElapsedMs();
  Sleep(500);  // The pause itself.
  const DWORD stopTick = GetTickCount();
  Stop();
  EXPECT_FALSE(theGlobal.IsPaused());
  const DWORD shown = theGlobal.clock.ElapsedMs();
  EXPECT_LE(shown, pausedAt + GetTickCount() - stopTick);
  EXPECT_GE(shown, pausedAt);
}

TEST_F(Recording, AStopBeforeTheFirstBlockIsIgnoredAndTheCountdownKeepsAsking) {
  {
    const CDivertedBlit blind("gdi32", "BitBlt",
                              [](HDC, int, int, int, int, HDC, int, int, DWORD) WINAPI { return FALSE; });
    ASSERT_TRUE(theGlobal.StartRecording(*this));
    ticker.StartCountdown(1);
    for (int grab = 0; grab < 3; ++grab) {
      theCaptureThread.WaitUntilHandled();
      ticker.OnTick();
    }
    EXPECT_TRUE(theGlobal.IsCapturing());
    EXPECT_EQ(theCaptureThread.FrameCount(), 0) << "a failed grab is not encoded";
  }
  Await("the auto-stop", [&] {
    ticker.OnTick();
    return !theGlobal.IsCapturing();
  });
  EXPECT_EQ(events, "started loaded stopped ");
  EXPECT_GT(CountOf(RECORD_KEY_FRAME), 0u);
}

TEST_F(Recording, AFailedStartCanBeTriedAgainAndEveryRecordingBeginsAfresh) {
  {
    const CDivertedCall<decltype(_beginthreadex)> noThreads("msvcrt", "_beginthreadex",
                                                            [](auto...) { return uintptr_t{0}; });
    EXPECT_FALSE(theGlobal.StartRecording(*this));
    EXPECT_EQ(events, "");
  }
  for (const CRect& area : {AREA, CRect{}}) {
    theGlobal.captureRect = area;
    ASSERT_TRUE(theGlobal.StartRecording(*this));
    AwaitFrames(2);
    Stop();
    const CRect expected = area.IsEmpty() ? CRect{0, 0, 1920, 1080} : area;
    EXPECT_EQ(theGlobal.captureRect, expected);
    EXPECT_EQ(ReadStreamHeader(records.at(0).payload).value().height, uint32_t(expected.Height()));
    EXPECT_EQ(CountOf(RECORD_HEADER), 1u);
    EXPECT_EQ(std::find_if(records.begin(), records.end(), [](auto& each) { return each.IsFrame(); })->Kind(),
              RECORD_KEY_FRAME);
  }
}

TEST_F(Recording, EndsWithAMessageAndAValidMovieWhenTheFileKeepsFailing) {
  for (const uint32_t bytesBeforeFailure : {0, 30000}) {
    events.clear();
    CKernelHandle holder;
    const auto holdFile = [&] {
      const HANDLE file =
          CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      if (file != INVALID_HANDLE_VALUE) holder.reset(file);
      return holder != nullptr;
    };
    if (bytesBeforeFailure == 0) countdown = holdFile;
    ASSERT_TRUE(theGlobal.StartRecording(*this));
    countdown = [] {};
    Await("the file",
          [&] { return holder || (theWriteThread.ByteCount() >= bytesBeforeFailure && holdFile()); });
    Await("the end", [&] {
      ticker.OnTick();
      return !theGlobal.IsCapturing();
    });

    EXPECT_EQ(events, "started errorsave loaded stopped ");
    EXPECT_EQ(BytesOfFile(path).size(), theWriteThread.ByteCount());
    EXPECT_EQ(CountOf(RECORD_KEY_FRAME) > 0, bytesBeforeFailure > 0);
    CSCV2Decoder decoder;
    CQxImage image;
    for (const CRecord& record : records)
      EXPECT_TRUE(!record.IsFrame() || decoder.Decode(record.payload, image));
  }
}

TEST_F(Recording, AHardwareFaultSavesTheGrabTellsTheUserAndEndsTheProcess) {
  const std::string bitmap = TempFolder() + "err_P.bmp";
  const auto recordUntilFault = [this] {
    const CDivertedCall<decltype(MessageBoxA)> box("user32", "MessageBoxA",
                                                   [](HWND, LPCSTR text, LPCSTR caption, UINT) WINAPI {
                                                     fprintf(stderr, "%s: %s", caption, text);
                                                     return fflush(stderr);
                                                   });
    const CDivertedCall<decltype(GdiFlush)> fault("gdi32", "GdiFlush", []() WINAPI {
      static BOOL* volatile nowhere = nullptr;
      return theCaptureThread.FrameCount() < 3 ? TRUE : *nowhere;
    });
    theGlobal.StartRecording(*this);
    WaitUntil([] { return false; });
  };
  EXPECT_EXIT(recordUntilFault(), testing::ExitedWithCode(1),
              "Pellow: Unexpected error happen, please contact .+@.+ and report this error");
  EXPECT_EQ(
      RunOnHost("convert " + HostPath(bitmap) + " -alpha off -format '%wx%h %[hex:p{5,5}]' info:").output,
      "336x256 0000FF");
}

TEST_F(Recording, WithoutASoundDeviceHasNoSoundRecords) {
  if (waveInGetNumDevs() > 0) GTEST_SKIP() << "This desktop has a sound card.";
  theGlobal.includeAudio = true;
  EXPECT_FALSE(theGlobal.waveOut.Open({}));
  theGlobal.waveOut.AddBuffer(Bytes(AUDIO_BLOCK_SIZE));
  ASSERT_TRUE(theGlobal.StartRecording(*this));
  EXPECT_FALSE(theAudioThread.IsDeviceOpen());
  AwaitFrames(10);
  Stop();
  theAudioThread.StopAndWait();
  EXPECT_EQ(events, "started loaded stopped ");
  EXPECT_EQ(CountOf(RECORD_AUDIO), 0u);
}

TEST(ScreenGrabber, MarksOnlyTheBandsThatChangedAtAnyHeight) {
  CStage stage(CRect::At(100, 100, 200, 200));
  const CRect area{100, 84, 200, 134};  // One band above the window, two in it, and two more rows.
  CScreenGrabber grabber;
  const auto maskIs = [&](const Bytes& mask) {
    return grabber.GrabScreen(area) && std::ranges::equal(grabber.ChangeMask(), mask);
  };
  EXPECT_TRUE(maskIs({1, 1, 1, 1}));
  EXPECT_EQ(grabber.Image().Size(), (CSize{112, 64}));
  Await("a still screen", [&] {
    return maskIs({0, 0, 0, 0}) && ColorAt(grabber.Image(), 99, 49) == 0xC00000;
  });
  EXPECT_EQ(ColorAt(grabber.Image(), 99, 50), 0u);

  COLORREF color = 0;
  Await("a change", [&] {
    stage.SetColor(color += 0x10);
    return maskIs({0, 1, 1, 1});
  });
  {
    const CDivertedBlit blind("gdi32", "BitBlt",
                              [](HDC, int, int, int, int, HDC, int, int, DWORD) WINAPI { return FALSE; });
    EXPECT_FALSE(grabber.GrabScreen(area));
  }
  EXPECT_TRUE(maskIs({1, 1, 1, 1}));

  ASSERT_TRUE(grabber.GrabScreen({0, 0, 16, 5000}));
  EXPECT_EQ(grabber.ChangeMask().size(), 313u);
}

TEST(Log, IsWrittenOnlyWhenTheRegistrySaysSoAndOnlyThenReplacesTheLastOne) {
  const char key[] = "Software\\Orvanta\\TEMBRIO\\Log";
  const CTempFolder folder;
  const std::string name = folder.Path("trace.log");
  std::string setting = folder.Path();
  setting.pop_back();
  RegSetKeyValueA(HKEY_LOCAL_MACHINE, key, "Folder", REG_SZ, setting.c_str(), DWORD(setting.size() + 1));

  CLog log;
  WriteBytesToFile(name, Bytes{1});
  log.Reset(name);
  log.Write("unheard");
  EXPECT_EQ(BytesOfFile(name), Bytes{1});  // Whatever lies at the path is not ours.

  WriteRegistryNumber(HKEY_LOCAL_MACHINE, key, "Enable", 1);
  log.Reset("some.where\\trace.txt");
  log.Write("one");
  log.Write("100%");
  const Bytes text = BytesOfFile(name);
  EXPECT_TRUE(std::regex_match(std::string(text.begin(), text.end()),
                               std::regex("-?\\d{7,} - one\r\n-?\\d{7,} - 100%\r\n")));
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, key);
}

}  // namespace
