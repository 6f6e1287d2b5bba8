// The program is ended at a chosen byte of the file that it is writing.

#include "recorder/edit/ProjectFile.h"
#include "tests/faults/Faults.h"
#include "tests/support/Stage.h"

namespace {

class Crash : public Faults {
 protected:
  void AwaitCrash() {
    wizard->AwaitExit();
    wizard.reset();
  }
};

TEST_F(Crash, InAnySaveLeavesTheEarlierFileAndTheAutoSaveAndTheNextSaveTidiesUp) {
  Open();
  AutoSave();
  GoToSavePage();
  for (const char* name : OUTPUTS) {
    SCOPED_TRACE(name);
    const std::string path = target.Path(name);
    // Saved elsewhere to learn the size, as a movie that is playing cannot be replaced.
    Save(temp.Path(name));
    WriteBytesToFile(path, EARLIER);
    const size_t fileCount = ContentsOf(target).size();

    LimitFileSize(SizeOfFile(temp.Path(name)) - 1);
    BeginSave(path);
    AwaitCrash();
    EXPECT_EQ(BytesOfFile(path), EARLIER);
    ASSERT_EQ(ContentsOf(target).size(), fileCount + 1) << "The crash was to leave a draft.";

    Recover();
    GoToSavePage();
    Save(path);
    EXPECT_TRUE(BytesOfFile(path) == BytesOfFile(temp.Path(name)));
    EXPECT_EQ(ContentsOf(target).size(), fileCount);
  }
}

TEST_F(Crash, InAnAutoSaveLeavesTheOneBefore) {
  Open();
  AutoSave();
  Press(AddObject(IDC_ADD_MOSAIC, IDW_PANE_BLUR), IDOK);
  LimitFileSize(SizeOfFile(autoSave) / 2);
  BeginAutoSave();
  AwaitCrash();

  EXPECT_TRUE(BytesOfFile(SaveRecovered()) == BytesOfFile(project));
}

// It has reached the working file, but no auto-save yet.
TEST_F(Crash, InARecordingLeavesItToBeRecoveredAtTheNextStart) {
  const CStage stage(CRect::At(200, 150, 320, 240));
  StartRecording(stage.Window(), 35000);
  AwaitCrash();
  const Bytes recording = BytesOfFile(temp.Path("rekalo.scv"));

  EXPECT_TRUE(StreamOf(SaveRecovered()) == recording);
}

// The user has discarded the recording for the project, which is what the next start must bring back.
TEST_F(Crash, AfterALoadedProjectHasReplacedARecordingLeavesTheProjectToBeRecovered) {
  const CStage stage(CRect::At(200, 150, 320, 240));
  wizard.emplace(temp);
  wizard->RecordAndEdit(stage.Window(), std::chrono::milliseconds(200));
  Await("the recording's auto-save", [&] { return SizeOnDisk(autoSave) > 0; });
  wizard->LoadProject(project);
  wizard->Answer("Current movie is not saved, discard it?", IDYES);
  Await("the project's auto-save", [&] { return SizeOnDisk(autoSave) == SizeOfFile(project); });
  wizard->Kill();

  EXPECT_TRUE(BytesOfFile(SaveRecovered()) == BytesOfFile(project));
}

// The user has discarded the movie for the project while another program held the movie's auto-save. Once it
// lets go, the project takes the movie's place there.
TEST_F(Crash, AfterALoadedProjectHasReplacedAMovieWhoseAutoSaveWasHeldLeavesTheProjectToBeRecovered) {
  OpenAndChange();
  CKernelHandle held = HoldFile(autoSave);
  wizard->LoadProject(project);
  wizard->Answer("Current movie is not saved, discard it?", IDYES);
  wizard->Answer(HELD);
  held.reset();
  Await("the project's auto-save", [&] { return SizeOnDisk(autoSave) == SizeOfFile(project); });
  wizard->Kill();

  EXPECT_TRUE(BytesOfFile(SaveRecovered()) == BytesOfFile(project));
}

// A recording that a crash kept from its first auto-save, beside an auto-save of an earlier run that the user
// did not get back, as another program held it then. The recording is recovered, and the earlier auto-save is
// kept under a name of its own before the recording's takes its place: at once, or once the holder lets go.
TEST_F(Crash, LeavesARecordingThatIsRecoveredBesideAnEarlierAutoSaveWhichIsKept) {
  const CTestMovie other({.duration = 100});
  const std::string otherProject = temp.Path("other.svp");
  ASSERT_TRUE(WriteProject(otherProject, other.project, other.movie));
  const Bytes recording = StreamOf(otherProject);
  const Bytes earlier = BytesOfFile(project);
  const std::string kept = temp.Path("tembrioauto 1.svp");
  for (const bool isHeld : {false, true}) {
    SCOPED_TRACE(isHeld ? "held at the start" : "free");
    WriteBytesToFile(autoSave, earlier);
    WriteBytesToFile(temp.Path("rekalo.scv"), recording);
    WriteBytesToFile(recordingMark, Bytes{});
    CKernelHandle held = isHeld ? HoldFile(autoSave) : CKernelHandle();
    wizard.emplace(temp);
    wizard->Answer("recover it?", IDYES);
    if (isHeld) {
      wizard->Answer("No auto-save is made while it stays");
      wizard->Page(IDW_PAGE_EDIT);
      held.reset();
      // The end of the parsing may have moved it aside already, and be telling so.
      AutoSaveDue();
    }
    EXPECT_NE(wizard->Answer("found with the recording is kept as").find("tembrioauto 1.svp"),
              std::string::npos);
    wizard->Page(IDW_PAGE_EDIT);
    Await("the recording's auto-save",
          [&] { return GetFileAttributesA(recordingMark.c_str()) == INVALID_FILE_ATTRIBUTES; });
    wizard->Kill();
    EXPECT_TRUE(BytesOfFile(kept) == earlier);
    EXPECT_TRUE(StreamOf(autoSave) == recording);
    ASSERT_TRUE(DeleteFileA(kept.c_str()));
  }
}

// A recording that gives no size cannot be shown, though the next run may find a use for its files.
TEST_F(Crash, LeavesARecordingThatIsOfferedOnlyWhenItsHeaderGivesItASize) {
  constexpr size_t HEADER_RECORD_SIZE = 9 + 257;  // In the long form, which the header takes.
  constexpr size_t WIDTH_AT = 9 + 249;
  constexpr size_t HEIGHT_AT = 9 + 253;
  const Bytes whole = StreamOf(project);
  const auto withZeroAt = [&](size_t offset) {
    Bytes stream = whole;
    std::fill_n(stream.begin() + static_cast<ptrdiff_t>(offset), sizeof(uint32_t), 0);
    return stream;
  };
  const struct {
    const char* name;
    Bytes stream;
    bool isOffered;
  } cases[] = {
      {"whole", whole, true},
      {"no width", withZeroAt(WIDTH_AT), false},
      {"no height", withZeroAt(HEIGHT_AT), false},
      {"no header", Bytes(whole.begin() + HEADER_RECORD_SIZE, whole.end()), false},
  };
  for (const auto& [name, stream, isOffered] : cases) {
    SCOPED_TRACE(name);
    WriteBytesToFile(temp.Path("rekalo.scv"), stream);
    WriteBytesToFile(recordingMark, Bytes{});
    wizard.emplace(temp);
    if (isOffered) {
      wizard->Answer("recover it?", IDNO);
      continue;
    }
    ExpectNoMessage();
    EXPECT_TRUE(BytesOfFile(temp.Path("rekalo.scv")) == stream);
    EXPECT_TRUE(CFile(recordingMark, "rb").IsOpen());
  }

  // Another program may hold the mark at that moment.
  WriteBytesToFile(temp.Path("rekalo.scv"), whole);
  const CKernelHandle held = HoldFile(recordingMark);
  wizard.emplace(temp);
  wizard->Answer("recover it?", IDNO);
}

}  // namespace
