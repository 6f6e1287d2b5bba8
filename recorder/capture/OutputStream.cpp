#include "recorder/capture/OutputStream.h"

#include <algorithm>
#include <new>

bool COutputStream::Begin() try {
  const auto lock = Lock();
  Clear();
  m_currentBlock.reserve(BLOCK_SIZE);
  m_room = m_capacity;
  m_state = State::OPEN;
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

void COutputStream::Clear() {
  const auto lock = Lock();
  m_fullBlocks.clear();
  m_currentBlock = Bytes();
  if (m_state == State::OPEN) m_state = State::CLOSED;
}

void COutputStream::Abandon() {
  const auto lock = Lock();
  Clear();
  m_state = State::FAILED;
}

bool COutputStream::Write(ByteSpan record) {
  const auto lock = Lock();
  if (!m_capturing) return true;
  if (m_state == State::OPEN && record.size() > m_room) m_state = State::FULL;
  if (m_state != State::OPEN) return false;
  try {
    Put(record);
    return true;
  } catch (const std::bad_alloc&) {
    m_state = State::FAILED;  // A record that is cut short is harmless as the last one.
    return false;
  }
}

bool COutputStream::IsBackedUp() const {
  const auto lock = Lock();
  return m_fullBlocks.size() >= MAX_WAITING_BLOCKS;
}

bool COutputStream::HasBlocks() const {
  const auto lock = Lock();
  return !m_fullBlocks.empty();
}

Bytes COutputStream::PopBlock() {
  const auto lock = Lock();
  Bytes block = std::move(m_fullBlocks.front());
  m_fullBlocks.pop_front();
  return block;
}

Bytes COutputStream::GetCurrentBlock() const {
  const auto lock = Lock();
  return m_currentBlock;
}

void COutputStream::Put(ByteSpan bytes) {
  m_room -= bytes.size();
  while (!bytes.empty()) {
    const ByteSpan piece = bytes.first(std::min(bytes.size(), BLOCK_SIZE - m_currentBlock.size()));
    m_currentBlock.insert(m_currentBlock.end(), piece.begin(), piece.end());
    bytes = bytes.subspan(piece.size());
    if (m_currentBlock.size() == BLOCK_SIZE) NextBlock();
  }
}

void COutputStream::NextBlock() {
  m_fullBlocks.emplace_back().swap(m_currentBlock);
  m_currentBlock.reserve(BLOCK_SIZE);
}
