#pragma once

#include <gtest/gtest.h>

#include "framework/Process.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/RecordStream.h"
#include "recorder/capture/RecordTicker.h"
#include "recorder/capture/ScrCapThread.h"
#include "recorder/capture/WriteThread.h"
#include "tests/support/Driver.h"
#include "tests/support/Stage.h"

struct CRecord : CStreamRecordHeader {
  Bytes payload;
};

// Stands where the main frame would, with a window to film.
class Recording : public testing::Test, public IRecordingHost {
 protected:
  static constexpr CRect AREA = CRect::At(301, 203, 330, 250);  // Neither side is a multiple of 16.
  static constexpr COLORREF BLUE = RGB(0, 0, 255);

  Recording() {
    theGlobal.captureRect = AREA;
    theGlobal.frameRate = FRAME_RATE_FASTEST;
    theGlobal.includeAudio = false;
  }
  ~Recording() override { theGlobal.Shutdown(); }

  void OnRecordingStarted() override {
    events += "started ";
    countdown();
  }
  bool LoadRecording(const std::string& file) override {
    events += "loaded ";
    CFile in(file, "rb");
    CRecordReader reader(in);
    records.clear();
    while (const auto record = reader.Next()) records.push_back({*record, reader.Payload(*record).value()});
    bytesAfterLastRecord = in.Size() - reader.Position();
    return true;
  }
  void OnRecordingStopped() override { events += "stopped "; }
  void ShowRecordingError(const char* textKey) override { events += textKey + std::string(" "); }

  void AwaitFrames(int count) {
    const int goal = theCaptureThread.FrameCount() + count;
    Await("frames", [&] {
      ticker.OnTick();
      return theCaptureThread.FrameCount() >= goal;
    });
  }

  void Stop() {
    Await("the stop", [] {
      theGlobal.StopRecording();
      return !theGlobal.IsCapturing();
    });
  }

  size_t CountOf(RecordKind kind) const {
    return std::count_if(records.begin(), records.end(), [&](auto& record) { return record.Kind() == kind; });
  }

  const std::string path = TempFolder() + "rekalo.scv";
  CStage stage{AREA, BLUE};
  CRecordTicker ticker;
  std::function<void()> countdown = [] {};  // Runs just before the capture starts.
  std::string events;
  std::vector<CRecord> records;
  uint64_t bytesAfterLastRecord = 0;
};
