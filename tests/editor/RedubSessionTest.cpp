/*
 * Drives a re-dub session on a small movie in memory, without a dialog or a microphone. A take is
 * a run of bytes appended to the project's narration, with chunks that tell the time and place of
 * each; merging turns the chunks into entries among the movie's own. Each test then commits,
 * reverts, discards or clears, and compares what would play as a line of letters and times. The
 * project is shared by the movie and the session, so its sound format and narration are checked as
 * well.
 */
#include <gtest/gtest.h>

#include "base/Format.h"
#include "recorder/edit/RedubSession.h"

namespace {

// Differs from the default format that a take is recorded in, so that a change of format and its
// return can be seen.
constexpr CSoundFormat GSM{.gsm = true, .sampleRate = SAMPLE_RATE_8000};
constexpr char RECORDED[] = "H0 K5 A10 K20 A30 E40";
constexpr char SILENT[] = "H0 K5 K20 E40";

class Redub : public testing::Test {
 protected:
  Redub() {
    // Only the kind and time of these records matter: Playing() reads a payload for narration
    // alone.
    const std::pair<RecordKind, uint32_t> records[] = {{RECORD_HEADER, 0}, {RECORD_KEY_FRAME, 5},
                                                       {RECORD_AUDIO, 10}, {RECORD_KEY_FRAME, 20},
                                                       {RECORD_AUDIO, 30}, {RECORD_EMPTY, 40}};
    EntryList entries;
    for (const auto& [kind, time] : records)
      entries.emplace_back().word = CStreamRecordHeader::For(kind, time, 0).word;
    movie.Install(std::move(entries));
  }

  // One byte for each chunk: the letters from `letter` on.
  void Narrate(CRedubSession& session, std::initializer_list<int> times, char letter) {
    // A new take replaces the one before, so that one has to go before bytes are added.
    session.DiscardTake();
    std::vector<CRedubChunk> chunks;
    for (int time : times) {
      // The offset is the size before the byte is appended, so the chunk points at its own byte.
      chunks.push_back({time, static_cast<int>(project.narration.size()), 1});
      project.narration.push_back(letter++);
    }
    session.MergeNarration(chunks);
  }

  // The session ends with this method, so the next one starts with the narration as something
  // already kept.
  void KeepANarration() {
    CRedubSession session(movie, project);
    Narrate(session, {25}, 'a');
    session.CommitRedub();
  }

  // What plays, as letter and time. The letter of narration is its byte.
  std::string Playing() const {
    std::string text;
    for (size_t i = 0; i < movie.Entries().size(); ++i) {
      const CRecordEntry& entry = movie.Entries()[i];
      if (entry.state == ENTRY_REMOVED) continue;
      // The record kind is the index: E is 0, K is 1, up to H at 5.
      const int letter =
          entry.state == ENTRY_NARRATION ? movie.ReadPayload(i)->at(0) : "EKDACH"[entry.Kind()];
      text += Format("%s%c%u", text.empty() ? "" : " ", letter, entry.Time());
    }
    return text;
  }

  // Must stay declared before the movie, which is constructed with it.
  CProjectState project;
  CQovPlayer movie{project};
};

TEST_F(Redub, AKeptTakeIsPlacedByTimeAndReplacesAllOtherSound) {
  CRedubSession session(movie, project);
  // The recorded sound falls silent as soon as the session begins, before any take.
  EXPECT_EQ(Playing(), SILENT);
  Narrate(session, {15, 35}, 'x');
  Narrate(session, {2, 19, 20, 40}, 'a');
  session.CommitRedub();

  // Nothing of x is left. The chunk at 2 moves behind the first picture but keeps its time, the
  // one at 20 follows the key frame of the same time, and the one at 40, where the movie ends, is
  // left out.
  EXPECT_EQ(Playing(), "H0 K5 a2 b19 K20 c20 E40");
  // Four entries that are no sound and three of narration: committing erases the recorded sound,
  // not just marks it. The key frame indexes must follow, with K20 now at 4.
  EXPECT_EQ(movie.Entries().size(), 7u);
  EXPECT_EQ(movie.KeyFrames(), (std::vector<size_t>{1, 4}));
  EXPECT_TRUE(project.includeAudio);
  // The project began with the default format and no narration. The tests that expect true start
  // with one or the other.
  EXPECT_FALSE(session.OutdatesSnapshots());
}

TEST_F(Redub, ADiscardedTakeLeavesNothingOfTheTakeBefore) {
  CRedubSession session(movie, project);
  Narrate(session, {15}, 'a');
  session.DiscardTake();
  // Committing without a take keeps the silence and does not bring the recorded sound back.
  session.CommitRedub();
  EXPECT_EQ(Playing(), SILENT);
}

TEST_F(Redub, RevertingBringsBackTheRecordedSoundInItsOwnFormat) {
  project.sound = GSM;
  CRedubSession session(movie, project);
  Narrate(session, {15}, 'a');
  EXPECT_EQ(project.sound, CSoundFormat{});
  EXPECT_TRUE(session.OutdatesSnapshots());
  session.RevertRedub();

  EXPECT_EQ(Playing(), RECORDED);
  EXPECT_EQ(project.sound, GSM);
  EXPECT_FALSE(project.includeAudio);
  EXPECT_FALSE(session.OutdatesSnapshots());
}

TEST_F(Redub, RevertingBringsBackAnEarlierNarrationWithItsBytes) {
  KeepANarration();
  CRedubSession session(movie, project);
  Narrate(session, {15}, 'x');
  EXPECT_TRUE(session.OutdatesSnapshots());
  session.RevertRedub();
  EXPECT_EQ(Playing(), "H0 K5 K20 a25 E40");
  EXPECT_FALSE(session.OutdatesSnapshots());
}

TEST_F(Redub, ClearingLeavesNoEntryWithoutBytes) {
  KeepANarration();
  CRedubSession session(movie, project);
  session.ClearNarration();
  session.RevertRedub();
  // The first commit erased the recorded sound, and clearing took the bytes of the narration, so
  // reverting finds neither to restore.
  EXPECT_EQ(Playing(), SILENT);
  EXPECT_TRUE(project.narration.empty());
  EXPECT_TRUE(session.OutdatesSnapshots());
}

TEST_F(Redub, ClearingRestoresTheRecordedSoundUntilTheNextTake) {
  project.sound = GSM;
  CRedubSession session(movie, project);
  Narrate(session, {15}, 'a');
  session.ClearNarration();
  // Nothing was committed yet, so the recorded entries are still there to come back.
  EXPECT_EQ(Playing(), RECORDED);
  EXPECT_EQ(project.sound, GSM);

  Narrate(session, {25}, 'x');
  session.CommitRedub();
  EXPECT_EQ(Playing(), "H0 K5 K20 x25 E40");
  EXPECT_EQ(project.sound, CSoundFormat{});
}

}  // namespace
