#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <string>

#include "base/Bytes.h"

// Writes a WAV file with the chunks "fmt ", "fact" and "data".
class CWaveFile {
 public:
  CWaveFile() = default;
  ~CWaveFile() { Close(); }
  CWaveFile(const CWaveFile&) = delete;
  CWaveFile& operator=(const CWaveFile&) = delete;

  // `format` is followed in memory by its cbSize extra bytes.
  bool Create(const std::string& path, const WAVEFORMATEX& format);
  bool Write(ByteSpan bytes, uint32_t samples);

  // Fills in the sizes and the number of samples. True when a file was being written and is now complete.
  bool Close();

 private:
  bool BeginChunk(MMCKINFO& chunk, FOURCC id);
  bool EndChunk(MMCKINFO& chunk);
  bool Put(const void* bytes, size_t count);

  std::string m_path;
  HMMIO m_file = nullptr;
  bool m_isWriting = false;  // The chunks are in place, and no write has failed.
  MMCKINFO m_riffChunk{};
  MMCKINFO m_dataChunk{};
  MMCKINFO m_factChunk{};
  uint32_t m_sampleCount = 0;
};
