/*
 * Writes test movies as executables and as AVIs through SaveExe and SaveAvi, then judges the files
 * by their bytes and by what ffmpeg and ffprobe make of them. The Writers fixture puts earlier
 * outputs in one folder and its other files in another, so a test can check that a failure leaves
 * the first as it was. CTrack decodes sound and measures how steadily a tone runs through it.
 * CDialogAnswerer presses a button in a dialog that opens while SaveAvi runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "base/ByteWriter.h"
#include "base/Format.h"
#include "base/ReplacingFile.h"
#include "recorder/export/AviWriter.h"
#include "recorder/export/ExeWriter.h"
#include "recorder/export/SoundConverter.h"
#include "recorder/export/WaveFile.h"
#include "tests/export/AviChecks.h"

namespace {

const Bytes STUB{'M', 'Z', 0, 1, 2, '\n', 0x1A};
const Bytes EARLIER_OUTPUT{'o', 'l', 'd'};

// The output of an outside tool, which must succeed.
std::string RunTool(const std::string& command) {
  const CHostResult result = RunOnHost(command);
  EXPECT_EQ(result.status, 0) << command << "\n" << result.output;
  return result.output;
}

// Presses a button of any dialog that this thread opens.
class CDialogAnswerer {
 public:
  // The button is static because a timer callback is given no pointer of ours, so two answerers at
  // once would share it.
  explicit CDialogAnswerer(int button) { s_button = button; }
  ~CDialogAnswerer() { KillTimer(nullptr, m_timer); }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (const HWND dialog = FindWindowA("#32770", nullptr)) PostMessageA(dialog, WM_COMMAND, s_button, 0);
  }

  static inline int s_button;
  // Started before the constructor's body stores the button. That is early enough, as OnTimer runs
  // only when this thread dispatches messages, such as in a dialog's own loop.
  const UINT_PTR m_timer = SetTimer(nullptr, 0, 20, OnTimer);
};

// Decoded sound at 8000 Hz. Times are in seconds.
class CTrack {
 public:
  static constexpr int RATE = 8000;

  CTrack(const CTempFolder& folder, const std::string& input) {
    const std::string raw = folder.Path("track.raw");
    // At this level ffmpeg prints only warnings and errors, so the empty output also shows that
    // the file was read without complaint.
    EXPECT_EQ(RunTool(Format("ffmpeg -nostdin -v warning -y -guess_layout_max 0 -i %s -vn -ar %d -f s16le %s",
                             HostPath(input).c_str(), RATE, HostPath(raw).c_str())),
              "");
    m_bytes = BytesOfFile(raw);
  }

  double Length() const { return static_cast<double>(m_bytes.size() / 2) / RATE; }

  // The amplitude of a tone that keeps its phase all through the span, as a share of the recorded amplitude.
  // A lost or doubled sample shifts the phase, and lowers it.
  double Strength(int frequency, double from, double to) const {
    double sine = 0, cosine = 0;
    CByteReader in(m_bytes);
    // Rounded to whole samples before it is doubled, so reading never starts in the middle of one.
    in.Skip(2 * static_cast<uint64_t>(from * RATE));
    const auto count = static_cast<int>((to - from) * RATE);
    for (int i = 0; i < count; ++i) {
      const double sample = static_cast<int16_t>(in.U16());
      // The sums against sine and cosine together give the amplitude whatever phase the tone
      // starts with. A pure tone of amplitude A adds up to A * count / 2, which the scaling below
      // turns into 1 for TONE_AMPLITUDE.
      sine += sample * std::sin(2 * std::numbers::pi * frequency * i / RATE);
      cosine += sample * std::cos(2 * std::numbers::pi * frequency * i / RATE);
    }
    return std::hypot(sine, cosine) * 2 / count / TONE_AMPLITUDE;
  }

 private:
  Bytes m_bytes;
};

class Writers : public testing::Test {
 protected:
  void SetUp() override {
    WriteBytesToFile(stubPath, STUB);
    WriteBytesToFile(exePath, EARLIER_OUTPUT);
    WriteBytesToFile(aviPath, EARLIER_OUTPUT);
    // Windows looks at TMP first for the temporary folder, so the working files of SaveAvi land in
    // temp, where tests can find them.
    ASSERT_TRUE(SetEnvironmentVariableA("TMP", temp.Path().c_str()));
    ASSERT_TRUE(video.Init());
  }
  void TearDown() override { SetEnvironmentVariableA("TMP", nullptr); }

  bool WriteExe(const CTestMovie& test, bool* isDamaged = nullptr) {
    return SaveExe(exePath, stubPath, {test.movie, test.project, isDamaged}, {}, [](int) {});
  }

  bool WriteAvi(
      const CTestMovie& test, int button = IDOK, const ExportProgress& progress = [](int) {},
      bool* isDamaged = nullptr) {
    const CDialogAnswerer user(button);
    const CAviOptions options{SquareCursorImages(), [this](MergeResult result) { mergeResult = result; }};
    return SaveAvi(aviPath, video, {test.movie, test.project, isDamaged}, options, progress);
  }

  // The payloads of the executable's sound records, one after the other.
  Bytes SoundOfExe() {
    CFile file(exePath, "rb");
    // The records lie between the stub and the last four bytes, which hold the stub's size.
    CRecordReader reader(file, STUB.size(), file.Size() - 4);
    Bytes sound;
    while (const auto record = reader.Next())
      if (record->Kind() == RECORD_AUDIO) CByteWriter(sound).Put(reader.Payload(*record).value());
    // The loop ends when Next gives no record; only the position tells that the whole stream was
    // read.
    EXPECT_EQ(reader.Position(), reader.End());
    return sound;
  }

  // Puts the bare GSM payloads into a wave file for ffmpeg. A block of 65 bytes holds 320 samples.
  // The stamps are lost, so gaps close up and times count recorded sound only.
  CTrack TrackOfExe() {
    const std::string path = temp.Path("sound.wav");
    const Bytes sound = SoundOfExe();
    CWaveFile wave;
    EXPECT_TRUE(wave.Create(path, *CWaveFormat::Gsm(SAMPLE_RATE_11025).Get()) &&
                wave.Write(sound, static_cast<uint32_t>(sound.size() / 65 * 320)) && wave.Close());
    return {temp, path};
  }

  CTrack TrackOfAvi() { return {temp, aviPath}; }

  // Shows each frame of the AVI, as an outside reader sees it, to `check`; the number of frames.
  int ReadAviFrames(CSize size, const std::function<void(int index, const CQxImage& frame)>& check) {
    const std::string raw = temp.Path("frames.raw");
    EXPECT_EQ(RunTool("ffmpeg -nostdin -v warning -y -guess_layout_max 0 -i " + HostPath(aviPath) +
                      " -f rawvideo -pix_fmt bgra " + HostPath(raw)),
              "");
    CFile frames(raw, "rb");
    CQxImage frame;
    EXPECT_EQ(frame.Create(size.cx, size.cy), QX_OK);
    int index = 0;
    // Each read fills the picture with one raw frame of width x height x 4 bytes, so the given
    // size must be that of the video.
    for (; frames.Read({reinterpret_cast<uint8_t*>(frame.Row(0)), frame.GetAreaByteSize()}); ++index) {
      SCOPED_TRACE(index);
      check(index, frame);
    }
    return index;
  }

  // Gives one line for each stream, with the fields that stream has, so a silent second at 316x236
  // gives rawvideo,316,236,15/1,15.
  std::string ProbeAvi() {
    return RunTool(
        "ffprobe -v warning -count_frames -of csv=p=0 -show_entries "
        "stream=codec_name,width,height,sample_rate,r_frame_rate,duration_ts " +
        HostPath(aviPath));
  }

  // Every write to the draft of `path` will find the disk full.
  static void FillDiskUnder(const std::string& path) {
    // /dev/full can be opened, but writing to it fails for want of space. This relies on a draft
    // having the same name each time for one path.
    const std::string draft = HostPath(CReplacingFile(path).HandOver());
    RunTool("ln -s /dev/full " + draft);
  }

  void ExpectEarlierOutputsAndNothingElse() {
    EXPECT_EQ(BytesOfFile(exePath), EARLIER_OUTPUT);
    EXPECT_EQ(BytesOfFile(aviPath), EARLIER_OUTPUT);
    EXPECT_EQ(RunTool("ls -A " + HostPath(folder.Path())), "movie.avi\nmovie.exe\n");
  }

  CTempFolder folder;
  CTempFolder temp;
  const std::string stubPath = temp.Path("stub");
  const std::string exePath = folder.Path("movie.exe");
  const std::string aviPath = folder.Path("movie.avi");
  CAviFile video;
  MergeResult mergeResult = MERGE_OK;
};

// Turns the movie into what a project with GSM sound holds.
void ConvertToGsm(CTestMovie& test) {
  CSoundConverter converter;
  ASSERT_TRUE(converter.Open(CWaveFormat::Pcm(SAMPLE_RATE_11025), CWaveFormat::Gsm(SAMPLE_RATE_11025)));
  test.project.sound.gsm = true;
  Bytes& store = test.project.narration;
  test.ChangeEachEntry([&](CRecordEntry& entry) {
    if (entry.Kind() != RECORD_AUDIO) return;
    // The store's size gives the number of samples coded so far, 320 for each 65 bytes, so the
    // tone runs on. 960 samples make three whole blocks, 195 bytes.
    const Bytes blocks = converter.Convert(Tone(RECORDED_TONE, store.size() / 65 * 320, 960)).value();
    entry.state = ENTRY_NARRATION;
    entry.offset = static_cast<int32_t>(store.size());
    entry.length = static_cast<uint32_t>(blocks.size());
    CByteWriter(store).Put(blocks);
  });
}

}  // namespace

TEST_F(Writers, AnExecutableIsStubAndStreamAndStubSizeWithGsmSound) {
  const CEditedMovie test;
  ASSERT_TRUE(WriteExe(test));
  const Bytes file = BytesOfFile(exePath);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 7), STUB);
  EXPECT_EQ(Bytes(file.begin() + 7, file.begin() + 16), (Bytes{'S', 0x40, 1, 0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(Bytes(file.end() - 4, file.end()), (Bytes{7, 0, 0, 0}));

  const CTrack track = TrackOfExe();  // Without the delay, which is in the stamps.
  // The 13 seconds less the delay of 2, so narration starts at 8 instead of 10. The spans below
  // keep clear of the cut at 2 and of that change.
  EXPECT_NEAR(track.Length(), 11, 0.25);
  EXPECT_GT(track.Strength(RECORDED_TONE, 2.5, 7.5), 0.9);
  EXPECT_GT(track.Strength(NARRATED_TONE, 8.2, 10.8), 0.9);

  ASSERT_TRUE(WriteExe(test));
  EXPECT_EQ(BytesOfFile(exePath), file);
}

// The movie's pictures are coded in whole blocks of 16, and padded with black to fill them.
TEST_F(Writers, AnAviHasTheMovieSizeEveryFrameAndItsSoundInPlace) {
  ASSERT_TRUE(WriteAvi(CTestMovie({.duration = 100, .size = {630, 470}})));
  EXPECT_EQ(ProbeAvi(), "rawvideo,630,470,15/1,15\n");
  EXPECT_FALSE(CFile(temp.Path("tembrio_temp.avi"), "rb").IsOpen());
  const int frames = ReadAviFrames({630, 470}, [](int, const CQxImage& frame) {
    EXPECT_EQ(LevelOf(frame, {629, 20, 630, 470}), GROUND_LEVEL) << "the last column";
    EXPECT_EQ(LevelOf(frame, {0, 469, 630, 470}), GROUND_LEVEL) << "the last row";
  });
  EXPECT_EQ(frames, 15);

  ASSERT_TRUE(WriteAvi(CEditedMovie()));
  EXPECT_EQ(mergeResult, MERGE_OK);
  EXPECT_TRUE(ProbeAvi().starts_with("rawvideo,316,236,15/1,195\npcm_u8,8000,")) << ProbeAvi();
  EXPECT_EQ(ReadAviFrames({316, 236}, CheckFrameOfEditedMovie), 195);

  const CTrack track = TrackOfAvi();
  EXPECT_NEAR(track.Length(), 13, 0.1);
  // The spans avoid the joins: the cut at 2, the silent delay from 5 to 7 and the narration from
  // 10 on.
  EXPECT_GT(track.Strength(RECORDED_TONE, 2.2, 4.85), 0.95);
  EXPECT_LT(track.Strength(RECORDED_TONE, 5.1, 6.85), 0.01);
  EXPECT_GT(track.Strength(RECORDED_TONE, 7.1, 9.85), 0.95);
  EXPECT_GT(track.Strength(NARRATED_TONE, 10.1, 12.8), 0.95);
}

TEST_F(Writers, GsmSoundIsCopiedAndItsGapsAreSilent) {
  CTestMovie test({.duration = 400, .hasSound = true});
  ConvertToGsm(test);
  test.movie.InsertDelay(200, 300);
  ASSERT_TRUE(WriteExe(test));
  // The executable keeps the delay in its stamps, so the sound must come out byte for byte. The
  // AVI has to fill it with silence, from 2 to 5 seconds.
  EXPECT_EQ(SoundOfExe(), test.project.narration);

  ASSERT_TRUE(WriteAvi(test));
  EXPECT_EQ(mergeResult, MERGE_OK);
  EXPECT_NE(ProbeAvi().find("gsm_ms,11025"), std::string::npos);
  const CTrack track = TrackOfAvi();
  EXPECT_GT(track.Strength(RECORDED_TONE, 0.2, 1.8), 0.9);
  EXPECT_LT(track.Strength(RECORDED_TONE, 2.1, 4.8), 0.01);
  EXPECT_GT(track.Strength(RECORDED_TONE, 5.1, 6.8), 0.9);
}

TEST_F(Writers, HalfAnHourOfSoundNeitherDriftsNorClicks) {
  // Packets of 941 samples do not fit the blocks of 320, so blocks have to run across packets.
  const CTestMovie test(
      {.duration = 180000, .frameInterval = 6000, .size = {16, 16}, .hasSound = true, .packetSamples = 941});
  ASSERT_TRUE(WriteExe(test));
  ASSERT_TRUE(WriteAvi(test));
  EXPECT_TRUE(ProbeAvi().starts_with("rawvideo,16,16,15/1,27000\n"));
  for (const CTrack& track : {TrackOfExe(), TrackOfAvi()}) {
    EXPECT_NEAR(track.Length(), 1800, 0.1);
    // Over 1798 seconds, a steady drift of one period, 25 samples at 11025 Hz, would already bring
    // the strength down to about 0.
    EXPECT_GT(track.Strength(RECORDED_TONE, 1, 1799), 0.95);
  }
}

TEST_F(Writers, AFailedMergeIsReportedAndLeavesTheSilentVideo) {
  const std::string draftPath = CReplacingFile(aviPath, ".avi").HandOver();
  // Holds the draft of the merge open for the whole test, so the merge cannot write it.
  const CFile draftInUse(draftPath, "wb");
  ASSERT_TRUE(WriteAvi(CTestMovie({.duration = 100, .hasSound = true})));
  EXPECT_EQ(mergeResult, MERGE_NOT_SAVED);
  EXPECT_EQ(ProbeAvi(), "rawvideo,316,236,15/1,15\n");

  EXPECT_EQ(MergeAudioVideo(stubPath, temp.Path("tembrio_temp.wav"), temp.Path("out.avi")), MERGE_NO_VIDEO);
  EXPECT_EQ(MergeAudioVideo(aviPath, stubPath, temp.Path("out.avi")), MERGE_NO_AUDIO);
}

TEST_F(Writers, AFailureLeavesTheEarlierOutput) {
  const CTestMovie test({.duration = 100, .hasSound = true});
  EXPECT_FALSE(WriteAvi(test, IDCANCEL));

  FillDiskUnder(exePath);
  EXPECT_FALSE(WriteExe(test));
  EXPECT_FALSE(WriteExe(CTestMovie({.duration = 10})))
      << "So short that nothing is written before the close.";
  FillDiskUnder(aviPath);
  EXPECT_FALSE(WriteAvi(CTestMovie({.duration = 100})));
  RunTool("find " + HostPath(folder.Path()) + " -type l -delete");

  WriteBytesToFile(stubPath, {});
  EXPECT_FALSE(WriteExe(test));
  DeleteFileA(stubPath.c_str());
  EXPECT_FALSE(WriteExe(test));
  ExpectEarlierOutputsAndNothingElse();
}

// So that the user is not sent to look at a disk that is fine.
TEST_F(Writers, AFailureOfTheMovieItselfIsToldApartFromOneOfTheDisk) {
  const CTestMovie test({.duration = 100, .hasSound = true});
  bool isDamaged = false;
  const auto failsForDamage = [&] {
    const bool isWritten = WriteExe(test, &isDamaged);
    // Taken and cleared, so the AVI must raise the flag by itself.
    const bool isExeDamaged = std::exchange(isDamaged, false);
    const bool isAviWritten = WriteAvi(
        test, IDOK, [](int) {}, &isDamaged);
    return !isWritten && isExeDamaged && !isAviWritten && std::exchange(isDamaged, false);
  };

  FillDiskUnder(exePath);
  EXPECT_FALSE(WriteExe(test, &isDamaged));
  FillDiskUnder(aviPath);
  EXPECT_FALSE(WriteAvi(
      CTestMovie({.duration = 100}), IDOK, [](int) {}, &isDamaged));
  EXPECT_FALSE(isDamaged);
  RunTool("find " + HostPath(folder.Path()) + " -type l -delete");

  constexpr size_t WIDTH_AT = 6;  // In the frame's own head.
  const auto frame = std::ranges::find_if(test.movie.Entries(), &CRecordEntry::IsFrame);
  const auto putWidth = [&](const Bytes& width) {
    CFile stream(test.StreamPath(), "r+b");
    ASSERT_TRUE(stream.Seek(static_cast<uint64_t>(frame->offset) + WIDTH_AT) && stream.Write(width) &&
                stream.Close());
  };
  // Read before the width is overwritten, so it can be put back and the next failure comes from
  // the cut file alone.
  const Bytes head = test.movie.ReadPayload(frame - test.movie.Entries().begin()).value();
  putWidth({0, 0});
  EXPECT_TRUE(failsForDamage()) << "A frame that does not decode";
  putWidth({head[WIDTH_AT], head[WIDTH_AT + 1]});

  const uint64_t size = CFile(test.StreamPath(), "rb").Size();
  // The entries are already loaded, so those in the second half now point past the end of the
  // file.
  RunTool("truncate -s " + std::to_string(size / 2) + " " + HostPath(test.StreamPath()));
  EXPECT_TRUE(failsForDamage()) << "A working file that is cut short";
  ExpectEarlierOutputsAndNothingElse();
}

TEST_F(Writers, AnAviWhoseIndexWasCutShortIsNotComplete) {
  ASSERT_TRUE(WriteAvi(CTestMovie({.duration = 100})));
  EXPECT_TRUE(IsCompleteAvi(aviPath, 15));
  EXPECT_FALSE(IsCompleteAvi(aviPath, 16));
  // An entry of an AVI index takes 16 bytes, so the last two frames lose theirs.
  RunTool("truncate -s -32 " + HostPath(aviPath));
  EXPECT_FALSE(IsCompleteAvi(aviPath, 15));
}

TEST_F(Writers, AnAviFailsBeforeItsSoundWouldTakeItPastTwoGibibytes) {
  // The sound of 23 hours is 632 MiB, and a frame is 4.
  CTestMovie test({.duration = 100, .size = {1024, 1024}, .hasSound = true});
  test.ChangeEachEntry([](CRecordEntry& entry) {
    // Spreads a few records over 23 hours, so the planned sound is huge: 8000 bytes a second for
    // 82800 seconds is 632 MiB.
    if (entry.Time() > 50) entry.SetTime(entry.Time() + 23 * 360000);
  });
  uint64_t reached = 0;
  // Keeps the size of the silent video at the last progress call, close to where the writer gives
  // up.
  EXPECT_FALSE(WriteAvi(test, IDOK,
                        [&](int) { reached = std::filesystem::file_size(temp.Path("tembrio_temp.avi")); }));
  EXPECT_NEAR(static_cast<double>(reached >> 20), 2048 - 632 - 32, 8);
  ExpectEarlierOutputsAndNothingElse();
}
