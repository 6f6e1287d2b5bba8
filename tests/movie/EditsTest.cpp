/*
 * Tests inserting delays, cutting clips, undoing and saving. Small cases write the movie's entries
 * as text, run one edit and compare the text that comes back, which shows both the order and the
 * time stamps. A random session then mixes the edits on a generated movie while a simple model
 * tracks when each frame should appear. After every action the movie is checked against that
 * model, and each move through the history against the state recorded for that step.
 */
#include <map>
#include <random>
#include <sstream>

#include "base/Format.h"
#include "recorder/edit/History.h"
#include "recorder/edit/ImgObject.h"
#include "recorder/edit/ProjectFile.h"
#include "recorder/edit/ZoomObject.h"
#include "tests/movie/Movies.h"

namespace {

// Entries are written as the letter of their kind and their time. A small letter is a dropped frame.
constexpr std::string_view KIND_LETTERS = "EKDACH";

// Holds a movie without a stream, just a list of entries, plus the project whose objects its edits
// also move. The project is declared first because the movie refers to it.
class Edits : public testing::Test {
 protected:
  void SetEntries(const std::string& text) {
    EntryList entries;
    std::istringstream in(text);
    char letter;
    for (uint32_t time; in >> letter >> time;) {
      // The position of a letter is used as the kind, so the letters must stay in the order of
      // RecordKind.
      const auto kind = static_cast<RecordKind>(KIND_LETTERS.find(letter));
      entries.push_back(Entry(kind, time, kind == RECORD_AUDIO ? AUDIO_BLOCK_SIZE : 0));
      // Keeps the original time, so a test can tell which entry survived after its stamp has
      // changed.
      entries.back().inlineData = time;
    }
    movie.Install(entries);
  }
  std::string EntriesText() const {
    std::string text;
    for (const CRecordEntry& entry : movie.Entries()) {
      const char letter = KIND_LETTERS[entry.Kind()];
      text += Format(" %c%u", entry.state == ENTRY_DROPPED ? std::tolower(letter) : letter, entry.Time());
    }
    // Drops the leading space. With no entries at all substr would throw, so there must be at
    // least one.
    return text.substr(1);
  }

  void SetSpans(std::initializer_list<CSpan> spans) {
    for (const CSpan& span : spans) {
      project.objects.push_back(std::make_shared<CZoomObject>());
      project.objects.back()->start = span.start;
      project.objects.back()->end = span.end;
    }
  }
  std::string SpansText() const {
    std::string text;
    for (const auto& object : project.objects) text += Format(" %u-%u", object->start, object->end);
    return text.substr(1);
  }

  CProjectState project;
  CQovPlayer movie{project};
};

// For a delay the two numbers are its time and length, for a cut its start and end.
struct CEditCase {
  const char* before;
  uint32_t first, second;
  const char* after;
};

TEST_F(Edits, ADelayMovesWhatFollowsAndFillsTheGapWithTimeMarks) {
  // Each full 10 of delay adds one mark, at 5, 15 and so on after the insertion point, so a delay
  // of 9 adds none. In the fifth case only 17 of the 6000 fit, since 8388590 + 17 = 8388607, and
  // one mark is added at 5.
  const CEditCase cases[] = {
      {"H0 K90 D100 C110", 100, 30, "H0 K90 E105 E115 E125 D130 C140"},
      {"H0 K90 D100", 95, 9, "H0 K90 D109"},
      {"H0 K0", 0, 10, "H0 E5 K10"},
      {"H0 K90", 91, 50, "H0 K90"},
      // The time stamps end at 8388607, and the latest entry need not be the last.
      {"K0 A8388590 E8388585", 0, 6000, "E5 K17 A8388607 E8388602"},
      {"K0 E8388607", 0, UINT32_MAX, "K0 E8388607"},
  };
  for (const auto& [before, time, delay, after] : cases) {
    SetEntries(before);
    movie.InsertDelay(time, delay);
    EXPECT_EQ(EntriesText(), after);
  }
}

TEST_F(Edits, ACutKeepsOnlyWhatThePictureAndCursorAfterItNeed) {
  // Frames that a later picture builds on stay as dropped frames at the start of the cut,
  // beginning with the last key frame inside it. So K300, D350 and D400 become k200, d200 and
  // d200, while D200 before them goes. D450 moves to 250 and is shown. In the audio case the
  // packet at 408 begins at 399.3, inside the cut, and goes; the one at 409 begins at 400.3 and
  // stays.
  const CEditCase cases[] = {
      {"H0 K0 D200 A250 K300 A310 E320 D350 D400 D450", 200, 400, "H0 K0 k200 d200 d200 D250"},
      {"H0 K0 D200 A250 E300 D350 E400 D450", 200, 400, "H0 K0 d200 d200 D250"},
      {"H0 K0 C210 C220 K300 E400 E500", 200, 400, "H0 K0 C200 k200 E300"},
      {"H0 K0 D50 E100 E150", 0, 100, "H0 k0 d0 E50"},
      {"H0 K0 E100 D250 E300", 200, 900, "H0 K0 E100 d200"},
      // Stamps that are out of order.
      {"H0 K0 E10 C8 D9 E20", 0, 10, "H0 k0 C0 D0 E10"},
      // A packet lasts 8.7 centiseconds up to its stamp.
      {"K0 A199 E400 A398 A408 A409", 200, 400, "K0 A199 A209"},
      {"K0 D200 E300", 200, 200, "K0 D200 E300"},
      {"K0 D200 E300", 300, 200, "K0 D200 E300"},
      {"K0 D200 E300", 301, 400, "K0 D200 E300"},
  };
  for (const auto& [before, first, second, after] : cases) {
    SetEntries(before);
    movie.CutClip(first, second);
    EXPECT_EQ(EntriesText(), after);
  }

  SetEntries("K0 C100 C210 C220 K300 E400");
  movie.CutClip(200, 400);
  // The two cursor entries inside the cut merge into one at 200, which must carry the later state,
  // from 220.
  EXPECT_EQ(movie.Entries()[2].inlineData, 220u);
}

TEST_F(Edits, ObjectsStayOnTheirPictures) {
  SetEntries("K0 E200 E400 E1000");
  SetSpans({{50, 150}, {100, 250}, {100, 500}, {200, 300}, {250, 350}, {250, 500}, {450, 600}, {500, 10}});
  movie.CutClip(200, 400);
  // Eight spans go in and seven come out: of 200-300 and 250-350, which both lie inside the cut,
  // only one remains, as 200-200. The end at 10 lies before the cut and keeps its value.
  EXPECT_EQ(SpansText(), "50-150 100-200 100-300 200-200 200-300 250-400 300-10");

  // SetSpans appends, so the old spans have to go first.
  project.objects.clear();
  SetSpans({{50, 100}, {100, 300}, {101, UINT32_MAX - 1}});
  movie.InsertDelay(100, 50);
  // An end or start exactly at 100 stays and only later times move. The last end would pass the 32
  // bit range and stops at its maximum.
  EXPECT_EQ(SpansText(), "50-100 100-350 151-4294967295");
}

TEST(Cut, NoSeekShowsAPictureFromInsideIt) {
  CTestMovie test({.size = COUNTER_ONLY});
  test.movie.CutClip(600, 700);  // Frames 24 to 27, of which 25 is a key frame.
  // The probes fall on both sides of the joint at 600, where frame 23 gives way to frame 28.
  for (uint32_t time = 580; time < 610; ++time) {
    const int frame = FrameAt(test.movie, time);
    EXPECT_TRUE(frame == 23 || frame == 28) << frame << " at " << time;
  }
}

TEST_F(Edits, UndoAndRedoWalkTheStepsAndANewStepReplacesThoseUndone) {
  CHistory history(project, movie);
  for (const char* step : {"K1", "K2", "K3"}) {
    SetEntries(step);
    ASSERT_TRUE(history.Record(step));
  }
  // The move happens while the argument is evaluated, so the text already shows the state it led
  // to.
  const auto after = [&](bool moved) { return moved ? EntriesText() : "none"; };
  EXPECT_EQ(after(history.Redo()), "none");
  EXPECT_EQ(after(history.Undo()), "K2");
  EXPECT_EQ(after(history.Undo()), "K1");
  EXPECT_EQ(after(history.Undo()), "none");
  EXPECT_EQ(after(history.Redo()), "K2");
  SetEntries("K4");
  history.Record("K4");
  EXPECT_EQ(after(history.Redo()), "none");
  EXPECT_EQ(after(history.Undo()), "K2");
  EXPECT_EQ(after(history.Redo()), "K4");
}

TEST(Undo, RebuildsPicturesAndFramesButNotObjectsWithoutASource) {
  CTestMovie test({.duration = 100});
  CHistory history(test.project, test.movie);
  // This object has no source to rebuild it from. It is absent after the undo, yet not counted as
  // refused.
  test.project.InsertObject(std::make_shared<CImgObject>());
  test.AddImage({10, 20}, {0, 0, 40, 30}, {1, 2, 3, 255});
  history.Record("Before");
  test.movie.InsertDelay(0, 500);
  // Puts the position where no entry exists once the delay is undone, so that the undo has to
  // reset it.
  test.movie.SeekTo(600);
  history.Record("AddDelay");

  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(history.RefusedObjects(), 0);
  ASSERT_EQ(test.project.objects.size(), 1u);
  EXPECT_EQ(static_cast<CImgObject&>(*test.project.objects[0]).image->Size(), (CSize{40, 30}));
  EXPECT_FALSE(test.movie.CanOptimize());
  EXPECT_FALSE(test.movie.Entries()[1].blockMap.empty());
  EXPECT_TRUE(test.movie.Entries()[1].thumbnail);
  EXPECT_EQ(test.movie.GetCurTime(), 0u) << "the position lies beyond the last entry";
}

// Edits a movie at random, and keeps its own account of when each frame appears.
class CRandomSession {
 public:
  explicit CRandomSession(unsigned seed) : m_random(seed) {
    for (const CRecordEntry& entry : m_test.movie.Entries()) {
      // The offset in the stream identifies a frame through all edits, while its time and index
      // change. Numbers are given in load order.
      if (!entry.IsFrame()) continue;
      m_frameAtOffset[entry.offset] = m_frameTimes.size();
      m_frameTimes.push_back(entry.Time());
      m_analyses.push_back(AnalysisOf(entry));
    }
    Record();
  }

  void Act() {
    const uint32_t time = Below(m_test.movie.GetDuration() + 1);
    switch (Below(7)) {
      case 0:
        return Delay(time, Below(300));
      case 1:
        return Cut(time, time + 1 + Below(400));
      case 2:
        m_test.AddImage({time, time + Below(500)}, CRect::At(Below(200), 0, 20, 20), {9, 9, 9, 255});
        return Record();
      case 3:
        // With nothing to delete a step is recorded all the same, in the history and in the model.
        if (const ObjectList& objects = m_test.project.objects; !objects.empty())
          m_test.project.DeleteObject(objects[Below(objects.size())].get());
        return Record();
      case 4:
        // The second argument is what the model allows: Undo must succeed exactly when an earlier
        // step exists.
        return Move(m_history.Undo(), m_step > 0, -1);
      case 5:
        return Move(m_history.Redo(), m_step + 1 < m_steps.size(), 1);
      default:
        return SaveAndLoad();
    }
  }

  void Check() {
    CQovPlayer& movie = m_test.movie;
    const EntryList& entries = movie.Entries();
    ASSERT_TRUE(std::ranges::is_sorted(entries, {}, &CRecordEntry::Time));
    ASSERT_TRUE(std::ranges::is_sorted(m_test.project.objects, {}, &CExObject::start));
    for (const auto& object : m_test.project.objects) ASSERT_LE(object->start, object->end);
    std::vector<size_t> keyFrames;
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].Kind() == RECORD_KEY_FRAME) keyFrames.push_back(i);
    ASSERT_EQ(movie.KeyFrames(), keyFrames);
    for (const CRecordEntry& entry : entries) {
      if (entry.IsFrame()) {
        ASSERT_EQ(AnalysisOf(entry), m_analyses[m_frameAtOffset.at(entry.offset)])
            << "frame at " << entry.Time();
      }
    }

    for (int probe = 0; probe < 4; ++probe) {
      const uint32_t time = Below(movie.GetDuration() + 1);
      const int shown = FrameAt(movie, time);
      const uint32_t reached = std::max(time, movie.GetCurTime());  // A seek may go on to a key frame.
      // The expected frame is the last one whose time is not after the position. With times 0, 25,
      // 25 and 50 and position 30, upper_bound gives 3 and the answer is frame 2, so of frames
      // piled up at a cut the latest wins.
      ASSERT_EQ(shown, std::ranges::upper_bound(m_frameTimes, reached) - m_frameTimes.begin() - 1) << time;
    }
  }

 private:
  struct CStep {
    Bytes state;
    std::vector<uint32_t> frameTimes;
  };

  // The limit must not be 0. A plain remainder gives the same actions for a seed with any standard
  // library, which the library's distributions do not promise.
  uint32_t Below(size_t limit) { return static_cast<uint32_t>(m_random() % limit); }
  Bytes State() const { return EditStateOf(m_test.project, m_test.movie); }

  void Delay(uint32_t at, uint32_t delay) {
    m_test.movie.InsertDelay(at, delay);
    // The model has no upper limit for times. Fifty actions add less than 15000 to a movie of
    // 3000, far below the largest stamp.
    for (uint32_t& time : m_frameTimes) time += time >= at ? delay : 0;
    Record();
  }

  void Cut(uint32_t first, uint32_t second) {
    // The entry that closes the cut goes with it.
    const EntryList& entries = m_test.movie.Entries();
    const auto closing = std::ranges::lower_bound(entries, second, {}, &CRecordEntry::Time);
    if (closing != entries.end() && closing->IsFrame()) {
      // A closing frame may lie after the end of the cut. Taking it back to that end makes the
      // next loop move it to the start: with a cut from 200 to 400, a closing frame at 410 becomes
      // 400 and then 200.
      const auto frames = std::span(m_frameTimes).first(m_frameAtOffset[closing->offset] + 1);
      for (uint32_t& time : frames) time = std::min(time, second);
    }
    for (uint32_t& time : m_frameTimes)
      time = time >= second ? time - (second - first) : std::min(time, first);
    // Comes after the model's update, which reads the closing entry from the uncut list.
    m_test.movie.CutClip(first, second);
    Record();
  }

  void Record() {
    ASSERT_TRUE(m_history.Record("Step"));
    // Forgets the steps that were undone. At step 2 of five, m_step becomes 3, three steps remain,
    // and the new one lands at index 3.
    if (!m_steps.empty()) m_steps.resize(++m_step);
    m_steps.push_back({State(), m_frameTimes});
  }

  void Move(bool hasMoved, bool canMove, int direction) {
    ASSERT_EQ(hasMoved, canMove);
    if (hasMoved) m_step += direction;
    m_frameTimes = m_steps[m_step].frameTimes;
    // Compared even when no move was possible, since a refused undo or redo must change nothing.
    ASSERT_EQ(State(), m_steps[m_step].state);
  }

  void SaveAndLoad() {
    const std::string path = m_test.StreamPath() + ".svp";
    ASSERT_TRUE(WriteProject(path, m_test.project, m_test.movie));
    // Both are emptied so that the comparison below can only see what came from the file.
    m_test.project.objects.clear();
    m_test.movie.Clear();
    ASSERT_EQ(ReadProject(path, m_test.StreamPath(), m_test.project, m_test.movie).status, PROJECT_LOADED);
    ASSERT_EQ(State(), m_steps[m_step].state);
    // As in the program, whose history begins again with each project.
    m_history.Clear();
    m_steps.clear();
    // Record does not advance m_step when the list is empty, so it has to be 0 here for the new
    // first step.
    m_step = 0;
    Record();
  }

  std::mt19937 m_random;
  CTestMovie m_test{{.duration = 3000, .size = COUNTER_ONLY, .hasSound = true, .hasCursor = true}};
  // Refers to the project and movie in m_test, so it must be declared after it.
  CHistory m_history{m_test.project, m_test.movie};
  std::map<int32_t, size_t> m_frameAtOffset;
  std::vector<uint32_t> m_frameTimes;  // By frame number. Frames that were cut out pile up at the cut.
  std::vector<Bytes> m_analyses;       // By frame number, as loaded.
  std::vector<CStep> m_steps;
  size_t m_step = 0;
};

TEST(RandomEdits, KeepTheOrderAndTheRightPictureAtEveryTime) {
  for (unsigned seed = 0; seed < 10; ++seed) {
    CRandomSession session(seed);
    for (int action = 0; action < 50; ++action) {
      // An ASSERT in the session ends only the method it stands in. The wrappers below carry the
      // failure up to the test, and the trace names the seed and action that repeat it.
      SCOPED_TRACE(Format("seed %u, action %d", seed, action));
      ASSERT_NO_FATAL_FAILURE(session.Act());
      ASSERT_NO_FATAL_FAILURE(session.Check());
    }
  }
}

}  // namespace
