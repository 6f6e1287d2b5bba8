/*
 * Turns the movie's list of entries into a current picture, cursor and sound. Playing, stepping
 * and seeking all pass through ShowRecord, which makes an entry current, fetches its payload from
 * the working file or the narration, and feeds the decoder or the sound output. Frames build on
 * those decoded before them, so a seek starts at a key frame and applies what follows in order.
 * Where both locks are needed, the entries' lock is taken before the image lock.
 */
#include "recorder/movie/QovPlayer.h"

#include <algorithm>
#include <new>
#include <utility>

#include "imaging/ImageHelpers.h"

bool CQovPlayer::SetFile(const std::string& path) {
  const auto lock = Lock();
  m_path = path;
  return CFile(m_path, "rb").IsOpen();
}

const EntryList& CQovPlayer::Entries() const {
  static const EntryList none;
  return m_isLoading ? none : m_entries;
}

uint32_t CQovPlayer::GetCurTime() const {
  const EntryList& entries = Entries();
  // With nothing shown yet, -1 becomes the largest size_t, fails the range check and gives time 0.
  // So does a load, when Entries is empty.
  const auto current = static_cast<size_t>(m_current.load());
  return current < entries.size() ? entries[current].Time() : 0;
}

bool CQovPlayer::GetImage(CQxImage& image) const {
  const std::lock_guard lock(m_imageLock);
  if (!m_frameImage.HasPixels()) return false;
  if (m_header.width == 0 || m_header.height == 0) return image.DuplicateFrom(&m_frameImage);

  const auto side = [](uint32_t length, int frameLength) {
    return static_cast<int>(std::min<uint32_t>(length, frameLength));
  };
  return CopyTopLeft(
      m_frameImage,
      {side(m_header.width, m_frameImage.Width()), side(m_header.height, m_frameImage.Height())}, image);
}

std::optional<CCursorState> CQovPlayer::Cursor() const {
  const uint32_t word = m_cursorWord;
  return word != 0 ? std::optional(CCursorState::FromWord(word)) : std::nullopt;
}

std::optional<Bytes> CQovPlayer::ReadPayload(size_t index) const {
  const auto lock = Lock();
  if (index >= m_entries.size()) return std::nullopt;
  const CRecordEntry& entry = m_entries[index];
  const auto offset = static_cast<uint32_t>(entry.offset);

  if (entry.state == ENTRY_NARRATION) {
    CByteReader narration(m_project.narration);
    narration.Skip(offset);
    const ByteSpan sound = narration.Take(entry.length);
    if (narration.Ok()) return Bytes(sound.begin(), sound.end());
    // When the narration cannot supply the whole length, GSM sound gets an empty payload, and
    // other sound gets zeros, one block at most.
    return Bytes(m_project.sound.gsm ? 0 : std::min<size_t>(entry.length, AUDIO_BLOCK_SIZE));
  }
  CFile file(m_path, "rb");
  return CRecordReader(file).Payload(offset, entry.length);
}

bool CQovPlayer::ShowRecord(size_t index, bool muteAudio) {
  const auto lock = Lock();
  if (index >= m_entries.size()) return false;
  // Set before the payload is read, so an entry that cannot be read is still current and the next
  // step goes on after it.
  m_current = static_cast<int>(index);
  const CRecordEntry& entry = m_entries[index];

  if (entry.Kind() == RECORD_CURSOR) m_cursorWord = entry.inlineData;
  const bool isHeard =
      entry.Kind() == RECORD_AUDIO && entry.state != ENTRY_REMOVED && !muteAudio && m_outputs.playSound;
  if (!isHeard && !entry.IsFrame()) return true;

  const std::optional<Bytes> payload = ReadPayload(index);
  if (!payload) return false;
  if (isHeard) {
    m_outputs.playSound(ByteSpan(*payload).first(std::min(payload->size(), AUDIO_BLOCK_SIZE)));
  } else {
    // Held for one decode and not for the file read, so during a seek GetImage on another thread
    // waits for a single frame at most.
    const std::lock_guard imageLock(m_imageLock);
    m_decoder.Decode(*payload, m_frameImage);  // A damaged frame is passed over.
  }
  return true;
}

bool CQovPlayer::SeekTo(uint32_t time) {
  const auto lock = Lock();
  if (m_entries.empty()) return false;
  const auto isLater = [time](const CRecordEntry& entry) { return entry.Time() > time; };
  size_t end = std::find_if(m_entries.begin(), m_entries.end(), isLater) - m_entries.begin();
  const size_t base = KeyFrameFor(end);
  end = std::max(end, base + 1);

  // A key frame that a cut has left shows what was cut out, until the frames left with it have been applied.
  const CRecordEntry& key = m_entries[base];
  while (key.state == ENTRY_DROPPED && end < m_entries.size() && m_entries[end].Time() == key.Time()) ++end;
  return ShowUpTo(base, end, true);
}

bool CQovPlayer::SeekToEntry(size_t index) {
  const auto lock = Lock();
  // KeyFrameFor may answer with a later entry: with key frames 4 and 20, entry 2 gets 4, and the
  // minimum brings the start back to 2.
  return index < m_entries.size() && ShowUpTo(std::min(KeyFrameFor(index), index), index + 1, false);
}

// The last key frame at or before the entry, else the first one, else the start of the movie.
size_t CQovPlayer::KeyFrameFor(size_t index) const {
  if (m_keyFrames.empty()) return 0;
  // The search begins at the second key frame, so stepping back one cannot leave the list. With
  // key frames 0, 40 and 80, index 50 finds 80 and yields 40.
  return *(std::upper_bound(m_keyFrames.begin() + 1, m_keyFrames.end(), index) - 1);
}

bool CQovPlayer::ShowUpTo(size_t base, size_t end, bool reportProgress) {
  // A cursor that rests has its last record before the key frame.
  const auto cursor = std::find_if(m_entries.rend() - static_cast<ptrdiff_t>(base), m_entries.rend(),
                                   [](const CRecordEntry& entry) { return entry.Kind() == RECORD_CURSOR; });
  // The search runs backwards from entry base - 1. A base of 0 leaves nothing to search, and the
  // word 0 means no cursor.
  m_cursorWord = cursor != m_entries.rend() ? cursor->inlineData : 0;

  int reported = -1;
  for (size_t i = base; i < end; ++i) {
    if (!ShowRecord(i, true)) return false;
    // Counts the entries before this one, so four entries give 0, 25, 50 and 75, never 100. Of
    // 1000 entries, ten in a row share a percentage and only the first reports it.
    const auto percent = static_cast<int>(uint64_t{i - base} * 100 / (end - base));
    if (reportProgress && std::exchange(reported, percent) != percent) Notify(PN_SEEK_PROGRESS, percent);
  }
  return true;
}

bool CQovPlayer::StepToKind(RecordKind kind) {
  const auto lock = Lock();
  for (size_t i = m_current + 1; i < m_entries.size(); ++i) {
    if (!ShowRecord(i, true)) return false;
    if (m_entries[i].Kind() == kind) break;
  }
  Notify(PN_FRAMES_SHOWN, 100);
  return true;
}

void CQovPlayer::ChangeEntries(const std::function<void(EntryList&)>& change) {
  const auto lock = Lock();
  if (m_isLoading) return;
  change(m_entries);
  // Key frames are kept by index, which an insertion or removal shifts. The current number stays,
  // and may now stand for another entry.
  RebuildKeyIndex();
}

void CQovPlayer::RebuildKeyIndex() {
  m_keyFrames.clear();
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].Kind() == RECORD_KEY_FRAME) m_keyFrames.push_back(i);
  }
  m_duration = m_entries.empty() ? 0 : m_entries.back().Time();
}

void CQovPlayer::SetHeader(CStreamHeader header) {
  const std::lock_guard lock(m_imageLock);
  m_header = std::move(header);
}

void CQovPlayer::SetEntries(EntryList entries) {
  m_entries = std::move(entries);
  RebuildKeyIndex();
  m_current = -1;
  m_cursorWord = 0;
}

void CQovPlayer::Clear() {
  const auto lock = Lock();
  SetEntries({});
  SetHeader({});
  m_setAside.clear();
}

void CQovPlayer::Install(EntryList entries, CStreamHeader header) {
  const auto lock = Lock();
  SetEntries(std::move(entries));
  SetHeader(std::move(header));
  // The store goes by offset in the working file, so leftovers could end up on the wrong frames.
  m_setAside.clear();
  m_canOptimize = true;
}

// Without the memory to keep them, they are lost, as in a load that runs short.
void CQovPlayer::SetAside(CRecordEntry& entry) try {
  // A frame without analysis must not overwrite what the store holds for its offset.
  if (!entry.IsFrame() || (entry.blockMap.empty() && !entry.thumbnail)) return;
  m_setAside[entry.offset] = {std::exchange(entry.blockMap, {}), std::exchange(entry.thumbnail, nullptr)};
} catch (const std::bad_alloc&) {
}

void CQovPlayer::TakeBack(AnalysisStore& store, CRecordEntry& entry) {
  const auto analysis = entry.IsFrame() ? store.find(entry.offset) : store.end();
  if (analysis == store.end()) return;
  if (entry.blockMap.empty()) entry.blockMap = std::move(analysis->second.blockMap);
  if (!entry.thumbnail) entry.thumbnail = std::move(analysis->second.thumbnail);
  store.erase(analysis);
}

void CQovPlayer::RestoreEntries(EntryList entries) {
  const auto lock = Lock();
  const int current = m_current;
  // All frames are set aside before any is taken back, so one in both lists gets its own analysis
  // again, and one that disappears leaves it in the store.
  for (CRecordEntry& entry : m_entries) SetAside(entry);
  for (CRecordEntry& entry : entries) TakeBack(m_setAside, entry);
  SetEntries(std::move(entries));
  m_canOptimize = false;
  // The number may now stand for another picture, which the frames that follow are coded against.
  if (current >= 0) SeekToEntry(std::min<size_t>(current, m_entries.size() - 1));
  m_current = current;
}

// Seeks and steps call this with the entries locked, so an output must not wait for a thread that
// needs that lock.
void CQovPlayer::Notify(PlayerNotification code, int value) const {
  if (m_outputs.notify) m_outputs.notify(code, value);
}
