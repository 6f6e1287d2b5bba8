#include <gtest/gtest.h>

#include "base/ByteWriter.h"
#include "recorder/capture/CursorSampler.h"
#include "recorder/capture/RecordStream.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(RecordStream, EachKindHasItsStoredForm) {
  EXPECT_EQ(MakeRecord(RECORD_EMPTY, 1), (Bytes{'S', 0x00, 0x02, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(MakeRecord(RECORD_AUDIO, MAX_RECORD_TIME + 3, Bytes{7, 8}),
            (Bytes{'S', 0xC0, 0x04, 0, 0, 2, 0, 0, 0, 7, 8}));
  EXPECT_EQ(MakeCursorRecord(MAX_RECORD_TIME,
                             CCursorState{.position = {-1, 0x1234}, .right = true, .control = true}.Word()),
            (Bytes{'S', 0x04, 0xFF, 0xFF, 0xFF, 0xF5, 0xFF, 0x34, 0x22}));
  const Bytes area{1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(MakeZoomRecord(0, {true, {1, -2, 3, 256}}), Joined({{'S', 0x91, 0x01, 0, 0, 1}, area}));
  EXPECT_EQ(MakeFadeAreaRecord(0, {1, -2, 3, 256}), Joined({{'S', 0xD0, 0x01, 0, 0}, area}));
}

TEST(RecordStream, HeaderFieldsLieAtTheirOffsets) {
  Bytes payload(257);
  std::fill_n(payload.begin(), 31, 't');
  payload[32] = 'd';
  payload[232] = 1;
  payload[240] = 11;
  payload[250] = 2;
  payload[253] = 99;
  EXPECT_EQ(MakeHeaderRecord({std::string(40, 't'), "d", true, AUDIO_CODE_GSM_11025, 512, 99}),
            Joined({{'S', 0x40, 0x01, 0, 0, 0x01, 0x01, 0, 0}, payload}));

  const auto header = ReadStreamHeader(payload);
  ASSERT_TRUE(header);
  EXPECT_EQ(MakeHeaderRecord(*header), MakeRecord(RECORD_HEADER, 0, payload));
  payload.pop_back();
  EXPECT_FALSE(ReadStreamHeader(payload));
}

TEST(RecordReader, StopsAtTheLastWholeRecordWithinItsBounds) {
  const Bytes stub(7, 'S');
  const Bytes payloads[] = {{1, 2, 3}, {}, {4, 5, 6, 7}};
  const size_t ends[] = {19, 28, 37};
  const CTempFolder folder;
  WriteBytesToFile(folder.Path("movie"), Joined({stub,
                                                 MakeRecord(RECORD_KEY_FRAME, 10, payloads[0]),
                                                 MakeRecord(RECORD_EMPTY, 11),
                                                 MakeRecord(RECORD_CURSOR, 12, payloads[2]),
                                                 {'S', 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}}));
  CFile file(folder.Path("movie"), "rb");

  for (size_t end = 0; end < 50; ++end) {
    CRecordReader reader(file, stub.size(), end);
    size_t count = 0;
    for (; const auto record = reader.Next(); ++count) {
      ASSERT_LT(count, std::size(payloads));
      EXPECT_EQ(record->Time(), 10 + count);
      EXPECT_EQ(reader.Payload(*record), payloads[count]);
    }
    EXPECT_EQ(count, size_t(std::upper_bound(ends, ends + 3, end) - ends)) << "end " << end;
    EXPECT_FALSE(reader.Payload(end, 1));
  }
  EXPECT_FALSE(CRecordReader(file, stub.size()).Payload(0, 1));
  EXPECT_FALSE(CRecordReader(file, stub.size() + 1).Next()) << "a wrong tag";
}

// What a recording has kept when its last blocks never reached the file.
TEST(RecordReader, SummarisesTheWholeRecordsOfAStreamThatIsCutShort) {
  const CTempFolder folder;
  const Bytes frame(40, 1);
  const Bytes delta = MakeRecord(RECORD_DELTA_FRAME, 12, frame);
  const Bytes recording =
      Joined({MakeHeaderRecord({.width = 16, .height = 16}), MakeRecord(RECORD_KEY_FRAME, 5, frame),
              MakeRecord(RECORD_AUDIO, 31, Bytes(8)), delta, MakeCursorRecord(29, 1),
              MakeRecord(RECORD_KEY_FRAME, 40, frame)});
  WriteBytesToFile(folder.Path("movie"), ByteSpan(recording).first(recording.size() - 1));
  CFile file(folder.Path("movie"), "rb");
  const CStreamSummary kept = SummariseStream(file);
  EXPECT_EQ(std::tuple(kept.header.width, kept.frames, kept.hasKeyFrame, kept.hasSound, kept.duration),
            std::tuple(16u, 2, true, true, 31u));

  WriteBytesToFile(folder.Path("deltas"), Joined({delta, delta}));
  CFile deltas(folder.Path("deltas"), "rb");
  const CStreamSummary unplayable = SummariseStream(deltas);
  EXPECT_EQ(
      std::tuple(unplayable.header.width, unplayable.frames, unplayable.hasKeyFrame, unplayable.hasSound),
      std::tuple(0u, 2, false, false));
}

TEST(CursorSampler, SeesButtonsOnEveryTickAndMovementOnEverySecond) {
  const struct {
    CCursorState cursor;
    bool recorded;
  } ticks[] = {
      {{{0, 0}}, true},
      {{{5, 5}}, false},
      {{{5, 5}}, true},
      {{.position = {6, 5}, .left = true}, true},
      {{.position = {6, 5}, .left = true, .shift = true}, false},
      {{.position = {6, 5}, .left = true, .right = true}, true},
  };
  CCursorSampler sampler;
  uint32_t time = 0;
  for (const auto& [cursor, recorded] : ticks) {
    ++time;
    EXPECT_EQ(sampler.Sample(cursor, time),
              recorded ? MakeCursorRecord(time, cursor.Word()) : MakeRecord(RECORD_EMPTY, time))
        << time;
    EXPECT_EQ(CCursorState::FromWord(cursor.Word()), cursor);
  }
}

}  // namespace
