/*
 * Keeps the undo steps as serialized snapshots, with m_index counting the steps up to and
 * including the present one. Restore must read exactly what BuildSnapshot wrote, in the same
 * order.
 */
#include "recorder/edit/History.h"

#include <new>

#include "recorder/edit/ObjectStore.h"

namespace {

constexpr size_t LONGEST_NAME = 63;

}  // namespace

bool CHistory::Record(std::string_view name) try {
  // Built before the list is touched, so running out of memory here loses no step.
  CHistoryEntry entry{std::string(name.substr(0, LONGEST_NAME)), BuildSnapshot()};
  // Cuts off the undone steps: with three steps and one undone, m_index is 2, and the new step
  // replaces the third.
  m_entries.resize(m_index + 1);
  m_entries[m_index++] = std::move(entry);
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

void CHistory::Clear() {
  m_entries.clear();
  m_index = 0;
}

Bytes CHistory::BuildSnapshot() const {
  Bytes snapshot;
  CByteWriter out(snapshot);
  WriteObjects(out, m_project.objects);
  const EntryList& entries = m_movie.Entries();
  out.U32(static_cast<uint32_t>(entries.size()));
  snapshot.reserve(snapshot.size() + entries.size() * CRecordEntry::SHORT_FORM_SIZE);
  for (const CRecordEntry& entry : entries) entry.WriteShortForm(out);
  return snapshot;
}

bool CHistory::Restore(size_t step) try {
  // Everything is parsed into locals first, so a failed allocation here leaves the project and the
  // movie as they were.
  CByteReader in(m_entries[step].data);
  CObjectFactory factory;
  for (uint32_t count = in.U32(); count > 0; --count) factory.CreateObjectFromBytes(in.Take(in.U32()));
  EntryList entries(in.U32());
  for (CRecordEntry& entry : entries) entry.ReadShortForm(in);

  m_project.objects = std::move(factory.objects);
  m_refusedObjects = factory.refused;
  m_movie.RestoreEntries(std::move(entries));
  m_index = step + 1;
  return true;
} catch (const std::bad_alloc&) {
  return false;
}
