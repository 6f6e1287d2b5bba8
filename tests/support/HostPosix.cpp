/*
 * Runs shell commands directly on a POSIX host, where host paths and local paths are the same.
 */
#include <sys/wait.h>

#include <cstdio>

#include "tests/support/TestSupport.h"

CHostResult RunOnHost(const std::string& command) {
  CHostResult result;
  // The exec line redirects the shell itself, so it covers every line of the command.
  std::FILE* pipe = popen(("exec 2>&1 </dev/null\n" + command).c_str(), "r");
  if (!pipe) return result;
  for (int c; (c = std::getc(pipe)) != EOF;) result.output += static_cast<char>(c);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

std::string HostPath(const std::string& path) { return "'" + path + "'"; }

std::string LocalPath(const std::string& hostPath) { return hostPath; }
