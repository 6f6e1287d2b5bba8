#pragma once

#include <optional>
#include <vector>

#include "base/File.h"
#include "recorder/capture/RecordStream.h"
#include "recorder/capture/Sound.h"

// The movie behind a self-playing executable: the player, then a record stream, then the player's size as a
// u32. Open indexes the records; frames and sound stay in the file until they are played.
// Times are centiseconds, and never decrease within a list.
class CSelfPlayMovie {
 public:
  struct CFrame {
    uint32_t time = 0;
    CStreamRecord record;
    CRect fadeArea;  // Where the frame fades in over the one before; empty for a plain change.
  };
  struct CCursor {
    uint32_t time = 0;
    CCursorState state;
  };
  struct CZoom {
    uint32_t time = 0;
    CZoomRecord change;
  };
  struct CSound {
    uint64_t start = 0;  // Samples.
    uint32_t samples = 0;
    CStreamRecord record;
  };

  // Takes what is intact. False when there is no picture to show.
  bool Open(CFile file);
  // A stream was found, but not all of it can be read.
  bool IsDamaged() const { return m_isDamaged; }

  const CStreamHeader& Header() const { return m_header; }
  uint32_t Duration() const { return m_duration; }
  std::optional<CSoundFormat> SoundFormat() const;

  // The first is a key frame.
  const std::vector<CFrame>& Frames() const { return m_frames; }
  const std::vector<CCursor>& Cursors() const { return m_cursors; }
  const std::vector<CZoom>& Zooms() const { return m_zooms; }
  // Whole GSM blocks, in order and without overlap.
  const std::vector<CSound>& Sounds() const { return m_sounds; }

  std::optional<Bytes> Payload(const CStreamRecord& record) { return m_reader->Payload(record); }

 private:
  bool FindStream();
  bool Add(const CStreamRecord& record);
  void PlaceSounds();

  CFile m_file;
  std::optional<CRecordReader> m_reader;
  bool m_isDamaged = false;
  CStreamHeader m_header;
  uint32_t m_duration = 0;
  CRect m_nextFadeArea;
  std::vector<CFrame> m_frames;
  std::vector<CCursor> m_cursors;
  std::vector<CZoom> m_zooms;
  std::vector<CSound> m_sounds;
};
