#pragma once

#include <string>

// What a recording needs of the program around it. All of it is called on the UI thread.
class IRecordingHost {
 public:
  // The capture starts when this returns.
  virtual void OnRecordingStarted() = 0;

  // Has the play thread open the complete working file and begin to parse it. False when it does not open.
  virtual bool LoadRecording(const std::string& path) = 0;

  // The after-record step.
  virtual void OnRecordingStopped() = 0;

  // A message box with the text of this key and an OK button. The main window may still be hidden.
  virtual void ShowRecordingError(const char* textKey) = 0;

 protected:
  ~IRecordingHost() = default;
};
