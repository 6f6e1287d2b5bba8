#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/Window.h"
#include "tests/support/Input.h"
#include "tests/support/TestSupport.h"

// Operating a program from outside, as a user would. Whatever waits has a deadline, and then throws an
// exception that says what it waited for, which fails the running test.

void Await(const std::string& what, const std::function<bool()>& condition);

// A control of a page or dialog, once it can be seen and used.
CWindow AwaitControl(CWindow parent, int id);
// These return when the program has dealt with it, or has opened a dialog over it.
void Press(CWindow parent, int buttonId);
void Type(CWindow parent, int editId, const std::string& text);
void Pick(CWindow parent, int comboId, int index);

// Saves the whole screen as NAME.png in the folder that the variable REKALO_SCREENSHOTS names, if it is set.
void Screenshot(const std::string& name);

// A running program. It is ended at the end of the scope, together with everything it has started.
class CProgram {
 public:
  // The program keeps its temporary files in `tempFolder`.
  CProgram(const std::string& path, const std::string& tempFolder, WORD show = SW_SHOWNORMAL);
  ~CProgram();
  CProgram(const CProgram&) = delete;
  CProgram& operator=(const CProgram&) = delete;

  // The top-level windows that can be seen, the foremost first.
  std::vector<CWindow> Windows() const;
  // Null when no such window can be seen.
  CWindow FindDialog(const std::string& title) const;
  CWindow AwaitDialog(const std::string& title) const;
  // Also fails at once when the program ends, and names the windows it shows instead.
  CWindow AwaitWindow(const std::string& what, const std::function<bool(CWindow)>& matches) const;
  // A dialog that has just been dismissed.
  static void AwaitClosed(CWindow window);
  // Presses a button that closes the dialog, and waits for that.
  static void Dismiss(CWindow dialog, int buttonId);

  // The texts of the message boxes that can be seen.
  std::vector<std::string> MessageTexts() const;
  // Waits for a message box that holds `text`, presses the button and returns the whole text.
  std::string Answer(const std::string& text, int buttonId = IDOK) const;
  // Waits for a file dialog, enters the path and accepts it, agreeing to replace a file.
  void ChooseFile(const std::string& path) const;

  bool IsRunning() const;
  // The exit code.
  DWORD AwaitExit() const;
  // As a crash would.
  void Kill();

 private:
  HANDLE m_job;
  PROCESS_INFORMATION m_process{};
};
