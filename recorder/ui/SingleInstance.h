#pragma once

#include "framework/Handles.h"

// Keeps other copies of the program from running for as long as it lives.
class CSingleInstance {
 public:
  // False when another copy runs; its main window, found by its title, is then brought to the front.
  bool Check(const char* mutexName, const char* windowTitle);

 private:
  CKernelHandle m_mutex;
};
