/*
 * Turns the movie's sound entries into one continuous WAV file. The constructor picks the entries
 * and has PlanSound place them, so that m_plan[i] belongs to m_entries[i]. Create must come before
 * Write, which goes through both lists and puts silence and sound into the file in turn. GSM
 * packets go straight to the file, while PCM packets and silence pass through the converter.
 */
#include "recorder/export/AviSoundTrack.h"

#include <algorithm>

#include "recorder/movie/QovPlayer.h"

namespace {

constexpr int EXPORT_PCM_BITS = 8;
constexpr size_t SILENCE_PIECE_SAMPLES = 25 * GSM_BLOCK_SAMPLES;
constexpr int PROGRESS_START = 80;
constexpr int PROGRESS_SPAN = 10;

}  // namespace

CAviSoundTrack::CAviSoundTrack(const CExportSource& source)
    : m_source(source), m_format(source.project.sound) {
  if (!source.project.includeAudio) return;
  std::vector<CSoundPacket> packets;
  for (size_t i = 0; i < source.movie.Entries().size(); ++i) {
    const CRecordEntry& entry = source.movie.Entries()[i];
    if (entry.Kind() != RECORD_AUDIO || entry.state == ENTRY_REMOVED) continue;
    m_entries.push_back(i);
    packets.push_back({entry.Time(), SamplesIn(entry.length)});
  }
  m_plan = PlanSound(packets, m_format.sampleRate, m_format.gsm ? GSM_BLOCK_SAMPLES : 1);
}

uint64_t CAviSoundTrack::Size() const {
  if (IsEmpty()) return 0;
  // Stamps are in centiseconds, and the last one is taken up to the next second: 250 gives 250 /
  // 100 + 1 = 3 seconds.
  const uint64_t seconds = m_source.movie.Entries()[m_entries.back()].Time() / 100 + 1;
  return seconds * FillExportWaveFormat().Get()->nAvgBytesPerSec;
}

bool CAviSoundTrack::Create(const std::string& path) {
  const CWaveFormat format = FillExportWaveFormat();
  return m_converter.Open(CWaveFormat::Pcm(m_format.sampleRate), format) &&
         m_file.Create(path, *format.Get());
}

bool CAviSoundTrack::Write(const ExportProgress& progress) {
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_plan[i].isLeftOut) continue;
    const std::optional<Bytes> packet = m_source.Payload(m_entries[i]);
    if (!packet || !WriteSilence(m_plan[i].silenceBefore) || !WritePacket(*packet)) return false;
    progress(PROGRESS_START + static_cast<int>(PROGRESS_SPAN * i / m_entries.size()));
  }
  // Finish yields what the converter still holds, so it has to come before the file is closed.
  return WriteConverted(m_converter.Finish()) && m_file.Close();
}

CWaveFormat CAviSoundTrack::FillExportWaveFormat() const {
  return m_format.gsm ? CWaveFormat::Of(m_format) : CWaveFormat::Pcm(SAMPLE_RATE_8000, EXPORT_PCM_BITS);
}

uint32_t CAviSoundTrack::SamplesIn(uint32_t bytes) const {
  // Dividing first leaves out an incomplete GSM block. A recorded PCM sample takes two bytes.
  return m_format.gsm ? bytes / GSM_BLOCK_BYTES * GSM_BLOCK_SAMPLES : bytes / uint32_t{sizeof(int16_t)};
}

bool CAviSoundTrack::WritePacket(ByteSpan packet) {
  return m_format.gsm ? m_file.Write(packet, SamplesIn(static_cast<uint32_t>(packet.size())))
                      : WriteConverted(m_converter.Convert(packet));
}

bool CAviSoundTrack::WriteSilence(uint64_t samples) {
  while (samples > 0) {
    const auto piece = static_cast<size_t>(std::min<uint64_t>(samples, SILENCE_PIECE_SAMPLES));
    // Zeros are silence in 16-bit PCM, which is what the converter takes.
    if (!WriteConverted(m_converter.Convert(Bytes(piece * sizeof(int16_t))))) return false;
    samples -= piece;
  }
  return true;
}

// A piece that the driver refuses is not worth losing the video for, and is left out.
bool CAviSoundTrack::WriteConverted(const std::optional<Bytes>& sound) {
  if (!sound) return true;
  const auto bytes = static_cast<uint32_t>(sound->size());
  // Converted PCM has 8 bits, so its bytes are its samples; SamplesIn would count half of them.
  return m_file.Write(*sound, m_format.gsm ? SamplesIn(bytes) : bytes);
}
