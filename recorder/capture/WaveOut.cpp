#include "recorder/capture/WaveOut.h"

#include "recorder/capture/WaveFormat.h"

namespace {

constexpr size_t PREBUFFER_PACKETS = 2;

}  // namespace

bool CWaveOut::Open(const CSoundFormat& format) {
  const std::scoped_lock lock(m_lock);
  Close();
  HWAVEOUT device;
  if (waveOutOpen(&device, WAVE_MAPPER, CWaveFormat::Of(format).Get(), 0, 0, CALLBACK_NULL) !=
      MMSYSERR_NOERROR)
    return false;
  m_device = device;
  return true;
}

void CWaveOut::Close() {
  const std::scoped_lock lock(m_lock);
  Stop();
  if (m_device) waveOutClose(std::exchange(m_device, nullptr));
}

void CWaveOut::AddBuffer(ByteSpan packet) {
  const std::scoped_lock lock(m_lock);
  if (!m_device || packet.empty()) return;
  FreeDoneBuffers();
  if (PeakOf(packet) < DropThreshold(m_queue.size())) return;

  CAudioBlock& added = m_queue.emplace_back(Bytes(packet.begin(), packet.end()));
  if (!m_prebuffering) {
    added.PlayOn(m_device);
  } else if (m_queue.size() >= PREBUFFER_PACKETS) {
    for (CAudioBlock& block : m_queue) block.PlayOn(m_device);
    m_prebuffering = false;
  }
}

void CWaveOut::Stop() {
  const std::scoped_lock lock(m_lock);
  m_prebuffering = true;
  m_playing = false;
  if (!m_device) return;
  waveOutPause(m_device);
  waveOutReset(m_device);
  FreeBuffers();
  waveOutRestart(m_device);  // Not every driver takes the reset as the end of the pause.
}

void CWaveOut::FreeBuffers() {
  for (CAudioBlock& block : m_queue) block.TakeBackFrom(m_device);
  m_queue.clear();
}

void CWaveOut::FreeDoneBuffers() {
  m_queue.remove_if([this](CAudioBlock& block) { return block.IsDone() && block.TakeBackFrom(m_device); });
}
