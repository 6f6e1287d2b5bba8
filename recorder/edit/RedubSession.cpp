/*
 * Replaced sound stays in the movie's entry list, marked ENTRY_REMOVED, so that takes can be
 * merged and discarded without losing it. The constructor saves the project's sound state and sets
 * the marks, and each change to the list goes through m_movie.ChangeEntries. CommitRedub deletes
 * the marked sound, while RevertRedub and ClearNarration lift the marks through RestoreOldAudio.
 */
#include "recorder/edit/RedubSession.h"

namespace {

// The header and the first frame stay in front of all sound.
constexpr size_t ENTRIES_BEFORE_SOUND = 2;

CRecordEntry NarrationEntry(const CRedubChunk& chunk) {
  CRecordEntry entry;
  entry.word = CStreamRecordHeader::For(RECORD_AUDIO, chunk.time, chunk.count).word;
  entry.length = chunk.count;
  entry.offset = chunk.offset;
  entry.state = ENTRY_NARRATION;
  entry.narrationMark = 1;
  return entry;
}

// Expects both lists in order of time. A chunk goes in front of the first later entry, so at equal
// times it follows the entry: with entries at 0, 0, 10 and 20, chunks at 0 and 10 land before 10
// and 20, and one at 20 is dropped.
void InsertByTime(EntryList& entries, std::span<const CRedubChunk> chunks) {
  EntryList merged;
  merged.reserve(entries.size() + chunks.size());
  auto chunk = chunks.begin();
  for (size_t i = 0; i < entries.size(); ++i) {
    while (i >= ENTRIES_BEFORE_SOUND && chunk != chunks.end() &&
           static_cast<uint32_t>(chunk->time) < entries[i].Time()) {
      merged.push_back(NarrationEntry(*chunk++));
    }
    merged.push_back(std::move(entries[i]));
  }
  entries = std::move(merged);
}

bool IsOfTake(const CRecordEntry& entry) { return entry.state == ENTRY_NARRATION; }
bool IsAnyNarration(const CRecordEntry& entry) { return entry.Kind() == RECORD_AUDIO && entry.narrationMark; }
bool IsRemoved(const CRecordEntry& entry) { return entry.state == ENTRY_REMOVED; }
bool IsReplacedSound(const CRecordEntry& entry) { return IsRemoved(entry) && entry.Kind() == RECORD_AUDIO; }

}  // namespace

CRedubSession::CRedubSession(CQovPlayer& movie, CProjectState& project)
    : m_movie(movie),
      m_project(project),
      m_oldFormat(project.sound),
      m_oldIncludeAudio(project.includeAudio),
      m_hadNarration(!project.narration.empty()),
      m_oldNarration(project.narration) {
  m_project.includeAudio = true;
  MarkOldAudioReplaced();
}

void CRedubSession::DiscardTake() {
  RemoveEntries(IsOfTake);
  m_project.narration.clear();
}

void CRedubSession::MergeNarration(std::span<const CRedubChunk> chunks) {
  // Must come before the marking, which would turn the last take into old sound that
  // RestoreOldAudio brings back.
  RemoveEntries(IsOfTake);
  MarkOldAudioReplaced();
  m_project.sound = CSoundFormat{};
  m_movie.ChangeEntries([&](EntryList& entries) { InsertByTime(entries, chunks); });
}

void CRedubSession::ClearNarration() {
  RemoveEntries(IsAnyNarration);
  // Emptied first, because RestoreOldAudio copies these bytes into the project, now and in a later
  // RevertRedub.
  m_oldNarration.clear();
  RestoreOldAudio();
}

void CRedubSession::CommitRedub() { RemoveEntries(IsReplacedSound); }

void CRedubSession::RevertRedub() {
  RestoreOldAudio();
  m_project.includeAudio = m_oldIncludeAudio;
}

bool CRedubSession::OutdatesSnapshots() const {
  if (m_project.sound != m_oldFormat) return true;
  // Without narration at the start, no saved entry points into these bytes, so new ones outdate
  // nothing.
  return m_hadNarration && (m_project.narration.empty() || m_project.narration != m_oldNarration);
}

void CRedubSession::MarkOldAudioReplaced() {
  m_movie.ChangeEntries([](EntryList& entries) {
    for (CRecordEntry& entry : entries) {
      if (entry.Kind() == RECORD_AUDIO) entry.state = ENTRY_REMOVED;
    }
  });
}

void CRedubSession::RestoreOldAudio() {
  // The take goes first: older narration gets the same state back below and could not be told from
  // it.
  RemoveEntries(IsOfTake);
  m_movie.ChangeEntries([](EntryList& entries) {
    for (CRecordEntry& entry : entries) {
      if (IsReplacedSound(entry)) entry.state = entry.narrationMark ? ENTRY_NARRATION : ENTRY_KEEP;
    }
  });
  // No sound is marked any more, so this takes out only removed entries of other kinds.
  RemoveEntries(IsRemoved);
  m_project.narration = m_oldNarration;
  m_project.sound = m_oldFormat;
}

void CRedubSession::RemoveEntries(bool (*isUnwanted)(const CRecordEntry&)) {
  m_movie.ChangeEntries([=](EntryList& entries) { std::erase_if(entries, isUnwanted); });
}
