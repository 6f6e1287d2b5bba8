#pragma once

#include <string>
#include <vector>

#include "recorder/export/Export.h"
#include "recorder/export/SoundConverter.h"
#include "recorder/export/SoundPlan.h"
#include "recorder/export/WaveFile.h"

// Writes the sound of a movie as the WAV file that goes into an AVI: a GSM recording as it is, a PCM
// recording as 8 bits at 8000 Hz, with silence in the gaps.
class CAviSoundTrack {
 public:
  explicit CAviSoundTrack(const CExportSource& source);

  bool IsEmpty() const { return m_entries.empty(); }
  // The bytes that Write is going to produce, give or take a block.
  uint64_t Size() const;

  // Neither is for an empty track. Write also closes the file.
  bool Create(const std::string& path);
  bool Write(const ExportProgress& progress);

 private:
  CWaveFormat FillExportWaveFormat() const;
  uint32_t SamplesIn(uint32_t bytes) const;
  bool WritePacket(ByteSpan packet);
  bool WriteSilence(uint64_t samples);
  bool WriteConverted(const std::optional<Bytes>& sound);

  const CExportSource m_source;
  const CSoundFormat m_format;    // Of the recording.
  std::vector<size_t> m_entries;  // The movie's sound entries, and for each its placement.
  std::vector<CSoundPlacement> m_plan;
  CSoundConverter m_converter;  // From PCM, which in a GSM recording is only the silence.
  CWaveFile m_file;
};
