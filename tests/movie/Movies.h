#pragma once

#include <gtest/gtest.h>

#include "recorder/edit/ObjectStore.h"
#include "tests/export/TestMovie.h"

// Coded as 192x16: just the counter, for tests that decode many frames.
constexpr CSize COUNTER_ONLY{COUNTER_AREA.Width(), COUNTER_AREA.Height()};

// The number of the frame that the movie shows; -1 without a picture.
inline int FrameShownBy(const CQovPlayer& movie) {
  CQxImage picture;
  return movie.GetImage(picture) ? FrameNumberOf(picture) : -1;
}

inline int FrameAt(CQovPlayer& movie, uint32_t time) { return movie.SeekTo(time) ? FrameShownBy(movie) : -1; }

inline CRecordEntry Entry(RecordKind kind, uint32_t time, uint32_t length = 0) {
  CRecordEntry entry;
  entry.word = CStreamRecordHeader::For(kind, time, length).word;
  entry.length = length;
  return entry;
}

// All that an undo step brings back.
inline Bytes EditStateOf(const CProjectState& project, const CQovPlayer& movie) {
  Bytes state;
  CByteWriter out(state);
  WriteObjects(out, project.objects);
  for (CRecordEntry entry : movie.Entries()) {
    entry.blockMap.clear();
    entry.WriteShortForm(out);
  }
  return state;
}

// What Load makes of a frame: its block map and thumbnail, as a project holds them.
inline Bytes AnalysisOf(const CRecordEntry& frame) {
  Bytes analysis = frame.blockMap;
  CByteWriter out(analysis);
  out.U8(frame.thumbnail != nullptr);
  if (frame.thumbnail) WriteStoredImage(out, *frame.thumbnail);
  return analysis;
}
