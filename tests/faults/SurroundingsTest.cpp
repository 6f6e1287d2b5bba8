// Files, folders and devices that are not as one would wish.

#include "base/ByteReader.h"
#include "base/File.h"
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
  for (const size_t length : {size_t{0}, whole.size() / 2, whole.size() - 5}) {
    WriteBytesToFile(damaged, ByteSpan(whole).first(length));
    wizard->LoadProject(damaged);
    wizard->Answer("Bad format when reading from project file");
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

TEST_F(Surroundings, AProjectWithADamagedStreamOpensButGivesNoMovie) {
  constexpr size_t STREAM_START = 13;
  Bytes bytes = BytesOfFile(project);
  const uint32_t streamLength = CByteReader(ByteSpan(bytes).subspan(1)).U32();
  std::fill_n(bytes.begin() + STREAM_START + streamLength / 2, streamLength / 2, 0xFF);
  WriteBytesToFile(project, bytes);

  Open();
  Press(wizard->Page(IDW_PAGE_EDIT), IDC_PLAY_PAUSE);
  GoToSavePage();
  for (const char* name : {"movie.exe", "movie.avi"}) ExpectRefused(target.Path(name));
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
