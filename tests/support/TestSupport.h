#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "base/Bytes.h"

// Polls until the condition holds; false when the time is up first.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(30));

// A new empty folder, removed with its contents at the end of the scope.
class CTempFolder {
 public:
  CTempFolder();
  ~CTempFolder();
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;

  // The path of a file in the folder; without a name, the folder with its closing separator.
  std::string Path(const std::string& name = "") const { return m_path + name; }

 private:
  std::string m_path;
};

// The pieces, one behind the other.
Bytes Joined(std::initializer_list<Bytes> pieces);

// These fail the running test when the file cannot be read or written.
Bytes BytesOfFile(const std::string& path);
void WriteBytesToFile(const std::string& path, ByteSpan bytes);

// Outside tools (ImageMagick, ffprobe, sox, paplay, xdotool) run on the Linux host, also for a Windows test.

struct CHostResult {
  int status = -1;
  std::string output;  // Standard output and standard error.
};

// Runs a shell command on the host and waits for it.
CHostResult RunOnHost(const std::string& command);

// A path of this process as the host's shell takes it, quoted.
std::string HostPath(const std::string& path);

// A path on the host as this process opens it.
std::string LocalPath(const std::string& hostPath);

// Files of the source tree and of the built program folder.
std::string SourcePath(const std::string& name);
std::string ProductPath(const std::string& name);
