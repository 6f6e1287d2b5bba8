/*
 * Drives the real program through its windows and compares the files it leaves behind. Each run
 * lives in the shared `wizard`, works in `temp`, and is given `target` paths to save to by the
 * tests. Helpers whose names begin with Begin only set an action going, while Save and AutoSave
 * also wait for it to end. File size limits are set on the running process, so a run must have
 * been started first.
 */
#include "tests/faults/Faults.h"

#include "base/ByteReader.h"
#include "base/File.h"
#include "recorder/edit/ProjectFile.h"

namespace {

constexpr WPARAM TIMER_AUTOSAVE = 2;

}  // namespace

// Subfolders, with the "." and ".." entries, are skipped. Two results are equal only when names
// and digests all agree, so a stray draft shows up as well as a changed file.
FolderContents ContentsOf(const CTempFolder& folder) {
  FolderContents contents;
  WIN32_FIND_DATAA file;
  const HANDLE search = FindFirstFileA(folder.Path("*").c_str(), &file);
  do {
    if (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const Bytes bytes = BytesOfFile(folder.Path(file.cFileName));
    contents[file.cFileName] = std::hash<std::string>()({bytes.begin(), bytes.end()});
  } while (FindNextFileA(search, &file));
  FindClose(search);
  return contents;
}

uint64_t SizeOfFile(const std::string& path) { return CFile(path, "rb").Size(); }

uint64_t SizeOnDisk(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
}

CKernelHandle HoldFile(const std::string& path) {
  // Share mode 0 makes later opens by others fail until the handle is closed, and this open itself
  // fails if the file is already open elsewhere.
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
  return CKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

Faults::Faults() {
  const CTestMovie test({.duration = 200, .hasSound = true});
  // An ASSERT returns from its function, which a constructor does not allow, hence EXPECT.
  EXPECT_TRUE(WriteProject(project, test.project, test.movie));
}

void Faults::Open() {
  // `emplace` destroys the wizard of an earlier run before it constructs the new one.
  wizard.emplace(temp);
  wizard->LoadProject(project);
  wizard->Page(IDW_PAGE_EDIT);
}

Bytes Faults::OpenAndChange() {
  Open();
  Press(AddObject(IDC_ADD_MOSAIC, IDW_PANE_BLUR), IDOK);
  AutoSave();
  const Bytes changed = BytesOfFile(autoSave);
  // An auto-save without the mosaic would be no larger than the project.
  EXPECT_GT(changed.size(), SizeOfFile(project));
  return changed;
}

void Faults::Recover() {
  wizard.emplace(temp);
  wizard->Answer("recover it?", IDYES);
  wizard->Page(IDW_PAGE_EDIT);
}

std::string Faults::SaveRecovered() {
  Recover();
  GoToSavePage();
  const std::string path = target.Path("recovered.svp");
  Save(path);
  return path;
}

// The button does nothing until the preview has its first picture.
CWindow Faults::AddObject(int buttonId, int paneId) {
  const CWindow page = wizard->Page(IDW_PAGE_EDIT);
  // Each poll presses again, so a press that came too early is made up for.
  Await("the pane", [&] {
    Press(page, buttonId);
    return page.Item(paneId).IsVisible();
  });
  return page.Item(paneId);
}

void Faults::GoToSavePage() {
  Press(wizard->Page(IDW_PAGE_EDIT), IDOK);
  Press(wizard->Page(IDW_PAGE_SAVE), IDC_SAVE_PROJECT);
}

void Faults::BeginSave(const std::string& path) {
  if (path.ends_with(".avi")) return CWizard::Dismiss(wizard->BeginAvi(path), IDOK);
  if (path.ends_with(".exe")) return wizard->BeginExe(path);
  wizard->Command(ID_FILE_SAVE_PROJECT);
  wizard->ChooseFile(path);
}

void Faults::Save(const std::string& path) {
  BeginSave(path);
  wizard->AwaitSaved();
  // EARLIER has 3 bytes, so a target that still holds it does not end the wait.
  Await(path, [&] { return SizeOfFile(path) > EARLIER.size(); });
}

void Faults::ExpectRefused(const std::string& path, const std::string& message) {
  const FolderContents before = ContentsOf(target);
  BeginSave(path);
  wizard->Answer(message);
  wizard->AwaitSaved();
  EXPECT_EQ(ContentsOf(target), before) << path;
}

Bytes Faults::StreamOf(const std::string& projectPath) {
  const Bytes bytes = BytesOfFile(projectPath);
  // The length is read from bytes 1 to 4. With a length of 100, the stream is bytes 13 to 112.
  const uint32_t length = CByteReader(ByteSpan(bytes).subspan(1)).U32();
  return Bytes(bytes.begin() + STREAM_START, bytes.begin() + STREAM_START + length);
}

void Faults::StartRecording(CWindow window, uint64_t bytes) {
  wizard.emplace(temp);
  wizard->PickWindow(window);
  LimitFileSize(bytes);
  wizard->StartRecording();
}

// Returns without waiting for the handler, which may be showing a message that the test has yet to
// answer.
void Faults::AutoSaveDue() { SendNotifyMessageA(wizard->Frame(), WM_TIMER, TIMER_AUTOSAVE, 0); }

void Faults::BeginAutoSave() {
  AwaitControl(wizard->Page(IDW_PAGE_EDIT), IDC_PLAY_PAUSE);
  AutoSaveDue();
}

void Faults::AutoSave() {
  BeginAutoSave();
  // The reply comes only after the timer message sent before it has been handled.
  wizard->Frame().Send(WM_NULL);
}

void Faults::ExpectNoMessage() {
  wizard->Frame().Send(WM_NULL);
  EXPECT_TRUE(wizard->Frame().IsEnabled());
  EXPECT_EQ(wizard->MessageTexts(), std::vector<std::string>{});
}

void Faults::LimitFileSize(uint64_t bytes) { SetLimit(std::to_string(bytes)); }

void Faults::LiftLimit() { SetLimit("unlimited"); }

// The soft limit, which takes no privilege to lower or to raise again. The search for the window fails when
// another window goes meanwhile, as some do after a recording.
void Faults::SetLimit(const std::string& limit) {
  wizard->Frame();
  CHostResult result;
  const bool isSet = WaitUntil([&] {
    // The colon after each value sets the soft limit alone: 35000 becomes `--fsize=35000:`. A core
    // size of 0 keeps a crash from writing a core file.
    result = RunOnHost(
        "prlimit --pid $(xdotool search --sync --name '^REKALO$' getwindowpid)"
        " --core=0: --fsize=" +
        limit + ":");
    return result.status == 0;
  });
  // A failure here returns from this function alone, and the calling helper still goes on.
  ASSERT_TRUE(isSet) << result.output;
}
