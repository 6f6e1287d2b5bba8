/*
 * Finds the record stream in a movie file and sorts its records into lists by kind. FindStream
 * sets up the reader, Open passes each record to Add, and PlaceSounds runs last, as it needs the
 * header's audio code and every sound record. Damage is noted in m_isDamaged while the remaining
 * records are still taken.
 */
#include "player/SelfPlayMovie.h"

#include <algorithm>
#include <array>
#include <utility>

#include "recorder/export/SoundPlan.h"

namespace {

constexpr size_t TRAILER_SIZE = 4;
constexpr size_t LARGEST_PLAYER = 2 << 20;
constexpr uint32_t LARGEST_SOUND_RECORD = 16000;

template <typename Item>
void AppendInOrder(std::vector<Item>& items, Item item) {
  // A time that runs backwards is raised to the one before it: 50 after 60 becomes 60. The binary
  // searches over these lists depend on it.
  if (!items.empty()) item.time = std::max(item.time, items.back().time);
  items.push_back(item);
}

}  // namespace

bool CSelfPlayMovie::Open(CFile file) {
  m_file = std::move(file);
  if (!FindStream()) return false;
  while (const std::optional<CStreamRecord> record = m_reader->Next()) {
    if (!Add(*record)) m_isDamaged = true;
    // Rejected and empty records count too, so the movie lasts until its latest time mark.
    m_duration = std::max(m_duration, record->Time());
  }
  if (m_reader->Position() != m_reader->End()) m_isDamaged = true;
  PlaceSounds();
  return !m_frames.empty();
}

std::optional<CSoundFormat> CSelfPlayMovie::SoundFormat() const {
  switch (m_header.audioCode) {
    case AUDIO_CODE_GSM_8000:
      return CSoundFormat{.gsm = true, .sampleRate = SAMPLE_RATE_8000};
    case AUDIO_CODE_GSM_11025:
      return CSoundFormat{.gsm = true, .sampleRate = SAMPLE_RATE_11025};
    default:
      return std::nullopt;
  }
}

bool CSelfPlayMovie::FindStream() {
  const uint64_t size = m_file.Size();
  std::array<uint8_t, TRAILER_SIZE> trailer;
  // The size is checked first, as the subtraction would wrap around for a file shorter than the
  // trailer.
  if (size < TRAILER_SIZE || !m_file.Seek(size - TRAILER_SIZE) || !m_file.Read(trailer)) return false;
  const uint32_t playerSize = CByteReader(trailer).U32();

  // Every stream begins with the same nine bytes.
  Bytes opening = MakeHeaderRecord({});
  opening.resize(CStreamRecordHeader::LONG_SIZE);
  Bytes found(opening.size());
  // The trailer's number is accepted only if a stream really begins at that place.
  if (m_file.Seek(playerSize) && m_file.Read(found) && found == opening) {
    m_reader.emplace(m_file, playerSize, size - TRAILER_SIZE);
    return true;
  }

  // A download that broke off has lost the trailer.
  found.resize(LARGEST_PLAYER);
  // Cuts the buffer to the bytes really read, so that the search does not run into the unused
  // rest.
  found.resize(m_file.Seek(0) ? m_file.ReadSome(found) : 0);
  const auto start = std::search(found.begin(), found.end(), opening.begin(), opening.end());
  if (start == found.end()) return false;
  m_reader.emplace(m_file, start - found.begin(), size);
  m_isDamaged = true;
  return true;
}

bool CSelfPlayMovie::Add(const CStreamRecord& record) {
  const auto parse = [&](auto read) { return read(Payload(record).value_or(Bytes())); };
  const uint32_t time = record.Time();
  switch (record.Kind()) {
    case RECORD_EMPTY:
      return true;
    case RECORD_KEY_FRAME:
    case RECORD_DELTA_FRAME:
      // Deltas ahead of the first key frame are refused, so frame 0 is always a key frame.
      // CProjector's walk back through the frames ends there at the latest.
      if (m_frames.empty() && record.Kind() != RECORD_KEY_FRAME) return false;
      // The exchange gives a fade area to one frame only; the frames after it change plainly.
      AppendInOrder(m_frames, {time, record, std::exchange(m_nextFadeArea, {})});
      return true;
    case RECORD_AUDIO:
      // Judged by length alone, without reading the sound. The start of 0 below is provisional
      // until PlaceSounds.
      if (record.length > LARGEST_SOUND_RECORD || record.length % GSM_BLOCK_BYTES != 0) return false;
      if (record.length > 0)
        m_sounds.push_back({0, record.length / GSM_BLOCK_BYTES * GSM_BLOCK_SAMPLES, record});
      return true;
    case RECORD_CURSOR: {
      const std::optional<uint32_t> word = parse(ReadCursorWord);
      if (word) AppendInOrder(m_cursors, {time, CCursorState::FromWord(*word)});
      return word.has_value();
    }
    case RECORD_HEADER: {
      const std::optional<CStreamHeader> header = parse(ReadStreamHeader);
      if (header) m_header = *header;
      return header.has_value();
    }
    case RECORD_ZOOM: {
      const std::optional<CZoomRecord> zoom = parse(ReadZoom);
      if (zoom) AppendInOrder(m_zooms, {time, *zoom});
      return zoom.has_value();
    }
    case RECORD_FADE_AREA: {
      const std::optional<CRect> area = parse(ReadFadeArea);
      // An unreadable area also clears one still waiting, so the next frame appears without a
      // fade.
      m_nextFadeArea = area.value_or(CRect{});
      return area.has_value();
    }
  }
  return false;
}

void CSelfPlayMovie::PlaceSounds() {
  const std::vector<CSound> sounds = std::exchange(m_sounds, {});
  const std::optional<CSoundFormat> format = SoundFormat();
  // The list has been emptied by now, so a movie without a known sound format has no sounds.
  if (!format) return;

  std::vector<CSoundPacket> packets;
  packets.reserve(sounds.size());
  for (const CSound& sound : sounds) packets.push_back({sound.record.Time(), sound.samples});
  const std::vector<CSoundPlacement> plan = PlanSound(packets, format->sampleRate, 1);

  // Counts samples from the start of the movie. Two sounds of 1600 samples, with 400 of silence
  // planned before the second, start at 0 and 2000.
  uint64_t position = 0;
  for (size_t i = 0; i < sounds.size(); ++i) {
    if (plan[i].isLeftOut) continue;
    position += plan[i].silenceBefore;
    m_sounds.push_back({position, sounds[i].samples, sounds[i].record});
    position += sounds[i].samples;
  }
}
