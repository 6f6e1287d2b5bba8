#include "player/SoundTrack.h"

#include <algorithm>
#include <utility>

#include "recorder/capture/WaveFormat.h"

namespace {

constexpr size_t SAMPLE_SIZE = sizeof(int16_t);
constexpr uint32_t CS_PER_SECOND = 100;
constexpr size_t QUEUED_BLOCKS = 16;  // More than a second: enough to ride out a slow frame.

}  // namespace

void CSoundTrack::Start(uint32_t time) {
  Stop();
  const std::optional<CSoundFormat> format = m_movie.SoundFormat();
  if (!format || m_movie.Sounds().empty()) return;
  const CWaveFormat pcm = CWaveFormat::Pcm(format->sampleRate);
  if (!m_converter.Open(CWaveFormat::Of(*format), pcm) ||
      waveOutOpen(&m_device, WAVE_MAPPER, pcm.Get(), 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    m_device = nullptr;
    return;
  }
  m_sampleRate = format->sampleRate;
  m_startTime = time;
  m_nextSample = uint64_t{time} * m_sampleRate / CS_PER_SECOND;
}

void CSoundTrack::Stop() {
  if (!m_device) return;
  waveOutReset(m_device);
  for (CAudioBlock& block : m_queue) block.TakeBackFrom(m_device);
  m_queue.clear();
  waveOutClose(std::exchange(m_device, nullptr));
}

std::optional<uint32_t> CSoundTrack::Advance() {
  if (!m_device) return std::nullopt;
  MMTIME played{};
  played.wType = TIME_BYTES;
  // A device that has been unplugged fails here, and the movie goes on in silence.
  if (!Refill() || waveOutGetPosition(m_device, &played, sizeof played) != MMSYSERR_NOERROR ||
      played.wType != TIME_BYTES) {
    Stop();
    return std::nullopt;
  }
  return m_startTime +
         static_cast<uint32_t>(uint64_t{played.u.cb} / SAMPLE_SIZE * CS_PER_SECOND / m_sampleRate);
}

bool CSoundTrack::Refill() {
  m_queue.remove_if([this](CAudioBlock& block) { return block.IsDone() && block.TakeBackFrom(m_device); });
  while (m_queue.size() < QUEUED_BLOCKS) {
    CAudioBlock& block = m_queue.emplace_back(NextSamples());
    m_nextSample += block.sound.size() / SAMPLE_SIZE;
    if (!block.PlayOn(m_device)) return false;
  }
  return true;
}

// The rest of the record at the current place, or a piece of the silence before the next one. Never empty.
Bytes CSoundTrack::NextSamples() {
  const std::vector<CSelfPlayMovie::CSound>& sounds = m_movie.Sounds();
  const auto sound = std::partition_point(
      sounds.begin(), sounds.end(),
      [this](const CSelfPlayMovie::CSound& s) { return s.start + s.samples <= m_nextSample; });
  if (sound == sounds.end()) return Bytes(AUDIO_BLOCK_SIZE);
  if (sound->start > m_nextSample) {
    const uint64_t gap = (sound->start - m_nextSample) * SAMPLE_SIZE;
    return Bytes(static_cast<size_t>(std::min<uint64_t>(gap, AUDIO_BLOCK_SIZE)));
  }

  // A record that cannot be decoded keeps its length, as silence.
  Bytes samples = m_converter.Convert(m_movie.Payload(sound->record).value_or(Bytes())).value_or(Bytes());
  samples.resize(sound->samples * SAMPLE_SIZE);
  const auto passed = static_cast<ptrdiff_t>((m_nextSample - sound->start) * SAMPLE_SIZE);
  samples.erase(samples.begin(), samples.begin() + passed);
  return samples;
}
