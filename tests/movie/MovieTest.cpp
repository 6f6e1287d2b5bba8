/*
 * Builds recordings as bytes in memory, writes them to a temporary file and checks what CQovPlayer
 * makes of them: entries, block maps, thumbnails, picture size, cursor and sound. The fixture
 * appends records to one stream, and a load takes whatever the stream holds at that moment, so a
 * test may cut, replace or extend it between loads. The two Seeking tests use a ready-made
 * CTestMovie instead and read the number of a frame back from its picture.
 */
#include "recorder/edit/ProjectFile.h"
#include "scv2/SCV2Encoder.h"
#include "tests/movie/Movies.h"
#include "tests/support/ScarceMemory.h"

namespace {

// A stream that is put together record by record, and the movie that it gives.
class Movie : public testing::Test {
 protected:
  Movie() { Resize(320, 96); }

  void Resize(int width, int height) {
    screen.Create(width, height);
    std::ranges::fill(screen.Pixels(), CPixel(0, 0, 0, 255));
  }
  void Add(const Bytes& record) { CByteWriter(stream).Put(record); }
  // One encoder serves the whole test, so a delta frame follows on from the frames added before
  // it. A failed ASSERT leaves only this helper, not the test that called it.
  void AddFrame(RecordKind kind, uint32_t time) {
    Bytes frame;
    encoder.SetParams({.colorMode = SCV2_MODE_RGB565, .keyFrame = kind == RECORD_KEY_FRAME});
    ASSERT_TRUE(encoder.Encode(screen, frame));
    Add(MakeRecord(kind, time, frame));
  }
  // Writes the file anew on each call, so a later load sees the stream as it is then.
  bool Load() {
    WriteBytesToFile(folder.Path("stream"), stream);
    return movie.SetFile(folder.Path("stream")) && movie.Load();
  }
  CSize PictureSize() const {
    CQxImage picture;
    return movie.GetImage(picture) ? picture.Size() : CSize{};
  }

  // Members go in reverse order: the movie is destroyed before the project and the sound list it
  // was given, and before the folder that holds its stream.
  CTempFolder folder;
  CQxImage screen;
  CSCV2Encoder encoder;
  Bytes stream;
  std::vector<Bytes> heard;
  CProjectState project;
  // The span does not own its bytes, so each piece of sound is copied before it is kept.
  CQovPlayer movie{project, {{}, [this](ByteSpan sound) { heard.emplace_back(sound.begin(), sound.end()); }}};
};

const CPixel WHITE_PIXEL(255, 255, 255, 255);

TEST_F(Movie, KeepsEveryWholeRecordOfAStreamCutAnywhere) {
  std::vector<size_t> ends;
  for (const Bytes& record : {MakeHeaderRecord({}), MakeRecord(RECORD_AUDIO, 3, Bytes(6, 1)),
                              MakeCursorRecord(5, 1), MakeRecord(RECORD_EMPTY, 7)}) {
    Add(record);
    ends.push_back(stream.size());
  }
  AddFrame(RECORD_KEY_FRAME, 9);
  ends.push_back(stream.size());

  // Drops one byte per pass. The number of ends at or below the current size is the number of
  // whole records: with ends at 40 and 60, a stream of 59 bytes has one entry and one of 60 has
  // two. Less than one whole record still loads, with no entries; an empty stream does not.
  for (; !stream.empty(); stream.pop_back()) {
    ASSERT_TRUE(Load());
    ASSERT_EQ(std::ssize(movie.Entries()), std::ranges::upper_bound(ends, stream.size()) - ends.begin());
  }
  EXPECT_FALSE(Load());
}

TEST_F(Movie, GivesEachFrameItsOwnBlockMapStateAndThumbnail) {
  AddFrame(RECORD_KEY_FRAME, 0);
  AddFrame(RECORD_DELTA_FRAME, 1);
  screen.Pixels().back() = WHITE_PIXEL;  // A change in the last block does not count.
  AddFrame(RECORD_DELTA_FRAME, 2);
  std::ranges::fill(screen.Pixels(), WHITE_PIXEL);
  AddFrame(RECORD_DELTA_FRAME, 3);
  // These 50 bytes are no decodable frame. The entry must stay in the list without a block map,
  // and the key frame after it must still be analyzed.
  Add(MakeRecord(RECORD_DELTA_FRAME, 4, Bytes(50, 0xEE)));
  Resize(96, 320);
  AddFrame(RECORD_KEY_FRAME, 5);
  ASSERT_TRUE(Load());

  const EntryList& entries = movie.Entries();
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(movie.KeyFrames(), (std::vector<size_t>{0, 5}));
  EXPECT_EQ(entries[0].state, ENTRY_KEEP);
  EXPECT_EQ(entries[1].state, ENTRY_NO_CHANGE);
  EXPECT_EQ(entries[2].state, ENTRY_NO_CHANGE);
  EXPECT_EQ(entries[3].state, ENTRY_KEEP);
  // One byte for each block of 16 x 16 pixels: 320 / 16 = 20 across and 96 / 16 = 6 down.
  EXPECT_EQ(entries[1].blockMap, Bytes(20 * 6, BLOCK_UNCHANGED));
  EXPECT_TRUE(entries[4].blockMap.empty()) << "the damaged frame";
  // The longer side becomes 75 and the other follows, rounded down: 96 * 75 / 320 = 22.5 gives 22.
  // The upright frame gives the same numbers swapped.
  EXPECT_EQ(entries[1].thumbnail->Size(), (CSize{75, 22}));
  EXPECT_EQ(entries[5].thumbnail->Size(), (CSize{22, 75}));
  EXPECT_LT(entries[1].thumbnail->Row(0)->green, 10);
  EXPECT_GT(entries[3].thumbnail->Row(0)->green, 245);
}

TEST_F(Movie, KeepsTheRecordingWhenThereIsNoMemoryForThumbnails) {
  AddFrame(RECORD_KEY_FRAME, 0);
  AddFrame(RECORD_DELTA_FRAME, 10);
  // 75 x 22 pixels of four bytes are 6600 bytes, and one more row makes 6900. A decoded frame, at
  // 320 x 96 x 4 = 122880 bytes, lies far outside these bounds.
  const CScarceMemory scarce(75 * 22 * 4, 75 * 23 * 4);
  ASSERT_TRUE(Load());
  ASSERT_EQ(movie.Entries().size(), 2u);
  for (const CRecordEntry& frame : movie.Entries()) {
    EXPECT_FALSE(frame.thumbnail);
    EXPECT_FALSE(frame.blockMap.empty());
  }
  EXPECT_TRUE(movie.SeekTo(10));
}

TEST_F(Movie, CropsThePictureToTheHeaderButNeverBeyondTheFrame) {
  // Gives the header a payload of exactly this size, cut off or filled up with 0xFF. A longer
  // payload keeps its crop, while one of 100 bytes crops nothing.
  const auto padded = [](const CStreamHeader& header, size_t size) {
    const Bytes record = MakeHeaderRecord(header);
    Bytes payload(record.begin() + CStreamRecordHeader::LONG_SIZE, record.end());
    payload.resize(size, 0xFF);
    return MakeRecord(RECORD_HEADER, 0, payload);
  };
  const std::pair<Bytes, CSize> cases[] = {
      {MakeHeaderRecord({.width = 310, .height = 90}), {310, 90}},
      {MakeHeaderRecord({}), {320, 96}},
      {MakeHeaderRecord({.width = UINT32_MAX, .height = 90}), {320, 90}},
      {padded({.width = 310, .height = 90}, 5000), {310, 90}},
      {padded({.width = 310, .height = 90}, 100), {320, 96}},
  };
  EXPECT_EQ(PictureSize(), CSize{});
  for (const auto& [header, size] : cases) {
    stream = header;
    AddFrame(RECORD_KEY_FRAME, 0);
    ASSERT_TRUE(Load() && movie.SeekTo(0));
    EXPECT_EQ(PictureSize(), size);
  }
}

TEST_F(Movie, StaysCroppedAfterAnUndoAndInItsProject) {
  project.captureRect = CRect::At(5, 5, 310, 90);
  Add(MakeHeaderRecord({.width = 310, .height = 90}));
  AddFrame(RECORD_KEY_FRAME, 0);
  ASSERT_TRUE(Load() && movie.SeekTo(0));
  // An undo puts entries back without a new load, so the crop may not depend on the header being
  // read again.
  movie.RestoreEntries(movie.Entries());
  EXPECT_EQ(PictureSize(), (CSize{310, 90}));

  ASSERT_TRUE(WriteProject(folder.Path("project"), project, movie));
  movie.Clear();
  ASSERT_EQ(ReadProject(folder.Path("project"), folder.Path("working"), project, movie).status,
            PROJECT_LOADED);
  ASSERT_TRUE(movie.SeekTo(0));
  EXPECT_EQ(PictureSize(), (CSize{310, 90}));
}

TEST_F(Movie, SeeksAndStepsWithoutAKeyFrameOrAnyEntry) {
  EXPECT_FALSE(movie.SeekTo(0));
  EXPECT_TRUE(movie.StepToKind(RECORD_DELTA_FRAME));
  // The key frame is coded and then thrown away: the encoder needs it to make delta frames, and
  // the stream is left with nothing but those.
  AddFrame(RECORD_KEY_FRAME, 0);
  stream.clear();
  AddFrame(RECORD_DELTA_FRAME, 10);
  AddFrame(RECORD_DELTA_FRAME, 20);
  ASSERT_TRUE(Load());
  movie.SeekTo(100);
  EXPECT_EQ(movie.GetCurTime(), 20u);
}

TEST_F(Movie, PlaysSoundFromTheStreamOrTheNarrationAndSilenceForWhatIsGone) {
  Add(MakeRecord(RECORD_AUDIO, 0, Bytes{1, 2, 3, 4}));
  Add(MakeRecord(RECORD_AUDIO, 0, Bytes(100000, 7)));
  ASSERT_TRUE(Load());
  project.narration = {10, 11, 12, 13, 14, 15};
  movie.ChangeEntries([](EntryList& entries) {
    entries.push_back(entries.front());
    entries.back().state = ENTRY_REMOVED;
    // The narration has 6 bytes. Offset 2 with length 4 just fits and gives 12 to 15; offset 4
    // would end at 8, and -2 starts before it, so both give 4 bytes of silence. The last length is
    // cut to one block.
    for (const auto& [offset, length] : {std::pair{2, 4u}, {4, 4u}, {-2, 4u}, {0, UINT32_MAX}}) {
      entries.push_back(Entry(RECORD_AUDIO, 0, length));
      entries.back().state = ENTRY_NARRATION;
      entries.back().offset = offset;
    }
  });

  // Nothing is heard from this call, nor from the removed entry at index 2, so seven entries leave
  // six pieces of sound.
  EXPECT_TRUE(movie.ShowRecord(0, true));
  for (size_t i = 0; i < movie.Entries().size(); ++i) EXPECT_TRUE(movie.ShowRecord(i, false));
  EXPECT_EQ(heard, (std::vector<Bytes>{{1, 2, 3, 4},
                                       Bytes(AUDIO_BLOCK_SIZE, 7),
                                       {12, 13, 14, 15},
                                       Bytes(4),
                                       Bytes(4),
                                       Bytes(AUDIO_BLOCK_SIZE)}));

  // Sound that the stream cannot supply is an error, whereas missing narration was only silence.
  movie.ChangeEntries([](EntryList& entries) { entries.front().length = UINT32_MAX; });
  EXPECT_FALSE(movie.ShowRecord(0, false));
}

TEST(Seeking, ShowsThePictureAndCursorOfTheTimeFromAnyDirection) {
  CTestMovie test({.duration = 1400, .size = COUNTER_ONLY, .hasCursor = true});
  const struct {
    uint32_t time;
    int frame;
    bool hasCursor, isClicking;
  } cases[] = {
      {1300, 52, true, false},  // The cursor's last record lies two key frames back.
      {0, 0, false, false},    {80, 3, true, true},
      {619, 24, true, false},  {620, 25, true, false},  // Nothing lies between this time and the key frame.
      {49, 1, false, false},   {99999, 55, true, false},
  };
  // The movie is not reset between cases, so each seek starts where the last one ended. Going back
  // from 620 to 49 must also take away the cursor that was shown by then.
  for (const auto& [time, frame, hasCursor, isClicking] : cases) {
    SCOPED_TRACE(time);
    EXPECT_EQ(FrameAt(test.movie, time), frame);
    const CCursorState cursor{.position = CURSOR_POSITION, .left = isClicking};
    EXPECT_EQ(test.movie.Cursor(), hasCursor ? std::optional(cursor) : std::nullopt);
  }
  EXPECT_EQ(test.movie.Current() + 1, std::ssize(test.movie.Entries()));
}

TEST(Seeking, StepsPastKeyFramesToTheNextDeltaFrame) {
  CTestMovie test({.duration = 700, .size = COUNTER_ONLY});
  test.movie.SeekTo(580);
  // Frames are 25 apart, so 580 shows frame 23. The steps reach 24, pass over key frame 25 to 26,
  // then 27. The fourth finds no further delta frame: it still succeeds, keeps the picture and
  // moves the time to the end.
  for (const int frame : {24, 26, 27, 27}) {
    EXPECT_TRUE(test.movie.StepToKind(RECORD_DELTA_FRAME));
    EXPECT_EQ(FrameShownBy(test.movie), frame);
  }
  EXPECT_EQ(test.movie.GetCurTime(), 700u);
}

}  // namespace
