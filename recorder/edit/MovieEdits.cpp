// The operations of CQovPlayer that insert and remove time. The working file is never rewritten.

#include <algorithm>
#include <utility>

#include "recorder/movie/QovPlayer.h"

namespace {

constexpr uint32_t DELAY_MARK_SPACING = 10;

EntryList::iterator FirstAtOrAfter(EntryList::iterator from, EntryList::iterator to, uint32_t time) {
  return std::find_if(from, to, [time](const CRecordEntry& entry) {
    return entry.Time() >= time && entry.Kind() != RECORD_HEADER;
  });
}

// Of the entries in a cut, the picture after it still needs the frames from the last key frame on, and the
// cursor needs its last position. These stay, at `time`.
void KeepOnlyTheOutcome(std::span<CRecordEntry> cut, uint32_t time) {
  bool needsFrames = true;
  bool needsCursor = true;
  for (auto entry = cut.rbegin(); entry != cut.rend(); ++entry) {
    entry->SetTime(time);
    if (entry->IsFrame() && needsFrames) {
      entry->state = ENTRY_DROPPED;
      needsFrames = entry->Kind() != RECORD_KEY_FRAME;
    } else if (entry->Kind() == RECORD_CURSOR && needsCursor) {
      needsCursor = false;
    } else {
      entry->state = ENTRY_REMOVED;
    }
  }
}

// In centiseconds, rounded up.
uint64_t DurationOf(const CRecordEntry& packet, const CSoundFormat& format) {
  return (uint64_t{packet.length} * 100 + format.BytesPerSecond() - 1) / format.BytesPerSecond();
}

// Where a time lies once [first, second) is gone.
uint32_t AfterCut(uint32_t time, uint32_t first, uint32_t second) {
  return time >= second ? time - (second - first) : std::min(time, first);
}

void CutObjects(ObjectList& objects, uint32_t first, uint32_t second) {
  std::erase_if(objects, [&](const auto& object) {
    return first < object->start && object->start < second && object->end < second;
  });
  for (const auto& object : objects) {
    object->start = AfterCut(object->start, first, second);
    object->end = AfterCut(object->end, first, second);
  }
}

}  // namespace

void CQovPlayer::InsertDelay(uint32_t time, uint32_t delay) {
  ChangeEntries([&](EntryList& entries) {
    const auto first = FirstAtOrAfter(entries.begin(), entries.end(), time);
    if (first == entries.end()) return;
    for (auto entry = first; entry != entries.end(); ++entry)
      delay = std::min(delay, MAX_RECORD_TIME - entry->Time());
    for (auto entry = first; entry != entries.end(); ++entry) entry->SetTime(entry->Time() + delay);

    // Time marks keep the clock moving through the still stretch.
    EntryList marks(delay / DELAY_MARK_SPACING);
    uint32_t markTime = time + DELAY_MARK_SPACING / 2;
    for (CRecordEntry& mark : marks) mark.SetTime(std::exchange(markTime, markTime + DELAY_MARK_SPACING));
    entries.insert(first, marks.begin(), marks.end());

    for (const auto& object : m_project.objects) {
      for (uint32_t* edge : {&object->start, &object->end}) {
        if (*edge > time) *edge += std::min(delay, UINT32_MAX - *edge);
      }
    }
  });
}

void CQovPlayer::CutClip(uint32_t first, uint32_t second) {
  if (first >= second) return;
  ChangeEntries([&](EntryList& entries) {
    const auto begin = FirstAtOrAfter(entries.begin(), entries.end(), first);
    if (begin == entries.end()) return;
    auto end = FirstAtOrAfter(begin, entries.end(), second);
    if (end != entries.end()) ++end;
    KeepOnlyTheOutcome({begin, end}, first);

    for (CRecordEntry& entry : std::span(end, entries.end())) {
      // Sound is stamped at its end, so a packet just after the cut began inside it.
      if (entry.Kind() == RECORD_AUDIO && entry.Time() < second + DurationOf(entry, m_project.sound))
        entry.state = ENTRY_REMOVED;
      entry.SetTime(AfterCut(std::max(entry.Time(), first), first, second));
    }
    const auto isRemoved = [](const CRecordEntry& entry) { return entry.state == ENTRY_REMOVED; };
    for (CRecordEntry& entry : entries) {
      if (isRemoved(entry)) SetAside(entry);
    }
    std::erase_if(entries, isRemoved);
    CutObjects(m_project.objects, first, second);
  });
}
