/*
 * Runs shell commands on the host from a Windows program under Wine, and translates paths between
 * the two. RunOnHost writes the command to a script in a temporary folder, starts it with the
 * host's shell and polls for the status file.
 */
#include <windows.h>

#include <algorithm>

#include "base/File.h"
#include "tests/support/TestSupport.h"

namespace {

std::string UnixName(const std::string& path) {
  using Converter = char*(CDECL*)(const wchar_t*);
  static const auto convert = reinterpret_cast<Converter>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
  // One wide character per byte is enough, as no character takes fewer bytes than that.
  std::wstring wide(path.size(), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                      static_cast<int>(wide.size()));
  char* const converted = convert(wide.c_str());
  const std::string name = converted ? converted : "";
  // Wine allocates the name on the process heap and leaves freeing it to the caller.
  HeapFree(GetProcessHeap(), 0, converted);
  return name;
}

}  // namespace

// Wine starts a host program but gives no handle to wait on, so the script leaves its status in a file.
CHostResult RunOnHost(const std::string& command) {
  const CTempFolder folder;
  const std::string output = folder.Path("output");
  const std::string status = folder.Path("status");
  const std::string script =
      "(" + command + "\n) >" + HostPath(output) + " 2>&1 </dev/null\necho $? >" + HostPath(status);
  WriteBytesToFile(folder.Path("script"), Bytes(script.begin(), script.end()));

  std::string commandLine = "sh \"" + UnixName(folder.Path("script")) + '"';
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(LocalPath("/bin/sh").c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return {};
  }

  const auto text = [](const std::string& path) {
    const Bytes bytes = ReadWholeFile(path).value_or(Bytes());
    return std::string(bytes.begin(), bytes.end());
  };
  // The status is written after the command has ended, so the output is complete by then. Waiting
  // for the newline avoids reading a half-written number; a missing file reads as empty.
  if (!WaitUntil([&] { return text(status).ends_with('\n'); }, std::chrono::minutes(3))) return {};
  return {std::stoi(text(status)), text(output)};
}

std::string HostPath(const std::string& path) { return "'" + UnixName(path) + "'"; }

std::string LocalPath(const std::string& hostPath) {
  // Wine's drive Z: stands for the host's root folder by default.
  std::string path = "Z:" + hostPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}
