/*
 * Writes test movies as the record stream of a self-playing executable, reads the file back and
 * compares two things. The order of the records is compared as a line of letters and times. The
 * pictures are decoded in turn, and the frame number and marked areas painted into them tell which
 * frame and which edits they show. Export() does the writing and reading for all tests that need a
 * stream, and gives nothing when the writer fails.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Format.h"
#include "recorder/export/ExeStreamWriter.h"
#include "tests/export/TestMovie.h"

namespace {

constexpr CPixel WHITE{255, 255, 255, 255};

struct CWritten : CStreamRecordHeader {
  Bytes payload;
};

// Nothing when the writer fails. Sound is passed through.
std::optional<std::vector<CWritten>> Export(const CTestMovie& test, const CExeOptions& options = {}) {
  // Declared before the files in it, so that they are closed by the time the folder goes.
  const CTempFolder folder;
  CReplacingFile out(folder.Path("stream"));
  const auto copy = [](ByteSpan packet) { return std::optional(Bytes(packet.begin(), packet.end())); };
  // The file is read back only after the commit.
  if (!CExeStreamWriter(out, test.Source(), options, copy).WriteExeStream([](int) {}) || !out.Commit())
    return std::nullopt;

  CFile file(folder.Path("stream"), "rb");
  CRecordReader reader(file);
  std::vector<CWritten> records;
  while (const auto record = reader.Next()) records.push_back({*record, reader.Payload(*record).value()});
  // The loop also ends at a record that cannot be read; only at the end of the file has everything
  // been seen.
  EXPECT_EQ(reader.Position(), reader.End());
  return records;
}

std::string Describe(const CRect& r) { return Format("(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom); }

// The records of the given kinds as letter and time: "H0 K0 E10 Z20~(0,0,8,8)", with ~ for a smooth zoom.
std::string Describe(const std::vector<CWritten>& records, std::string_view kinds = "EKDACHZF") {
  std::string text;
  for (const CWritten& record : records) {
    // The record kind is the index into the letters, so their order is fixed; `kinds` only
    // filters.
    const char letter = "EKDACHZF"[record.Kind()];
    if (kinds.find(letter) == kinds.npos) continue;
    text += Format("%s%c%u", text.empty() ? "" : " ", letter, record.Time());
    if (record.Kind() == RECORD_FADE_AREA) text += Describe(ReadFadeArea(record.payload).value());
    if (record.Kind() != RECORD_ZOOM) continue;
    const CZoomRecord zoom = ReadZoom(record.payload).value();
    text += (zoom.smooth ? "~" : "") + Describe(zoom.area);
  }
  return text;
}

void ForEachPicture(const std::vector<CWritten>& records,
                    const std::function<void(uint32_t time, const CQxImage&)>& check) {
  // Decoder and picture live through the whole loop, because a delta frame holds just what changed
  // since the frame before.
  CSCV2Decoder decoder;
  CQxImage picture;
  for (const CWritten& record : records) {
    if (!record.IsFrame()) continue;
    SCOPED_TRACE(record.Time());
    ASSERT_TRUE(decoder.Decode(record.payload, picture));
    check(record.Time(), picture);
  }
}

}  // namespace

TEST(ExeStream, QualityFallsWithTheDataRate) {
  // The quality falls in a straight line from 80 at 8000 bytes a second to 50 at 32000, one step
  // for each 800. At 20000 that is 80 - 12000 / 800 = 65, and one byte over 8000 already costs a
  // step.
  const std::pair<uint64_t, int> cases[] = {{0, 80},     {8000, 80},  {8001, 79},
                                            {20000, 65}, {32000, 50}, {99999, 50}};
  for (const auto& [bytesPerSecond, quality] : cases)
    EXPECT_EQ(QualityForDataRate(80, 50, bytesPerSecond * 10, 1000), quality) << bytesPerSecond;
  // Without a duration there is no rate to divide out, and the better quality is used.
  EXPECT_EQ(QualityForDataRate(80, 50, 99999, 0), 80);
}

TEST(ExeStream, AnEmptyMovieIsItsHeader) {
  CTestMovie test({.duration = 30, .hasSound = true});
  test.movie.Clear();
  const auto records =
      Export(test, {.title = std::string(40, 't'), .description = "About", .maximizedPlayer = true}).value();
  ASSERT_EQ(Describe(records), "H0");
  const CStreamHeader header = ReadStreamHeader(records[0].payload).value();
  // The title is cut to 31 characters, while the other fields of the header are kept although no
  // entry follows.
  EXPECT_EQ(header.title, std::string(31, 't'));
  EXPECT_EQ(header.description, "About");
  EXPECT_TRUE(header.maximized);
  EXPECT_EQ(header.audioCode, 11);
  EXPECT_EQ(header.width, 316u);
  EXPECT_EQ(header.height, 236u);
}

TEST(ExeStream, ZoomThenFadeAreaThenPictureComeBeforeTheEntry) {
  CTestMovie test({.duration = 70, .hasCursor = true});
  test.AddImage({5, 35}, {10, 10, 20, 20}, WHITE).fadeIn = true;
  test.AddCallout({8, 55}, {30, 5, 40, 15}, WHITE).fadeIn = true;
  // The next zoom has the same area, so no zoom record is expected at 20, where one takes over
  // from the other.
  test.AddZoom({10, 20}, {0, 0, 64, 48}).fadeIn = true;
  test.AddZoom({20, 30}, {0, 0, 64, 48});
  test.AddZoom({30, 60}, {8, 8, 72, 56}).fadeOut = true;
  // The entry that would carry the zoom at 30 is removed, yet the zoom must still be written.
  test.SetState(RECORD_EMPTY, 30, ENTRY_REMOVED);
  test.SetState(RECORD_DELTA_FRAME, 25, ENTRY_DROPPED);

  // Image and callout both appear before the entry at 10, so one fade area encloses the two:
  // (10,10,20,20) and (30,5,40,15) give (10,5,40,20). It is stamped 9, one before the picture. The
  // frame dropped at 25 leaves no record. The empty area at 60 leads back to the whole picture.
  // D40 and D60 are there because the image ended at 35 and the callout at 55.
  EXPECT_EQ(Describe(Export(test).value()),
            "H0 K0 Z10~(0,0,64,48) F9(10,5,40,20) D10 E10 E20 Z30(8,8,72,56) D40 E40 D50 C50 "
            "Z60~(0,0,0,0) D60 E60 C70");
}

TEST(ExeStream, EveryHundredthWrittenFrameIsFollowedByAKeyFrame) {
  CTestMovie test({.duration = 2100, .frameInterval = 10});
  test.SetState(RECORD_DELTA_FRAME, 40, ENTRY_DROPPED);
  auto records = Export(test).value();
  // Without the dropped one, 100 frames are written from 0 to 1000, so 1010 is the next key frame.
  // The 100 from 1010 to 2000 lead to 2010. Counting the dropped frame would bring it to 1000.
  EXPECT_EQ(Describe(records, "K"), "K0 K1010 K2010");

  // Decoding now starts at the second key frame, which must need nothing of what came before.
  std::erase_if(records, [](const CWritten& record) { return record.Time() < 1010; });
  ForEachPicture(records,
                 [](int time, const CQxImage& picture) { EXPECT_EQ(FrameNumberOf(picture), time / 10); });
}

// Frame 2 sets a cell of the counter that frame 3 leaves set, and frame 6 one that frame 7 leaves.
TEST(ExeStream, WhatDroppedFramesChangedIsInTheNextWrittenOne) {
  CTestMovie test({.duration = 300});
  // One frame dropped alone and two in a row: the record at 75 has to bring the changes of 50 too,
  // and that at 175 those of 125 and 150.
  for (const uint32_t time : {50, 125, 150}) test.SetState(RECORD_DELTA_FRAME, time, ENTRY_DROPPED);
  const auto records = Export(test).value();
  EXPECT_EQ(Describe(records, "KD"), "K0 D25 D75 D100 D175 D200 D225 D250 D275");
  ForEachPicture(records, [](uint32_t time, const CQxImage& picture) {
    EXPECT_EQ(FrameNumberOf(picture), static_cast<int>(time / 25));
  });
}

TEST(ExeStream, AnEditedMovieComesOutRightAtEveryQuality) {
  using Movie = CEditedMovie;
  const Movie test;
  const std::pair<ExportQuality, int> modes[] = {
      {QUALITY_BEST, 6}, {QUALITY_GOOD, 6}, {QUALITY_NORMAL, 5}, {QUALITY_BASIC, 4}, {QUALITY_GRAYSCALE, 3}};
  for (const auto& [quality, mode] : modes) {
    SCOPED_TRACE(quality);
    const auto records = Export(test, {.quality = quality}).value();
    // The fade areas are stamped one before the image comes at 300 and goes at 400. The second
    // zoom record, with an empty area, ends the zoom.
    EXPECT_EQ(Describe(records, "HKZF"),
              "H0 K0 F299(112,48,176,112) F399(112,48,176,112) Z800~(192,144,256,192) Z950~(0,0,0,0)");
    // The first record is the header, so this is the key frame.
    EXPECT_EQ(CByteReader(records[1].payload).Struct<CSCV2FrameHeader>().colorMode, mode);
    EXPECT_EQ(records.back().Time(), Movie::DURATION);

    std::vector<int> numbers;
    ForEachPicture(records, [&](uint32_t time, const CQxImage& picture) {
      EXPECT_EQ(ShowsSecret(picture), !Movie::MOSAIC.Covers(time));
      // The limits are wide because the lower qualities keep fewer shades.
      EXPECT_EQ(LevelOf(picture, Movie::IMAGE_AREA) > 200, Movie::IMAGE.Covers(time));
      EXPECT_EQ(LevelOf(picture, Movie::CALLOUT_AREA) < 40, Movie::CALLOUT.Covers(time));
      EXPECT_EQ(LevelOf(picture, LAMP_AREA) < 128, Movie::TINT.Covers(time));
      numbers.push_back(FrameNumberOf(picture));
    });
    // Once as a frame, once more when the callout appears over it and again when it goes.
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 23), 3)
        << "The callout comes and goes in the delay.";
    // Frame 4 is dropped, and 8 to 11 lie in the cut.
    for (const int gone : {4, 8, 9, 10, 11})
      EXPECT_EQ(std::count(numbers.begin(), numbers.end(), gone), 0) << gone;
    EXPECT_EQ(numbers.back(), 47);
  }
}

// Passing over what the decoded frames left as it was must change no byte. Black and white paints the frame
// that it codes, and a mosaic that comes later averages what it finds there.
TEST(ExeStream, SkippingUnchangedBlocksChangesNoByteInAnyColourMode) {
  CTestMovie test({.duration = 300});
  // Starts between the frames at 100 and 125, over a picture that was already coded without it.
  test.AddBlur({110, 300}, SHADES_AREA);
  // Covers exactly one block, which changes and changes back while the frames below it may not.
  test.AddImage({160, 220}, CRect::At(0, 16, 16, 16), WHITE);
  for (int mode = SCV2_MODE_MONO; mode <= SCV2_MODE_RGB565; ++mode) {
    SCOPED_TRACE(mode);
    const auto skipping = Export(test, {.colorMode = mode}).value();
    const auto looking = Export(test, {.colorMode = mode, .skipsUnchanged = false}).value();
    // Stops here when the records differ in kind or time, because the loop below pairs them by
    // index.
    ASSERT_EQ(Describe(skipping), Describe(looking));
    std::string differing;
    for (size_t i = 0; i < skipping.size(); ++i)
      if (skipping[i].payload != looking[i].payload) differing += Format(" %u", skipping[i].Time());
    EXPECT_EQ(differing, "") << "The records that differ, by their times.";
    // Makes sure that the mode asked for was really used, so the loop does not compare one mode
    // again and again.
    EXPECT_EQ(CByteReader(skipping[1].payload).Struct<CSCV2FrameHeader>().colorMode, mode);
  }
}

TEST(ExeStream, AFrameStampedOutOfOrderDoesNotLiftAMosaic) {
  CTestMovie test({.duration = 50});
  test.AddBlur({20, 50}, SECRET_AREA);
  test.ChangeEntry(RECORD_DELTA_FRAME, 25, [](CRecordEntry& entry) { entry.SetTime(18); });
  const auto records = Export(test).value();
  // The mosaic's start writes the first D20. The frame now stamped 18 comes after it, is written
  // at 20 as well and keeps the mosaic, although 18 alone lies before its start. At 50 the mosaic
  // is over.
  EXPECT_EQ(Describe(records, "KD"), "K0 D20 D20 D50");
  ForEachPicture(records,
                 [](int time, const CQxImage& picture) { EXPECT_EQ(ShowsSecret(picture), time != 20); });
}

TEST(ExeStream, AMosaicThatEndsInACutNeverUncoversItsPicture) {
  CTestMovie test({.duration = 300});
  test.AddBlur({0, 150}, SECRET_AREA);
  test.movie.CutClip(90, 190);
  const auto records = Export(test).value();
  // The cut joins 90 to 190. The mosaic ends inside it, so at 90 it is lifted, and the picture due
  // there is number 7, from 175. Writing number 3 again without its mosaic would show the secret.
  EXPECT_EQ(Describe(records, "KD"), "K0 D25 D50 D75 D90 D100 D125 D150 D175");
  ForEachPicture(records, [](int, const CQxImage& picture) {
    EXPECT_EQ(ShowsSecret(picture), FrameNumberOf(picture) >= 7);
  });
}

TEST(ExeStream, APayloadThatCannotBeReadOrDecodedIsAFailure) {
  // A shift of 1000000 points past the data, so reading fails. A shift of 1 can be read but not
  // decoded; it is tried on a picture only, since Export() passes sound through unread.
  const struct {
    RecordKind kind;
    uint32_t time;
    int shift;
  } cases[] = {{RECORD_AUDIO, 8, 1000000}, {RECORD_DELTA_FRAME, 25, 1000000}, {RECORD_DELTA_FRAME, 25, 1}};
  for (const auto& damage : cases) {
    CTestMovie test({.duration = 50, .hasSound = true});
    test.ChangeEntry(damage.kind, damage.time, [&](CRecordEntry& entry) { entry.offset += damage.shift; });
    EXPECT_FALSE(Export(test)) << damage.time << " by " << damage.shift;
  }
}
