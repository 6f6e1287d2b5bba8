#include <algorithm>

#include "base/Format.h"
#include "tests/faults/Faults.h"
#include "tests/support/Stage.h"

namespace {

using FullDisk = Faults;

struct CWholeRecords {
  int frames = 0;
  uint32_t latestTime = 0;  // Centiseconds.
};

// By the layout alone: 'S', a word of inline length (bits 0-5), kind (6-8) and time (9-31), the payload's
// length when the inline one is 0, and the payload. The first record that is not whole ends the count.
CWholeRecords CountWholeRecords(const Bytes& stream) {
  const auto u32At = [&](size_t at) {
    return uint32_t{stream[at]} | uint32_t{stream[at + 1]} << 8 | uint32_t{stream[at + 2]} << 16 |
           uint32_t{stream[at + 3]} << 24;
  };
  CWholeRecords whole;
  for (size_t at = 0; at + 5 <= stream.size() && stream[at] == 'S';) {
    const uint32_t word = u32At(at + 1);
    const uint32_t inlineLength = word & 0x3F;
    if (inlineLength == 0 && at + 9 > stream.size()) break;
    const uint64_t end = inlineLength != 0 ? at + 5 + inlineLength : at + 9 + uint64_t{u32At(at + 5)};
    if (end > stream.size()) break;
    const uint32_t kind = word >> 6 & 7;
    whole.frames += kind == 1 || kind == 2 ? 1 : 0;
    whole.latestTime = std::max(whole.latestTime, word >> 9);
    at = static_cast<size_t>(end);
  }
  return whole;
}

TEST_F(FullDisk, FailsAnySaveAndKeepsTheEarlierFile) {
  Open();
  GoToSavePage();
  for (const std::string name : OUTPUTS) {
    Save(temp.Path(name));
    const uint64_t size = SizeOfFile(temp.Path(name));
    WriteBytesToFile(target.Path(name), EARLIER);
    std::vector<uint64_t> rooms{0, size / 2};
    if (!name.ends_with(".avi")) rooms.push_back(size - 1);  // An AVI that gets so far is the next test's.
    for (const uint64_t room : rooms) {
      SCOPED_TRACE(room);
      LimitFileSize(room);
      ExpectRefused(target.Path(name));
      for (const auto& [file, digest] : ContentsOf(temp))
        EXPECT_FALSE(file.starts_with("tembrio_temp")) << file << " keeps the disk full.";
    }
    LiftLimit();
    Save(target.Path(name));
    EXPECT_TRUE(BytesOfFile(target.Path(name)) == BytesOfFile(temp.Path(name))) << name;
  }
}

TEST_F(FullDisk, WithRoomForTheVideoAloneSaysSoAndSavesItSilent) {
  const std::string avi = target.Path("movie.avi");
  Open();
  GoToSavePage();
  Save(avi);
  LimitFileSize(SizeOfFile(temp.Path("tembrio_temp.avi")));
  BeginSave(avi);
  wizard->Answer("Unable to merge audio and video");
  wizard->AwaitSaved();
  EXPECT_EQ(RunOnHost("ffprobe -v error -count_frames -of csv=p=0 -show_entries stream=nb_read_frames " +
                      HostPath(avi))
                .output,
            "30\n");
}

TEST_F(FullDisk, FailsAnAutoSaveAndALoadAndKeepsTheOpenProject) {
  Open();
  AutoSave();
  LimitFileSize(SizeOfFile(wizard->WorkingFile()) / 2);
  const FolderContents before = ContentsOf(temp);

  BeginAutoSave();
  wizard->Answer(CANNOT_WRITE);
  wizard->LoadProject(project);
  wizard->Answer(CANNOT_WRITE);
  EXPECT_EQ(ContentsOf(temp), before);

  LiftLimit();
  GoToSavePage();
  Save(target.Path("movie.svp"));
  EXPECT_TRUE(BytesOfFile(target.Path("movie.svp")) == BytesOfFile(project));
}

TEST_F(FullDisk, EndsARecordingWithAMessageAndWhatWasWrittenCanBeSaved) {
  const CStage stage(CRect::At(200, 150, 320, 240));
  StartRecording(stage.Window(), 35000);  // Inside a block of the stream.
  wizard->Answer(CANNOT_WRITE);
  wizard->Answer(CANNOT_WRITE);  // The auto-save.

  LiftLimit();
  Press(wizard->AwaitDialog(CWizard::AFTER_RECORD_TITLE), CWizard::CONTINUE_TO_EDIT);
  GoToSavePage();
  for (const char* name : OUTPUTS) Save(target.Path(name));
}

// The auto-save cannot hold it, so the working file must serve after a crash.
TEST_F(FullDisk, ARecordingThatFillsTheDiskIsSummedUpAsKeptAndOfferedAfterACrash) {
  const CStage stage(CRect::At(200, 150, 320, 240));
  StartRecording(stage.Window(), 35000);
  wizard->Answer(CANNOT_WRITE);
  wizard->Answer(CANNOT_WRITE);

  const CWindow dialog = wizard->AwaitDialog(CWizard::AFTER_RECORD_TITLE);
  const Bytes recording = BytesOfFile(wizard->WorkingFile());
  const CWholeRecords kept = CountWholeRecords(recording);
  ASSERT_GT(kept.frames, 0);
  const int seconds = static_cast<int>(kept.latestTime / 100);
  EXPECT_NE(dialog.Item(IDC_INFO).Text().find(
                Format("%dm:%02ds, %d frames.", seconds / 60, seconds % 60, kept.frames)),
            std::string::npos)
      << dialog.Item(IDC_INFO).Text();
  wizard->Kill();

  EXPECT_TRUE(StreamOf(SaveRecovered()) == recording);
}

// The project takes the recording's place in the working file and the auto-save, so a crash leaves the
// project to be recovered.
TEST_F(FullDisk, ARecordingThatALoadedProjectReplacedGivesWayToTheProjectAfterACrash) {
  const CStage stage(CRect::At(200, 150, 320, 240));
  StartRecording(stage.Window(), 35000);
  wizard->Answer(CANNOT_WRITE);
  wizard->Answer(CANNOT_WRITE);  // The auto-save, so the recording stays marked.

  LiftLimit();
  Press(wizard->AwaitDialog(CWizard::AFTER_RECORD_TITLE), CWizard::CONTINUE_TO_EDIT);
  wizard->Page(IDW_PAGE_EDIT);
  wizard->LoadProject(project);
  wizard->Answer("Current movie is not saved, discard it?", IDYES);
  Await("the project in the working file",
        [&] { return BytesOfFile(wizard->WorkingFile()) == StreamOf(project); });
  // Looked for without opening it, as an open file could not be deleted.
  Await("the recording's mark to go",
        [&] { return GetFileAttributesA(recordingMark.c_str()) == INVALID_FILE_ATTRIBUTES; });
  Await("the project's auto-save", [&] { return SizeOnDisk(autoSave) == SizeOfFile(project); });
  wizard->Kill();

  EXPECT_TRUE(BytesOfFile(SaveRecovered()) == BytesOfFile(project));
}

// The user has discarded the recording, which must not come back when the project finds no room in the
// auto-save.
TEST_F(FullDisk, ARecordingThatALoadedProjectReplacedIsNotOfferedWhenTheProjectCannotBeAutoSaved) {
  const CStage stage(CRect::At(200, 150, 320, 240));
  wizard.emplace(temp);
  wizard->RecordAndEdit(stage.Window(), std::chrono::milliseconds(200));
  Await("the recording's auto-save", [&] { return SizeOnDisk(autoSave) > 0; });
  LimitFileSize(StreamOf(project).size());  // Room for the working file alone.
  wizard->LoadProject(project);
  wizard->Answer("Current movie is not saved, discard it?", IDYES);
  wizard->Answer(CANNOT_WRITE);
  Await("the recording's auto-save to go",
        [&] { return GetFileAttributesA(autoSave.c_str()) == INVALID_FILE_ATTRIBUTES; });
  wizard->Kill();

  wizard.emplace(temp);
  ExpectNoMessage();
}

// The same, when another program held the movie's auto-save at the load, and there is no room once it lets
// go.
TEST_F(FullDisk,
       AMovieWhoseAutoSaveWasHeldWhenAProjectReplacedItIsNotOfferedWhenTheProjectCannotBeAutoSaved) {
  OpenAndChange();
  CKernelHandle held = HoldFile(autoSave);
  wizard->LoadProject(project);
  wizard->Answer("Current movie is not saved, discard it?", IDYES);
  wizard->Answer(HELD);
  LimitFileSize(StreamOf(project).size());
  held.reset();
  wizard->Answer(CANNOT_WRITE);
  Await("the movie's auto-save to go",
        [&] { return GetFileAttributesA(autoSave.c_str()) == INVALID_FILE_ATTRIBUTES; });
  wizard->Kill();

  wizard.emplace(temp);
  ExpectNoMessage();
}

// When the working file could not be written, the auto-save is kept for another try.
TEST_F(FullDisk, AnAutoSaveWithoutRoomToRecoverIsKeptAsideAndNotReplaced) {
  WriteBytesToFile(autoSave, BytesOfFile(project));
  wizard.emplace(temp);
  LimitFileSize(StreamOf(project).size() / 2);
  wizard->Answer("recover it?", IDYES);
  wizard->Answer(CANNOT_WRITE);
  wizard->Answer("It is kept as");
  LiftLimit();
  EXPECT_TRUE(BytesOfFile(temp.Path("tembrioauto 1.svp")) == BytesOfFile(project));
  EXPECT_FALSE(CFile(autoSave, "rb").IsOpen());
  wizard->LoadProject(temp.Path("tembrioauto 1.svp"));
  wizard->Page(IDW_PAGE_EDIT);
}

}  // namespace
