#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "tests/export/TestMovie.h"
#include "tests/support/Wizard.h"

// What a self-playing executable holds.
struct CSavedMovie {
  explicit CSavedMovie(const std::string& path);

  // The picture that shows at a time.
  const CQxImage& At(uint32_t time) const { return *std::prev(pictures.upper_bound(time))->second; }

  std::map<uint32_t, SharedImage> pictures;
  std::map<uint32_t, CRect> zooms;
  CSoundFormat soundFormat;
  Bytes sound;
  uint32_t duration = 0;
};

// The real program on its Edit page, with a test movie loaded. Points and rectangles are the frame's.
class Editing : public testing::Test {
 protected:
  static constexpr CSize FRAME{320, 240};

  void Open(CRecordingPlan plan = {});
  // In a new run of the program.
  void OpenProject(const std::string& path);

  // Clicks on the timeline, and waits until the preview shows the frame with that number.
  void Seek(uint32_t time, int frameNumber);
  void AwaitFrame(int frameNumber) const;
  int ShownLevel(CPoint point) const;  // Of green.
  bool ShowsWhite(CPoint point) const { return ShownLevel(point) > 240; }
  CPoint OnScreen(CPoint point) const;
  void Drag(CPoint from, CPoint to) const;

  // Returns the new object's pane.
  CWindow Add(int buttonId, int paneId) const;
  void ClosePane(CWindow pane, int buttonId) const;
  void Cut(uint32_t start, uint32_t end);

  // Saves the project and reads its objects back.
  ObjectList SavedObjects();
  CSavedMovie Export();

  CTempFolder temp;
  std::optional<CWizard> wizard;
  CWindow page;
  uint32_t duration = 0;  // Of the movie as it is now.
};
