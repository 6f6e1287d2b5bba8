#include "recorder/export/WaveFile.h"

#include <utility>

#include "base/File.h"

bool CWaveFile::Create(const std::string& path, const WAVEFORMATEX& format) {
  Close();
  m_path = path;
  m_file = mmioOpenA(m_path.data(), nullptr, MMIO_CREATE | MMIO_READWRITE | MMIO_EXCLUSIVE | MMIO_ALLOCBUF);
  if (!m_file) return false;

  m_sampleCount = 0;
  m_riffChunk = {};
  m_riffChunk.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  MMCKINFO formatChunk;
  m_isWriting = mmioCreateChunk(m_file, &m_riffChunk, MMIO_CREATERIFF) == MMSYSERR_NOERROR &&
                BeginChunk(formatChunk, mmioFOURCC('f', 'm', 't', ' ')) &&
                Put(&format, sizeof format + format.cbSize) && EndChunk(formatChunk) &&
                BeginChunk(m_factChunk, mmioFOURCC('f', 'a', 'c', 't')) &&
                Put(&m_sampleCount, sizeof m_sampleCount) && EndChunk(m_factChunk) &&
                BeginChunk(m_dataChunk, mmioFOURCC('d', 'a', 't', 'a'));
  return m_isWriting;
}

bool CWaveFile::Write(ByteSpan bytes, uint32_t samples) {
  m_isWriting = m_isWriting && Put(bytes.data(), bytes.size());
  m_sampleCount += samples;
  return m_isWriting;
}

bool CWaveFile::Close() {
  if (!m_file) return false;
  const bool isComplete =
      std::exchange(m_isWriting, false) && EndChunk(m_dataChunk) && EndChunk(m_riffChunk) &&
      mmioSeek(m_file, m_factChunk.dwDataOffset, SEEK_SET) != -1 &&
      Put(&m_sampleCount, sizeof m_sampleCount) && mmioFlush(m_file, 0) == MMSYSERR_NOERROR;
  // A buffer that met a full disk is not always reported, so the file has to show that it is all there.
  return mmioClose(std::exchange(m_file, nullptr), 0) == MMSYSERR_NOERROR && isComplete &&
         CFile(m_path, "rb").Size() >= uint64_t{m_dataChunk.dwDataOffset} + m_dataChunk.cksize;
}

bool CWaveFile::BeginChunk(MMCKINFO& chunk, FOURCC id) {
  chunk = {};
  chunk.ckid = id;
  return mmioCreateChunk(m_file, &chunk, 0) == MMSYSERR_NOERROR;
}

bool CWaveFile::EndChunk(MMCKINFO& chunk) { return mmioAscend(m_file, &chunk, 0) == MMSYSERR_NOERROR; }

bool CWaveFile::Put(const void* bytes, size_t count) {
  const auto length = static_cast<LONG>(count);
  return length == 0 || mmioWrite(m_file, static_cast<const char*>(bytes), length) == length;
}
