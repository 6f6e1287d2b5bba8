/*
 * Drives the program's one play thread from the test's thread and checks the notifications it
 * posts, the pictures it ends on and the sound it plays. A test starts the thread with a
 * recording, changes its state or seeks, and then waits on the window's message queue for the
 * notification that ends the job. The thread, the global project and the undo history outlive each
 * test, so the fixture's destructor has to put them back. The later tests edit, load and auto-save
 * while that shared state is in use.
 */
#include <random>

#include "framework/Process.h"
#include "recorder/capture/WriteThread.h"
#include "recorder/edit/AutoSave.h"
#include "recorder/movie/QovPlayThread.h"
#include "recorder/movie/RenderThread.h"
#include "tests/capture/Tone.h"
#include "tests/movie/Listener.h"
#include "tests/movie/Movies.h"

namespace {

using Codes = std::vector<int>;

// The program's own play thread, with a recording just made.
class PlayThread : public testing::Test {
 protected:
  // The thread is made idle first, so that it no longer plays when the sound output closes and the
  // project is emptied beneath it. The window and the recording are members and still exist while
  // this runs.
  ~PlayThread() override {
    thePlayThread.SetState(PLAYSTATE_IDLE);
    theGlobal.waveOut.Close();
    static_cast<CProjectState&>(theGlobal) = {};
    theHistory.Clear();
  }

  // Returns while the thread is still parsing. A test that needs the entries must wait for
  // PN_LOAD_DONE, as Open does, or set the thread idle.
  void StartParsing(const CRecordingPlan& plan) {
    recording.emplace(plan);
    theGlobal.includeAudio = plan.hasSound;
    theGlobal.captureRect = recording->project.captureRect;  // As a recording leaves it.
    thePlayThread.SetClient(window);
    ASSERT_TRUE(thePlayThread.Open(recording->StreamPath(), window));
    thePlayThread.SetState(PLAYSTATE_LOAD);
  }
  void Open(const CRecordingPlan& plan) {
    StartParsing(plan);
    CodesUpTo(PN_LOAD_DONE);
    Rewind();
  }
  // Waiting for the end of the seek also takes its notifications off the queue, so the next
  // CodesUpTo starts with those of the next action.
  void Rewind() {
    thePlayThread.Seek(0);
    CodesUpTo(PN_SEEK_DONE);
  }

  // The notifications up to that one, a run of equal ones counting once, and those posted with it.
  Codes CodesUpTo(PlayerNotification last) {
    Codes codes;
    framesShown = 0;
    // PN_FRAMES_SHOWN carries a count, which is added up even where the code itself merges into a
    // run. How many such messages come depends on timing; their sum does not.
    const auto note = [&](const MSG& message) {
      const auto code = static_cast<int>(message.wParam);
      if (codes.empty() || codes.back() != code) codes.push_back(code);
      if (code == PN_FRAMES_SHOWN) framesShown += message.lParam;
    };
    while (codes.empty() || codes.back() != last) {
      const std::optional<MSG> message = window.Await(WM_PLAYER_NOTIFY);
      // The comma records the failure and then returns the codes so far, so a notification that
      // never comes does not hang the test.
      if (!message) return ADD_FAILURE() << "no notification " << last, codes;
      note(*message);
    }
    // Notifications can follow the awaited one, such as the PN_STATE_CHANGED after
    // PN_END_OF_MOVIE. With the thread no longer busy, the loop below collects them instead of
    // leaving them for the next call.
    EXPECT_FALSE(thePlayThread.IsBusy());
    while (const std::optional<MSG> message = window.Take(WM_PLAYER_NOTIFY)) note(*message);
    return codes;
  }

  CListener window;
  std::optional<CTestMovie> recording;
  // This is the thread's own player, so a test sees what the thread shows and its edits reach what
  // the thread plays.
  CQovPlayer& movie = thePlayThread.Player();
  LPARAM framesShown = 0;
};

TEST_F(PlayThread, ReportsParsingSeekingAndSteppingInOrder) {
  StartParsing({.duration = 100});
  EXPECT_EQ(CodesUpTo(PN_LOAD_DONE),
            (Codes{PN_STATE_CHANGED, PN_LOAD_PROGRESS, PN_STATE_CHANGED, PN_LOAD_DONE}));
  thePlayThread.Seek(50);
  EXPECT_EQ(CodesUpTo(PN_SEEK_DONE),
            (Codes{PN_STATE_CHANGED, PN_SEEK_PROGRESS, PN_STATE_CHANGED, PN_SEEK_DONE}));
  thePlayThread.SetState(PLAYSTATE_STEP);
  EXPECT_EQ(CodesUpTo(PN_END_OF_MOVIE),
            (Codes{PN_STATE_CHANGED, PN_FRAMES_SHOWN, PN_END_OF_MOVIE, PN_STATE_CHANGED}));

  // Without a client no progress is reported. The state changes before and after the seek then lie
  // side by side, and CodesUpTo counts them as one.
  thePlayThread.SetClient(nullptr);
  thePlayThread.Seek(50);
  EXPECT_EQ(CodesUpTo(PN_SEEK_DONE), (Codes{PN_STATE_CHANGED, PN_SEEK_DONE}));
}

TEST_F(PlayThread, PlaysEveryFrameNoFasterThanTheClockAndThenReportsTheEnd) {
  Open({.duration = 100});
  const DWORD start = GetTickCount();
  thePlayThread.SetState(PLAYSTATE_PLAY);
  Codes codes = CodesUpTo(PN_END_OF_MOVIE);
  // Movie time runs in hundredths of a second, so a duration of 100 may not take less than 1000
  // milliseconds.
  EXPECT_GE(GetTickCount() - start, 1000u);
  if (codes.back() == PN_FRAMES_SHOWN) codes.pop_back();  // When the last pass had entries to show.
  if (codes.at(1) == PN_FRAMES_SHOWN) codes.erase(codes.begin() + 1);  // Unless it was the only one.
  EXPECT_EQ(codes, (Codes{PN_STATE_CHANGED, PN_END_OF_MOVIE, PN_STATE_CHANGED}));
  // The frames lie at 0, 25, 50 and 75. Rewind has already shown the first, which leaves three.
  EXPECT_EQ(framesShown, 3);
  EXPECT_EQ(FrameShownBy(movie), 3);
  EXPECT_EQ(thePlayThread.GetState(), PLAYSTATE_IDLE);
}

TEST_F(PlayThread, AsksForANewPictureWhenAStillScreenFollowsACut) {
  Open({.duration = 130});
  movie.ChangeEntries([](EntryList& entries) {
    // Frames 4 and 5, at 100 and 125, claim to look like the frame before them. The cut then
    // removes frames 1 to 3, so what they equal is no longer what is on the screen, which still
    // has frame 0. One new picture must be announced, or the old one would stay.
    for (CRecordEntry& entry : entries)
      if (entry.IsFrame() && entry.Time() >= 100) entry.state = ENTRY_NO_CHANGE;
  });
  movie.CutClip(10, 80);
  Rewind();
  thePlayThread.SetState(PLAYSTATE_PLAY);
  CodesUpTo(PN_END_OF_MOVIE);
  EXPECT_EQ(framesShown, 1);
}

TEST_F(PlayThread, DoesNotRestOnAPictureFromInsideACut) {
  Open({.size = COUNTER_ONLY});
  movie.CutClip(20, 700);  // It leaves frames 25 to 28.
  Rewind();
  thePlayThread.SetState(PLAYSTATE_PLAY);
  // Frames 25 to 27 lie inside the cut and remain only because frame 28, at 700, is decoded from
  // them. Stopping right after the cut must therefore show 28 or later.
  ASSERT_TRUE(WaitUntil([&] { return movie.GetCurTime() >= 20; }));
  thePlayThread.SetState(PLAYSTATE_IDLE);
  EXPECT_GE(FrameShownBy(movie), 28);
}

TEST_F(PlayThread, ReportsAWorkingFileThatHasGone) {
  Open({.duration = 100});
  // The entries are already loaded, so the loss shows only when playback reads a payload. The
  // closing Rewind checks that the thread still answers a seek after the error.
  std::remove(recording->StreamPath().c_str());
  thePlayThread.SetState(PLAYSTATE_PLAY);
  CodesUpTo(PN_PLAY_ERROR);
  EXPECT_EQ(thePlayThread.GetState(), PLAYSTATE_IDLE);
  Rewind();
}

TEST_F(PlayThread, NeverLosesALoadOrTheLastSeek) {
  StartParsing({.size = COUNTER_ONLY});
  // Going idle at once may not abandon the load: the full duration must be known when this call
  // returns.
  thePlayThread.SetState(PLAYSTATE_IDLE);
  ASSERT_EQ(movie.GetDuration(), 1000u);

  // The default seed gives the same numbers on every run; only the timing of the threads varies.
  std::mt19937 random;
  for (int round = 0; round < 100; ++round) {
    if (round % 3 == 0) thePlayThread.SetState(PLAYSTATE_PLAY);
    uint32_t time = 0;
    for (int seeks = 1 + round % 4; seeks > 0; --seeks) {
      // Gives multiples of 50 from 0 to 950, so each time falls exactly on a frame: 950 / 25 = 38.
      // The short sleep lets some seeks arrive while the one before is still running.
      thePlayThread.Seek(time = random() % 20 * 50);
      Sleep(random() % 2);
    }
    // The last seek may not have begun yet. Going idle has to finish it first, since time and
    // picture are compared straight after.
    thePlayThread.SetState(PLAYSTATE_IDLE);
    ASSERT_EQ(movie.GetCurTime(), time);
    ASSERT_EQ(FrameShownBy(movie), static_cast<int>(time / 25));
    while (window.Take(WM_PLAYER_NOTIFY)) continue;
  }
}

TEST_F(PlayThread, IsHeardAtTheSpeakersUnlessMuted) {
  Open({.duration = 200, .hasSound = true});
  ASSERT_TRUE(theGlobal.waveOut.Open(theGlobal.sound));
  const CSpeakers speakers;
  const auto play = [&](bool mute) {
    thePlayThread.muteAudio = mute;
    Rewind();
    thePlayThread.SetState(PLAYSTATE_PLAY);
    CodesUpTo(PN_END_OF_MOVIE);
  };

  // The muted run comes first, while no tone can have reached the speakers from an earlier one.
  play(true);
  EXPECT_EQ(ToneIn(speakers.Heard()).seconds, 0);
  play(false);
  // Sound can reach the speakers later than the notification arrives, so this waits for more than
  // one of the two seconds.
  ASSERT_TRUE(WaitUntil([&] { return ToneIn(speakers.Heard()).seconds > 1; }));
  EXPECT_NEAR(ToneIn(speakers.Heard()).hertz, RECORDED_TONE, 80);
}

TEST_F(PlayThread, SurvivesEditsUndoAndLoadsDuringParsingPlaybackAndRendering) {
  const CTempFolder folder;
  const std::string project = folder.Path("edited.svp");
  const CEditedMovie edited;
  ASSERT_TRUE(WriteProject(project, edited.project, edited.movie));
  theGlobal.waveOut.Open(theGlobal.sound);
  ASSERT_TRUE(theRenderThread.Start(window));
  StartParsing({.duration = 3000});
  // Replaces the recording while the thread may still be parsing it. The byte count then has to be
  // that of the project's stream, not of the recording.
  ASSERT_EQ(LoadOpenProject(project).status, PROJECT_LOADED);
  EXPECT_EQ(theWriteThread.ByteCount(), BytesOfFile(edited.StreamPath()).size());
  theHistory.Record("Load");

  std::mt19937 random;
  // Each action gets a random time and may ignore it. The edits record an undo step, so that undo
  // and redo have something to move between.
  const std::function<void(uint32_t)> actions[] = {
      [&](uint32_t time) { movie.CutClip(time, time + 100), theHistory.Record("Cut"); },
      [&](uint32_t time) { movie.InsertDelay(time, 100), theHistory.Record("Delay"); },
      [&](uint32_t) { theGlobal.objects.clear(), theHistory.Record("Delete"); },
      [&](uint32_t) { theHistory.Undo(); },
      [&](uint32_t) { theHistory.Redo(); },
      [&](uint32_t) { EXPECT_EQ(LoadOpenProject(project).status, PROJECT_LOADED); },
      [&](uint32_t time) { thePlayThread.Seek(time); },
  };
  for (int round = 0; round < 200; ++round) {
    thePlayThread.SetState(PLAYSTATE_PLAY);
    if (round % 20 == 0) theRenderThread.CollectFadingObjects(0, CEditedMovie::DURATION);
    theRenderThread.RequestRender(true);
    // A wait of 0 to 14 milliseconds moves the action to a different point of playback and
    // rendering in each round.
    Sleep(random() % 15);
    actions[random() % std::size(actions)](random() % CEditedMovie::DURATION);
    while (window.Take(WM_PREVIEW_READY)) theRenderThread.TakePicture();
    while (const auto message = window.Take(WM_PLAYER_NOTIFY))
      ASSERT_NE(message->wParam, WPARAM{PN_PLAY_ERROR});
  }
  theRenderThread.EndThread();

  // The edits have left the movie in some random state; a fresh load must give the known one
  // again.
  ASSERT_EQ(LoadOpenProject(project).status, PROJECT_LOADED);
  EXPECT_EQ(FrameAt(movie, CEditedMovie::DELAY.start + 50), 23);
}

TEST_F(PlayThread, AutoSavesAProjectThatCanBeRecovered) {
  Open({.duration = 100});
  // A clone, because the object itself belongs to the recording, which is dropped below.
  theGlobal.InsertObject(recording->AddBlur({0, 50}, SECRET_AREA).Clone());
  const Bytes state = EditStateOf(theGlobal, movie);

  CAutoSave autoSave;
  autoSave.Init();
  ASSERT_EQ(autoSave.Save(), AUTOSAVE_SAVED);
  EXPECT_TRUE(CFile(TempFolder() + "tembrioauto.svp", "rb").IsOpen());
  // An auto-save that has not been through Init neither sees the file nor deletes it; the one that
  // saved it still finds it afterwards.
  EXPECT_FALSE(CAutoSave().Exists());
  CAutoSave().Delete();
  EXPECT_TRUE(autoSave.Exists());

  // Project, movie and the recording with its stream all go, so whatever comes back was in the
  // auto-save.
  theGlobal.objects.clear();
  movie.Clear();
  recording.reset();
  EXPECT_EQ(autoSave.Load().status, PROJECT_LOADED);
  EXPECT_EQ(EditStateOf(theGlobal, movie), state);
  EXPECT_EQ(FrameAt(movie, 80), 3);
  autoSave.Delete();
  EXPECT_FALSE(autoSave.Exists());
}

// A virus scanner or a backup may hold the file for a while; then it is left as it was, and the same
// auto-save succeeds once it lets go. A folder of that name is no auto-save, and no more a reason to wait
// than a file that may not be written.
TEST_F(PlayThread, AnAutoSaveSaysWhetherItsFileIsHeldOrCannotBeWritten) {
  Open({.duration = 100});
  CAutoSave autoSave;
  autoSave.Init();
  const std::string path = TempFolder() + "tembrioauto.svp";
  const Bytes earlier{'o', 'l', 'd'};
  // Sharing 0 keeps everyone else from opening the file. Sharing for reading and writing lets
  // others open it, but without FILE_SHARE_DELETE they cannot delete or rename it.
  const auto hold = [&](DWORD sharing) {
    return CreateFileA(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
  };
  const struct {
    const char* name;
    std::function<HANDLE()> block;
    AutoSaveOutcome outcome;
  } cases[] = {
      {"held", [&] { return hold(0); }, AUTOSAVE_HELD},
      {"held, shared but for deleting", [&] { return hold(FILE_SHARE_READ | FILE_SHARE_WRITE); },
       AUTOSAVE_HELD},
      {"read-only",
       [&]() -> HANDLE {
         SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
         // Null means that there is no handle to close. It differs from INVALID_HANDLE_VALUE,
         // which the check below takes for a failed hold.
         return nullptr;
       },
       AUTOSAVE_FAILED},
  };
  for (const auto& [name, block, outcome] : cases) {
    SCOPED_TRACE(name);
    WriteBytesToFile(path, earlier);
    const HANDLE holder = block();
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(autoSave.Exists());
    EXPECT_EQ(autoSave.Save(), outcome);
    // The hold must end before the file is compared, as a handle without sharing would keep this
    // test from reading it too.
    if (holder) CloseHandle(holder);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(BytesOfFile(path), earlier);
    EXPECT_EQ(autoSave.Save(), AUTOSAVE_SAVED);
    EXPECT_GT(BytesOfFile(path).size(), earlier.size());
    autoSave.Delete();
  }

  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  EXPECT_FALSE(autoSave.Exists());
  EXPECT_EQ(autoSave.Save(), AUTOSAVE_FAILED);
  EXPECT_TRUE(RemoveDirectoryA(path.c_str()));
}

}  // namespace
