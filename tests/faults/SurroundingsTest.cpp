// Files, folders and devices that are not as one would wish.

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/File.h"
#include "base/Format.h"
#include "recorder/capture/RecordStream.h"
#include "tests/faults/Faults.h"
#include "tests/support/Stage.h"

namespace {

using Surroundings = Faults;

constexpr size_t LONGEST_PATH = MAX_PATH - 1;
constexpr size_t LONGEST_FOLDER = MAX_PATH - 12;  // With its closing separator.

// Makes a folder whose path has blanks, letters of the Western code page, and the given length.
std::string MakeAwkwardFolder(const CTempFolder& parent, size_t length) {
  std::string path = parent.Path("\xC9t\xE9 \xE0 Z\xFCrich, 100%s ");
  path.resize(length - 1, 'x');
  EXPECT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  return path + '\\';
}

TEST_F(Surroundings, ATargetThatCannotBeWrittenIsReportedAndStaysAsItWas) {
  Open();
  GoToSavePage();
  for (const char* name : OUTPUTS) {
    const std::string path = target.Path(name);
    WriteBytesToFile(path, EARLIER);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    ExpectRefused(path);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
  }
  const CFile inUse(target.Path("movie.exe"), "rb");
  ExpectRefused(target.Path("movie.exe"));
  ExpectRefused(target.Path("missing\\movie.avi"));
  ExpectRefused(target.Path(std::string(MAX_PATH, 'x') + ".exe"));
}

TEST_F(Surroundings, AwkwardAndLongPathsServeForTheProgramItsTemporaryFilesAndEverySave) {
  const std::string home = MakeAwkwardFolder(temp, LONGEST_PATH - sizeof "skin\\titleright.png" + 1);
  ASSERT_EQ(RunOnHost("cp -r " + HostPath(ProductPath("")) + "/* " + HostPath(home)).status, 0);
  const std::string folder = MakeAwkwardFolder(target, LONGEST_FOLDER);
  const auto longest = [&](const char* extension) { return folder + "d\xE9mo \xE0\xF1" + extension; };
  ASSERT_EQ(longest(".svp").size(), LONGEST_PATH);
  ASSERT_TRUE(CopyFileA(project.c_str(), longest(".old").c_str(), TRUE));

  wizard.emplace(home, home + "Rekalo.exe");
  wizard->LoadProject(longest(".old"));
  AutoSave();
  GoToSavePage();
  EXPECT_EQ(SizeOfFile(home + "tembrioauto.svp"), SizeOfFile(project));
  Type(wizard->Page(IDW_PAGE_SAVE), IDC_TITLE, "Far away");
  for (const char* extension : {".svp", ".avi", ".exe"}) Save(longest(extension));

  EXPECT_TRUE(BytesOfFile(longest(".svp")) == BytesOfFile(project));
  EXPECT_EQ(
      RunOnHost("ffprobe -v error -of csv=p=0 -show_entries stream=codec_type " + HostPath(longest(".avi")))
          .output,
      "video\naudio\n");
  Await("the movie to play", [] { return CWindow(FindWindowA(nullptr, "Far away")).IsVisible(); });
}

TEST_F(Surroundings, DamagedProjectsAndPicturesLeaveTheOpenProjectAsItWas) {
  Open();
  const Bytes whole = BytesOfFile(project);
  const std::string damaged = temp.Path("damaged.svp");
  // Five bytes short, it would lack only the narration count and its last entry's thumbnail flag, which it
  // may.
  std::vector<Bytes> projects;
  for (const size_t length : {size_t{0}, whole.size() / 2, whole.size() - 6})
    projects.emplace_back(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));
  // Whole in form, but without a single frame, and as wide as a file can say.
  CByteWriter empty(projects.emplace_back());
  empty.U8(3);
  empty.U32(0);
  empty.I32(INT32_MAX);
  empty.I32(1);
  for (int i = 0; i < 2; ++i) empty.U32(0);  // Objects and entries.
  for (const Bytes& bytes : projects) {
    WriteBytesToFile(damaged, bytes);
    wizard->LoadProject(damaged);
    wizard->Answer(BAD_FORMAT);
  }

  const CWindow pane = AddObject(IDC_ADD_IMAGE, IDW_PANE_IMAGE);
  for (const std::string name : {"start.png", "film.jpg"}) {
    const Bytes picture = BytesOfFile(ProductPath("skin\\" + name));
    WriteBytesToFile(temp.Path(name), ByteSpan(picture).first(100));
    SendNotifyMessageA(pane, WM_COMMAND, ID_IMAGE_FROM_FILE, 0);
    wizard->ChooseFile(temp.Path(name));
    wizard->Answer("Can not open file");
  }
  Press(pane, IDCANCEL);

  GoToSavePage();
  Save(target.Path("movie.svp"));
  EXPECT_TRUE(BytesOfFile(target.Path("movie.svp")) == whole);
}

// A stream whose frames are cut off from their entries is refused at once. Frames that are whole in form but
// not in content are found only by the save, which must not blame the disk.
TEST_F(Surroundings, ADamagedStreamIsRefusedAtLoadOrSaidToBeDamagedAtSave) {
  const Bytes whole = BytesOfFile(project);
  const uint32_t streamLength = CByteReader(ByteSpan(whole).subspan(1)).U32();
  Bytes refused = whole;
  std::fill_n(refused.begin() + STREAM_START + streamLength / 2, streamLength / 2, 0xFF);
  WriteBytesToFile(temp.Path("refused.svp"), refused);

  Bytes damaged = whole;
  CFile file(project, "rb");
  CRecordReader reader(file, STREAM_START, STREAM_START + streamLength);
  constexpr size_t FRAME_HEAD_SIZE = 36;
  while (const auto record = reader.Next()) {
    if (record->IsFrame() && record->offset > STREAM_START + streamLength / 2)
      std::fill_n(damaged.begin() + static_cast<ptrdiff_t>(record->offset + FRAME_HEAD_SIZE),
                  record->length - FRAME_HEAD_SIZE, 0xFF);
  }
  WriteBytesToFile(temp.Path("damaged.svp"), damaged);

  wizard.emplace(temp);
  wizard->LoadProject(temp.Path("refused.svp"));
  wizard->Answer(BAD_FORMAT);
  wizard->LoadProject(temp.Path("damaged.svp"));
  Press(wizard->Page(IDW_PAGE_EDIT), IDC_PLAY_PAUSE);
  GoToSavePage();
  BeginSave(target.Path("movie.exe"));
  wizard->AwaitDialog("REKALO");
  Screenshot("damaged-movie");
  wizard->Answer("Movie data is damaged, can not write file");
  wizard->AwaitSaved();
  ExpectRefused(target.Path("movie.avi"), "Movie data is damaged, can not write file");
  EXPECT_EQ(wizard->Close(), 0u);
}

// It may be all that is left of a recording.
TEST_F(Surroundings, AnAutoSaveThatCannotBeRecoveredIsKeptUnderAFreeNameThatLaterAutoSavesLeaveAlone) {
  const Bytes unreadable{1, 2, 3};
  WriteBytesToFile(autoSave, unreadable);
  WriteBytesToFile(temp.Path("tembrioauto 1.svp"), EARLIER);
  wizard.emplace(temp);
  wizard->Answer("recover it?", IDYES);
  wizard->Answer(BAD_FORMAT);
  const std::string kept = temp.Path("tembrioauto 2.svp");
  wizard->AwaitDialog("REKALO");
  Screenshot("kept-auto-save");
  EXPECT_NE(wizard->Answer("It is kept as").find("tembrioauto 2.svp"), std::string::npos);
  EXPECT_EQ(BytesOfFile(kept), unreadable);
  EXPECT_EQ(BytesOfFile(temp.Path("tembrioauto 1.svp")), EARLIER);

  wizard->LoadProject(project);
  AutoSave();
  EXPECT_TRUE(BytesOfFile(autoSave) == BytesOfFile(project));
  EXPECT_EQ(wizard->Close(), 0u);
  EXPECT_FALSE(CFile(autoSave, "rb").IsOpen());
  EXPECT_EQ(BytesOfFile(kept), unreadable);
}

// Every name that it could be kept under is taken. The auto-saves would replace it, so there are none, also
// after a moment in which another program holds it.
TEST_F(Surroundings, AnAutoSaveThatCanBeNeitherRecoveredNorKeptStopsTheAutoSavesWithOneMessage) {
  constexpr int KEPT_NAMES = 1000;
  const Bytes unreadable{1, 2, 3};
  WriteBytesToFile(autoSave, unreadable);
  for (int number = 1; number <= KEPT_NAMES; ++number)
    WriteBytesToFile(temp.Path(Format("tembrioauto %d.svp", number)), EARLIER);
  wizard.emplace(temp);
  wizard->Answer("recover it?", IDYES);
  wizard->Answer(BAD_FORMAT);
  wizard->AwaitDialog("REKALO");
  Screenshot("auto-save-off");
  EXPECT_NE(wizard->Answer("No auto-save is made").find("tembrioauto.svp"), std::string::npos);

  wizard->LoadProject(project);
  AutoSave();
  CKernelHandle held = HoldFile(autoSave);
  AutoSave();
  held.reset();
  AutoSave();
  ExpectNoMessage();
  EXPECT_EQ(BytesOfFile(autoSave), unreadable);
  EXPECT_EQ(wizard->Close(), 0u);
  EXPECT_EQ(BytesOfFile(autoSave), unreadable);
}

// Another program holds it at the start, and it cannot be read or moved aside then. It stays for the next
// run.
TEST_F(Surroundings, AnAutoSaveThatIsHeldAtTheStartIsOfferedAndKeptInItsPlace) {
  WriteBytesToFile(autoSave, BytesOfFile(project));
  CKernelHandle held = HoldFile(autoSave);
  wizard.emplace(temp);
  wizard->Answer("recover it?", IDYES);
  wizard->Answer("Can not open file");
  wizard->Answer("No auto-save is made");
  held.reset();
  EXPECT_EQ(wizard->Close(), 0u);

  EXPECT_TRUE(BytesOfFile(SaveRecovered()) == BytesOfFile(project));
}

// A virus scanner or a backup may hold the auto-save for a while. The user is told once, and it is made soon
// after the other program lets go, on the Save page too, where there are no auto-saves at other times.
TEST_F(Surroundings, AnAutoSaveThatAnotherProgramHoldsIsToldOnceAndMadeSoonAfterItLetsGo) {
  Open();
  Await("the project's auto-save", [&] { return SizeOnDisk(autoSave) == SizeOfFile(project); });
  CKernelHandle held = HoldFile(autoSave);
  Press(AddObject(IDC_ADD_MOSAIC, IDW_PANE_BLUR), IDOK);
  BeginAutoSave();
  wizard->AwaitDialog("REKALO");
  Screenshot("auto-save-held");
  EXPECT_NE(wizard->Answer(HELD).find("tembrioauto.svp"), std::string::npos);
  AutoSave();
  ExpectNoMessage();
  EXPECT_EQ(SizeOnDisk(autoSave), SizeOfFile(project));

  const std::string changed = target.Path("changed.svp");
  wizard->SaveProject(changed);
  GoToSavePage();
  held.reset();
  Await("the auto-save", [&] { return SizeOnDisk(autoSave) == SizeOfFile(changed); });
  EXPECT_TRUE(BytesOfFile(autoSave) == BytesOfFile(changed));
  ExpectNoMessage();
}

// Only a file is an auto-save.
TEST_F(Surroundings, AFolderOfTheAutoSavesNameIsNeitherOfferedNorMovedAside) {
  ASSERT_TRUE(CreateDirectoryA(autoSave.c_str(), nullptr));
  wizard.emplace(temp);
  ExpectNoMessage();
  EXPECT_EQ(wizard->Close(), 0u);
  EXPECT_TRUE(GetFileAttributesA(autoSave.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA(temp.Path("tembrioauto 1.svp").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The first project's only copy was replaced by the second movie's, when the path stayed in the File box.
TEST_F(Surroundings, LoadProjectAsksBeforeItDiscardsUnsavedWorkAndTheNextMovieHasNoFileYet) {
  const std::string other = temp.Path("other.svp");
  WriteBytesToFile(other, BytesOfFile(project));
  Open();
  GoToSavePage();
  Save(target.Path("movie.exe"));
  Press(wizard->Page(IDW_PAGE_SAVE), IDC_BACK);
  Press(AddObject(IDC_ADD_ZOOM, IDW_PANE_ZOOM), IDOK);

  wizard->LoadProject(other);
  wizard->AwaitDialog("REKALO");
  Screenshot("discard-question");
  wizard->Answer("Current movie is not saved, discard it?", IDNO);
  const std::string zoomed = target.Path("zoomed.svp");
  wizard->SaveProject(zoomed);
  EXPECT_FALSE(BytesOfFile(zoomed) == BytesOfFile(other)) << "The zoom was kept";

  wizard->LoadProject(other);  // Nothing is lost now, so nothing is asked.
  Press(wizard->Page(IDW_PAGE_EDIT), IDOK);
  EXPECT_EQ(wizard->Page(IDW_PAGE_SAVE).Item(IDC_PATH).Text(), "");

  Press(wizard->Page(IDW_PAGE_SAVE), IDC_BACK);
  Press(AddObject(IDC_ADD_ZOOM, IDW_PANE_ZOOM), IDOK);
  wizard->LoadProject(zoomed);
  wizard->Answer("Current movie is not saved, discard it?", IDYES);
  wizard->Page(IDW_PAGE_EDIT);
  EXPECT_EQ(wizard->Close(), 0u);
}

TEST_F(Surroundings, WithoutAMicrophoneARecordingWithSoundIsSavedSilent) {
  const CStage stage(CRect::At(200, 150, 320, 240));
  wizard.emplace(temp);
  Press(wizard->Page(IDW_PAGE_CAPTURE), IDC_INCLUDE_AUDIO);
  wizard->RecordAndEdit(stage.Window(), std::chrono::milliseconds(200));
  GoToSavePage();
  for (const char* name : OUTPUTS) Save(target.Path(name));
}

TEST_F(Surroundings, WithoutAMicrophoneARedubIsRefusedAndTheSoundStays) {
  Open();
  Press(wizard->Page(IDW_PAGE_EDIT), IDC_AUDIO_REDUB);
  const CWindow dialog = wizard->AwaitDialog("Audio Re-dub");
  Press(dialog, IDC_START_REDUB);
  wizard->Answer("Can not open the microphone");
  CWizard::AwaitClosed(dialog);

  GoToSavePage();
  Save(target.Path("movie.svp"));
  EXPECT_TRUE(BytesOfFile(target.Path("movie.svp")) == BytesOfFile(project));
}

}  // namespace
