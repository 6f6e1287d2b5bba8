/*
 * Builds movie files record by record and checks what the movie reader and the projector make of
 * them, without a player window. The fixture's constructor writes the header, tests add their
 * records in order of time, and Open completes the file and reads it back. Only after that can
 * LevelAt or the projector be asked about a time. The encoder goes on from one frame to the next,
 * so frames have to be added in the order in which they play.
 */
#include <gtest/gtest.h>

#include "base/ByteWriter.h"
#include "player/Projector.h"
#include "scv2/SCV2Encoder.h"
#include "tests/support/TestSupport.h"

namespace {

// These bytes take the place of the program in front of the records; their content plays no part.
constexpr uint32_t STUB_SIZE = 100;
constexpr CRect FADE_AREA{0, 0, 16, 16};
constexpr CRect WHOLE{0, 0, 60, 30};

// A self-playing file of plain grey frames, coded at 64x32.
class SelfPlay : public testing::Test {
 protected:
  // The header has to come before any other record, so it is added before a test's body runs. The
  // movie is 60x30, smaller than the coded frames.
  SelfPlay() { Add(MakeHeaderRecord({.audioCode = AUDIO_CODE_GSM_8000, .width = 60, .height = 30})); }

  void Add(const Bytes& record) { CByteWriter(m_bytes).Put(record); }
  void AddFrame(RecordKind kind, uint32_t time, uint8_t level) {
    CQxImage image;
    image.Create(64, 32);
    // The levels used in the tests are multiples of 8, which lose nothing when RGB565 cuts a
    // colour to 5 or 6 bits.
    std::fill(image.Pixels().begin(), image.Pixels().end(), CPixel(level, level, level, 255));
    CSCV2Params params;
    params.colorMode = SCV2_MODE_RGB565;
    // The encoder and the record must agree on whether this is a key frame.
    params.keyFrame = kind == RECORD_KEY_FRAME;
    m_encoder.SetParams(params);
    Bytes frame;
    ASSERT_TRUE(m_encoder.Encode(image, frame));
    Add(MakeRecord(kind, time, frame));
  }

  bool Open(size_t missingBytes = 0) {
    // The size of the stub goes last in the file. Open(10) therefore cuts off these 4 bytes and
    // also the last 6 of the final record.
    CByteWriter(m_bytes).U32(STUB_SIZE);
    WriteBytesToFile(m_folder.Path("movie.exe"), ByteSpan(m_bytes).first(m_bytes.size() - missingBytes));
    return m_movie.Open(CFile(m_folder.Path("movie.exe"), "rb"));
  }

  int LevelAt(uint32_t time, CPoint point = {40, 20}) {
    m_projector.ShowTime(time);
    // The frames are grey, so one channel tells the level.
    return m_projector.Picture().Row(point.y)[point.x].green;
  }

  CTempFolder m_folder;
  Bytes m_bytes = Bytes(STUB_SIZE, 'M');
  CSCV2Encoder m_encoder{ESCV2Effort::FAST};
  CSelfPlayMovie m_movie;
  CProjector m_projector{m_movie};
};

TEST_F(SelfPlay, FramesAndFadesFollowFromTheTimeInAnyOrder) {
  AddFrame(RECORD_KEY_FRAME, 20, 8);
  AddFrame(RECORD_DELTA_FRAME, 100, 40);
  // Inside the area, the change at 200 is spread over 30 hundredths, from 40 to 160: at 205 it has
  // reached 40 + 120 * 5 / 30 = 60, and at 215 it is 100. The frame at 210 must not disturb it.
  Add(MakeFadeAreaRecord(199, FADE_AREA));
  AddFrame(RECORD_KEY_FRAME, 200, 160);
  AddFrame(RECORD_DELTA_FRAME, 210, 160);
  AddFrame(RECORD_DELTA_FRAME, 300, 200);
  ASSERT_TRUE(Open());

  // The times jump back and forth on purpose, because a picture may not depend on what was shown
  // before. Time 0 already shows the first frame, although that is stamped 20.
  const struct {
    uint32_t time;
    int outside, inside;
  } cases[] = {{0, 8, 8},       {99, 8, 8},      {100, 40, 40},   {200, 160, 40},
               {215, 160, 100}, {230, 160, 160}, {900, 200, 200}, {220, 160, 120},
               {205, 160, 60},  {150, 40, 40},   {300, 200, 200}, {0, 8, 8}};
  for (const auto& [time, outside, inside] : cases) {
    EXPECT_EQ(LevelAt(time), outside) << time;
    EXPECT_EQ(LevelAt(time, {15, 15}), inside) << time;
  }
  // The last time shown was 0, and its picture is the same, so there is nothing to change.
  EXPECT_FALSE(m_projector.ShowTime(1));
  EXPECT_FALSE(m_movie.IsDamaged() || m_projector.HasMetDamage());
}

TEST_F(SelfPlay, ASmoothZoomTravelsAndAPlainOneJumps) {
  AddFrame(RECORD_KEY_FRAME, 0, 8);
  Add(MakeZoomRecord(100, {true, {20, 10, 40, 20}}));
  Add(MakeCursorRecord(150, CCursorState{.position = {3, 4}, .left = true}.Word()));
  Add(MakeZoomRecord(200, {false, {}}));
  // The width of this rectangle doesn't fit in 32 bits. Such a zoom has to give the whole picture.
  Add(MakeZoomRecord(300, {false, {INT32_MIN, 0, INT32_MAX, 10}}));
  ASSERT_TRUE(Open());

  const std::pair<uint32_t, CRect> cases[] = {
      {99, WHOLE}, {115, {10, 5, 50, 25}}, {130, {20, 10, 40, 20}}, {200, WHOLE}, {300, WHOLE}};
  for (const auto& [time, view] : cases) {
    m_projector.ShowTime(time);
    EXPECT_EQ(m_projector.View(), view) << time;
    EXPECT_EQ(m_projector.Cursor().has_value(), time >= 150);
  }
}

TEST_F(SelfPlay, SoundKeepsItsPlaceAcrossADelay) {
  AddFrame(RECORD_KEY_FRAME, 0, 8);
  // Each block holds 960 samples, 12 hundredths at 8000 a second, and is stamped with its end. The
  // second is stamped 26 instead of 24 but must still follow at 960 without a gap. Only the long
  // pause before 548 moves a block, to 548 * 80 - 960.
  for (const uint32_t time : {12, 26, 36, 548}) Add(MakeRecord(RECORD_AUDIO, time, Bytes(195)));
  ASSERT_TRUE(Open());

  std::vector<uint64_t> starts;
  for (const CSelfPlayMovie::CSound& sound : m_movie.Sounds()) starts.push_back(sound.start);
  EXPECT_EQ(starts, (std::vector<uint64_t>{0, 960, 1920, 548 * 80 - 960}));
}

TEST_F(SelfPlay, AFileCutShortPlaysUpToTheCut) {
  AddFrame(RECORD_KEY_FRAME, 0, 8);
  AddFrame(RECORD_DELTA_FRAME, 100, 40);
  AddFrame(RECORD_DELTA_FRAME, 200, 80);
  ASSERT_TRUE(Open(10));
  EXPECT_TRUE(m_movie.IsDamaged());
  // The frame at 200 has lost its end and is dropped, so the movie ends with the one before it.
  EXPECT_EQ(m_movie.Duration(), 100u);
  EXPECT_EQ(LevelAt(100), 40);
}

TEST_F(SelfPlay, ADamagedFrameHoldsThePictureUntilTheNextKeyFrame) {
  AddFrame(RECORD_KEY_FRAME, 0, 8);
  // Fifty zero bytes that are no valid frame.
  Add(MakeRecord(RECORD_DELTA_FRAME, 100, Bytes(50)));
  AddFrame(RECORD_DELTA_FRAME, 200, 80);
  AddFrame(RECORD_KEY_FRAME, 300, 120);
  ASSERT_TRUE(Open());
  // The frame at 200 is intact, but it builds on the damaged one, so the first picture has to
  // stay.
  EXPECT_EQ(LevelAt(250), 8);
  // Asked after LevelAt, because this damage is met only when the frame is decoded.
  EXPECT_TRUE(m_projector.HasMetDamage());
  EXPECT_EQ(LevelAt(300), 120);
}

}  // namespace
