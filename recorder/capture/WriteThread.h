#pragma once

#include "framework/WinThread.h"
#include "recorder/capture/StreamWriter.h"

// Writes each recording into the working file, so that no producer ever waits for the disk.
class CWriteThread : public CWinThread, public CStreamWriter {
 public:
  CWriteThread() : CStreamWriter(theOutputStream) {}
  ~CWriteThread() override { EndThread(); }

  // Waits while a recording runs, then takes the path and zeroes the byte count.
  void SetFile(const std::string& path);

 private:
  bool InitInstance() override;
};

extern CWriteThread theWriteThread;

// Where each recording is written, and read from afterwards.
std::string WorkingFilePath();
