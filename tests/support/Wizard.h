#pragma once

#include "recorder/ui/Resource.h"
#include "tests/support/Driver.h"

// The real Rekalo.exe, and the things a user does with it.
class CWizard : public CProgram {
 public:
  explicit CWizard(const CTempFolder& temp, const std::string& path = ProductPath("Rekalo.exe"))
      : CWizard(temp.Path(), path) {}
  CWizard(const std::string& tempFolder, const std::string& path)
      : CProgram(path, tempFolder), m_workingFile(tempFolder + "rekalo.scv") {}

  // The main window, once the splash is gone.
  CWindow Frame();
  // A page (IDW_PAGE_EDIT ...), once it is shown.
  CWindow Page(int id);
  // As from the menu; nothing happens when the command is disabled.
  void Command(int id);

  // Makes the window, which must not be covered by another program, the area to record.
  void PickWindow(CWindow window);
  // Returns when the countdown is over and the stream has begun to reach the working file.
  void StartRecording();
  // Lets the recording run on; the time is the movie's content, not a wait for the program.
  static void RecordFor(std::chrono::milliseconds length);
  // Presses F10 and then a button of the after-record dialog.
  void StopRecording(int buttonId = CONTINUE_TO_EDIT);
  // All three, and waits until the Edit page can be used. Returns that page.
  CWindow RecordAndEdit(CWindow window, std::chrono::milliseconds length);

  void LoadProject(const std::string& path);
  void SaveProject(const std::string& path);
  // On the Save page. The extension chooses the kind; an AVI is written uncompressed.
  void SaveMovie(const std::string& path);
  // SaveMovie in steps. BeginAvi returns the codec dialog.
  void BeginExe(const std::string& path) { BeginSave(IDC_KIND_EXE, path); }
  CWindow BeginAvi(const std::string& path);
  void AwaitSaved();
  // Closes the main window, agreeing if it asks. Returns the exit code.
  DWORD Close();

  const std::string& WorkingFile() const { return m_workingFile; }

  // Whether a cell of the Optimize page's strip of frames shows a thumbnail, and not the blank box of a frame
  // that has none.
  static bool ShowsThumbnail(CWindow optimizePage, int cell);

  static constexpr int CONTINUE_TO_EDIT = IDCANCEL;
  static constexpr int CONTINUE_TO_OPTIMIZE = IDOK;
  static constexpr char AFTER_RECORD_TITLE[] = "Recording stoped";

 private:
  void BeginSave(int kindId, const std::string& path);

  std::string m_workingFile;
  CWindow m_frame;
};
