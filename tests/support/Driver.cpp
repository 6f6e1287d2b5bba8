#include "tests/support/Driver.h"

#include <dlgs.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr auto PATIENCE = std::chrono::seconds(90);
constexpr int MESSAGE_TEXT_ID = 0xFFFF;

// A scaled desktop must look the same to the driver as to the program.
const bool dpiAware = SetProcessDPIAware();

// The first message may start a modal loop and so not return; the second is answered from within that loop.
void SendAndSettle(CWindow window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  SendNotifyMessageA(window, message, wParam, lParam);
  window.Send(WM_NULL);
}

int FileNameId(CWindow dialog) { return dialog.Item(cmb13).IsVisible() ? cmb13 : edt1; }

// "error N: " and the system's text for the code.
std::string ErrorText(DWORD code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = "error " + std::to_string(code);
  if (length) message += ": " + std::string(text, length);
  LocalFree(text);
  while (message.ends_with('\n') || message.ends_with('\r') || message.ends_with(' ')) message.pop_back();
  return message;
}

// Linux puts the heap of Wine's loader at random up to 1 GiB above the loader, which lies low in memory, and
// now and then over the fixed address of the page of shared user data. Wine then prints "failed to map the
// shared user data: c0000018" (conflicting addresses), the new process ends before it runs any code of its
// own, and CreateProcess fails with ERROR_INTERNAL_ERROR. The next start places the heap anew. (The test
// desktop turns that randomness off where the system lets it.)
constexpr int START_ATTEMPTS = 3;

// 0 when the process is there, suspended; otherwise the error of the last attempt.
DWORD StartSuspended(const std::string& path, WORD show, PROCESS_INFORMATION& process) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = show;
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                       &startup, &process))
      return 0;
    const DWORD error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR || attempt == START_ATTEMPTS) return error;
    std::fprintf(stderr, "Starting %s again after %s\n", path.c_str(), ErrorText(error).c_str());
  }
}

}  // namespace

void Await(const std::string& what, const std::function<bool()>& condition) {
  if (WaitUntil(condition, PATIENCE)) return;
  Screenshot("timeout");
  throw std::runtime_error("Waited in vain for " + what);
}

CWindow AwaitControl(CWindow parent, int id) {
  Await("control " + std::to_string(id), [&] {
    return parent.Item(id).IsVisible() && parent.Item(id).IsEnabled() &&
           CWindow(GetAncestor(parent, GA_ROOT)).IsEnabled();
  });
  return parent.Item(id);
}

void Press(CWindow parent, int buttonId) { SendAndSettle(AwaitControl(parent, buttonId), BM_CLICK); }

void Type(CWindow parent, int editId, const std::string& text) {
  const CWindow edit = AwaitControl(parent, editId);
  edit.Send(EM_SETSEL, 0, -1);
  edit.Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void Pick(CWindow parent, int comboId, int index) {
  const CWindow combo = AwaitControl(parent, comboId);
  combo.Send(CB_SETCURSEL, index);
  SendAndSettle(parent, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(HWND{combo}));
}

void Screenshot(const std::string& name) {
  const char* const folder = std::getenv("REKALO_SCREENSHOTS");
  // The pause is for the eye: nothing tells when another program has finished painting.
  if (folder) RunOnHost("sleep 0.3; import -window root '" + std::string(folder) + "/" + name + ".png'");
}

CProgram::CProgram(const std::string& path, const std::string& tempFolder, WORD show)
    : m_job(CreateJobObjectA(nullptr, nullptr)) {
  // Wine starts its shell on first use, and the shell must not fall into the job and end with it.
  GetDesktopWindow();
  char ownTemp[MAX_PATH + 1];
  GetTempPathA(sizeof ownTemp, ownTemp);
  SetEnvironmentVariableA("TMP", tempFolder.c_str());
  const DWORD error = StartSuspended(path, show, m_process);
  SetEnvironmentVariableA("TMP", ownTemp);
  if (error) throw std::runtime_error("Cannot start " + path + ", " + ErrorText(error));
  AssignProcessToJobObject(m_job, m_process.hProcess);
  ResumeThread(m_process.hThread);
}

CProgram::~CProgram() {
  Kill();
  for (const HANDLE handle : {m_process.hThread, m_process.hProcess, m_job}) CloseHandle(handle);
}

void CProgram::Kill() {
  TerminateJobObject(m_job, EXIT_FAILURE);
  WaitForSingleObject(m_process.hProcess, INFINITE);
}

bool CProgram::IsRunning() const { return WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT; }

DWORD CProgram::AwaitExit() const {
  Await("the program to end", [&] { return !IsRunning(); });
  DWORD code = 0;
  GetExitCodeProcess(m_process.hProcess, &code);
  return code;
}

std::vector<CWindow> CProgram::Windows() const {
  std::vector<CWindow> windows;
  const WNDENUMPROC collect = [](HWND window, LPARAM list) CALLBACK -> BOOL {
    reinterpret_cast<std::vector<CWindow>*>(list)->push_back(window);
    return TRUE;
  };
  EnumThreadWindows(m_process.dwThreadId, collect, reinterpret_cast<LPARAM>(&windows));
  std::erase_if(windows, [](CWindow window) { return !window.IsVisible(); });
  return windows;
}

CWindow CProgram::FindDialog(const std::string& title) const {
  for (const CWindow window : Windows()) {
    if (window.Text() == title) return window;
  }
  return {};
}

CWindow CProgram::AwaitWindow(const std::string& what, const std::function<bool(CWindow)>& matches) const {
  CWindow found;
  const auto look = [&] {
    const std::vector<CWindow> windows = Windows();
    const auto match = std::find_if(windows.begin(), windows.end(), matches);
    if (match != windows.end()) found = *match;
    return found || !IsRunning();
  };
  WaitUntil(look, PATIENCE);
  if (found) return found;

  Screenshot("timeout");
  std::string instead =
      IsRunning() ? "; the program shows" : "; the program ended with " + std::to_string(AwaitExit());
  for (const CWindow window : Windows())
    instead += " [" + window.Text() + ": " + window.Item(MESSAGE_TEXT_ID).Text() + "]";
  throw std::runtime_error("Waited in vain for " + what + instead);
}

CWindow CProgram::AwaitDialog(const std::string& title) const {
  return AwaitWindow("the dialog " + title, [&](CWindow window) { return window.Text() == title; });
}

void CProgram::AwaitClosed(CWindow window) {
  Await("a window to close", [&] { return !IsWindow(window); });
}

// Posted: when a sent message ends a dialog, Wine's modal loop drops the next message in the queue.
void CProgram::Dismiss(CWindow dialog, int buttonId) {
  AwaitControl(dialog, buttonId).Post(BM_CLICK);
  AwaitClosed(dialog);
}

std::vector<std::string> CProgram::MessageTexts() const {
  std::vector<std::string> texts;
  for (const CWindow window : Windows()) {
    if (const CWindow text = window.Item(MESSAGE_TEXT_ID)) texts.push_back(text.Text());
  }
  return texts;
}

std::string CProgram::Answer(const std::string& text, int buttonId) const {
  const CWindow box = AwaitWindow("the message " + text, [&](CWindow window) {
    return window.Item(MESSAGE_TEXT_ID).Text().find(text) != std::string::npos;
  });
  const std::string wholeText = box.Item(MESSAGE_TEXT_ID).Text();
  // Windows gives a lone OK button the id of Cancel.
  Dismiss(box, box.Item(buttonId) ? buttonId : IDCANCEL);
  return wholeText;
}

void CProgram::ChooseFile(const std::string& path) const {
  const CWindow dialog =
      AwaitWindow("a file dialog", [](CWindow window) { return window.Item(FileNameId(window)); });
  AwaitControl(dialog, FileNameId(dialog)).SetText(path);
  AwaitControl(dialog, IDOK).Post(BM_CLICK);
  Await("the file dialog to close", [&] {
    for (const CWindow question : Windows()) {
      if (GetWindow(question, GW_OWNER) == dialog && question.Item(IDYES)) Dismiss(question, IDYES);
    }
    return !IsWindow(dialog);
  });
}
