#include "tests/faults/Faults.h"
#include "tests/support/Stage.h"

namespace {

using FullDisk = Faults;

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
  wizard.emplace(temp);
  wizard->PickWindow(stage.Window());
  LimitFileSize(35000);  // Inside a block of the stream.
  wizard->StartRecording();
  wizard->Answer(CANNOT_WRITE);
  wizard->Answer(CANNOT_WRITE);  // The auto-save.

  LiftLimit();
  Press(wizard->AwaitDialog(CWizard::AFTER_RECORD_TITLE), CWizard::CONTINUE_TO_EDIT);
  GoToSavePage();
  for (const char* name : OUTPUTS) Save(target.Path(name));
}

}  // namespace
