#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "framework/Handles.h"
#include "tests/export/TestMovie.h"
#include "tests/support/Wizard.h"

// The files of a folder by name, each with a digest of its bytes.
using FolderContents = std::map<std::string, size_t>;
FolderContents ContentsOf(const CTempFolder& folder);

// Stands for a file that an earlier save has made.
const Bytes EARLIER{'o', 'l', 'd'};

uint64_t SizeOfFile(const std::string& path);
// By the file's attributes, without opening it, as the program could not replace a file that is open. 0 when
// there is no file.
uint64_t SizeOnDisk(const std::string& path);

// Opens the file and shares it with nobody, as a virus scanner or a backup may for a moment.
CKernelHandle HoldFile(const std::string& path);

// The real program, a small project with sound, and a folder to save in.
class Faults : public testing::Test {
 protected:
  static constexpr char CANNOT_WRITE[] = "Can not write file";
  static constexpr char BAD_FORMAT[] = "Bad format when reading from project file";
  static constexpr char HELD[] = "No auto-save is made until it lets go";
  static constexpr size_t STREAM_START = 13;  // In a project file.
  static constexpr const char* OUTPUTS[] = {"movie.svp", "movie.exe", "movie.avi"};

  Faults();

  // A new run, up to the Edit page with the project.
  void Open();
  // A new run, up to the Edit page with the project and a mosaic, which is auto-saved. Returns a copy of that
  // auto-save.
  Bytes OpenAndChange();
  // A new run, up to the Edit page with the auto-save.
  void Recover();
  // Recover, and then save what it brought back as a project. Returns that project's path.
  std::string SaveRecovered();
  // Returns the new object's pane.
  CWindow AddObject(int buttonId, int paneId);
  // From the Edit page. Saving a movie will not also save the project.
  void GoToSavePage();

  // On the Save page. The extension chooses between a project and the two kinds of movie.
  void BeginSave(const std::string& path);
  void Save(const std::string& path);
  void ExpectRefused(const std::string& path, const std::string& message = CANNOT_WRITE);
  // The stream section of a project file.
  static Bytes StreamOf(const std::string& projectPath);
  // A new run that records the window, with room for `bytes` of any file.
  void StartRecording(CWindow window, uint64_t bytes);
  // As when the interval is over, whatever the program shows then.
  void AutoSaveDue();
  // On the Edit page, as when the interval is over.
  void BeginAutoSave();
  void AutoSave();
  // Once the program has dealt with all that came before, it waits for the user with no message.
  void ExpectNoMessage();

  // The running program can write nothing beyond that position of any file. CMakeLists.txt tells what
  // follows.
  void LimitFileSize(uint64_t bytes);
  void LiftLimit();

  CTempFolder temp;
  CTempFolder target;
  const std::string project = temp.Path("start.svp");
  const std::string autoSave = temp.Path("tembrioauto.svp");
  // Beside the working file, from the start of a recording until an auto-save holds it.
  const std::string recordingMark = temp.Path("tembrioauto.rec");
  std::optional<CWizard> wizard;

 private:
  void SetLimit(const std::string& limit);
};
