#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "recorder/capture/RecordStream.h"
#include "recorder/capture/StreamWriter.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr size_t BLOCK = COutputStream::BLOCK_SIZE;

Bytes Pattern(size_t size, size_t seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((seed + i) % 251);
  return bytes;
}

class StreamWriter : public testing::Test {
 protected:
  StreamWriter() {
    WriteBytesToFile(path, {});
    writer.SetFile(path);
    stream.Begin();
  }

  // A file that is away cannot be opened.
  void HideFile() {
    EXPECT_TRUE(WaitUntil([&] { return std::rename(path.c_str(), hidden.c_str()) == 0; }));
  }
  void RestoreFile() { EXPECT_EQ(std::rename(hidden.c_str(), path.c_str()), 0); }

  const CTempFolder folder;
  const std::string path = folder.Path("working");
  const std::string hidden = folder.Path("hidden");
  std::atomic<bool> capturing = true;
  COutputStream stream{capturing};
  CStreamWriter writer{stream};
};

TEST_F(StreamWriter, WritesWholeBlocksWhileCapturingAndTheRestAfterwards) {
  const Bytes bytes = Pattern(4 * BLOCK + 1, 0);
  stream.Write(ByteSpan(bytes).first(5 * BLOCK / 2));
  writer.WriteRecording([&] {
    EXPECT_TRUE(writer.IsBusy());
    EXPECT_EQ(BytesOfFile(path).size(), 2 * BLOCK);
    stream.Write(ByteSpan(bytes).subspan(5 * BLOCK / 2));
    capturing = false;
    EXPECT_TRUE(stream.Write(Pattern(5, 0))) << "dropped, which is no failure";
    return true;
  });
  EXPECT_EQ(BytesOfFile(path), bytes);
  EXPECT_EQ(writer.ByteCount(), bytes.size());
  EXPECT_FALSE(writer.IsBusy());
}

TEST_F(StreamWriter, ConcurrentProducersAndAFailingFileLoseAndReorderNothing) {
  constexpr uint32_t RECORDS = 150;
  constexpr RecordKind KINDS[] = {RECORD_KEY_FRAME, RECORD_DELTA_FRAME, RECORD_AUDIO};
  const auto payload = [](RecordKind kind, uint32_t number) {
    return Pattern(number * 977 % 23000, number + kind);
  };

  std::atomic<size_t> producing = std::size(KINDS);
  std::vector<std::jthread> producers;
  for (const RecordKind kind : KINDS) {
    producers.emplace_back([&, kind] {
      for (uint32_t number = 0; number < RECORDS; ++number) {
        stream.Write(MakeRecord(kind, number, payload(kind, number)));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (--producing == 0) capturing = false;
    });
  }
  int round = 0;
  HideFile();
  writer.WriteRecording([&] {
    if (++round % 4 == 3) RestoreFile();
    if (round % 4 == 0) HideFile();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return true;
  });
  std::rename(hidden.c_str(), path.c_str());

  CFile file(path, "rb");
  CRecordReader reader(file);
  uint32_t next[RECORD_AUDIO + 1] = {};
  while (const auto record = reader.Next()) {
    ASSERT_EQ(record->Time(), next[record->Kind() % std::size(next)]++);
    ASSERT_EQ(reader.Payload(*record), payload(record->Kind(), record->Time()));
  }
  for (const RecordKind kind : KINDS) EXPECT_EQ(next[kind], RECORDS);
  EXPECT_EQ(writer.ByteCount(), file.Size());
  EXPECT_FALSE(stream.HasFailed());
}

TEST_F(StreamWriter, ASecondAttemptReplacesWhatTheFirstLeftBehind) {
  const Bytes bytes = Pattern(BLOCK + 10, 0);
  stream.Write(bytes);
  capturing = false;
  HideFile();
  writer.WriteRecording([&] {
    EXPECT_EQ(writer.ByteCount(), 0u);
    WriteBytesToFile(path, ByteSpan(bytes).first(4096));
    return true;
  });
  EXPECT_EQ(BytesOfFile(path), bytes);
}

TEST_F(StreamWriter, AFileThatKeepsFailingEndsTheStreamWithoutAGap) {
  stream.Write(Pattern(BLOCK, 0));
  int rounds = 0;
  writer.WriteRecording([&] {
    if (rounds++ == 0) HideFile();
    if (!stream.Write(Pattern(BLOCK, 1))) {
      EXPECT_FALSE(stream.HasBlocks()) << "the backlog is freed";
      RestoreFile();
      capturing = false;
    }
    return true;
  });
  EXPECT_EQ(rounds, CStreamWriter::MAX_FAILED_ROUNDS + 1);
  EXPECT_TRUE(stream.HasFailed());
  EXPECT_EQ(BytesOfFile(path), Pattern(BLOCK, 0));
  EXPECT_EQ(writer.ByteCount(), BLOCK);
}

TEST(OutputStream, TakesNothingAfterARecordThatWouldPassItsCapacity) {
  static_assert(COutputStream::MAX_STREAM_SIZE <= INT32_MAX);
  const std::atomic<bool> capturing = true;
  COutputStream stream(capturing, 100);
  ASSERT_TRUE(stream.Begin());
  EXPECT_TRUE(stream.Write(Pattern(60, 0)));
  EXPECT_FALSE(stream.Write(Pattern(41, 0)));
  EXPECT_FALSE(stream.Write(Pattern(1, 0)));
  EXPECT_TRUE(stream.IsFull());
  EXPECT_FALSE(stream.HasFailed());
  EXPECT_EQ(stream.GetCurrentBlock(), Pattern(60, 0));

  ASSERT_TRUE(stream.Begin());
  EXPECT_TRUE(stream.Write(Pattern(100, 0)));
}

}  // namespace
