#pragma once

#include <atomic>
#include <deque>
#include <mutex>

#include "base/Bytes.h"

// The queue between the producers of records and the writer thread: a pipe of bytes, cut into blocks. Any
// thread may call anything.
//
// Once it has refused a record it refuses all later ones, so what it passes on is always the unbroken start
// of the recording. A gap would spoil every delta frame after it.
class COutputStream {
 public:
  static constexpr size_t BLOCK_SIZE = 10000;
  // Offsets into the working file are signed 32-bit numbers.
  static constexpr size_t MAX_STREAM_SIZE = 2'000'000'000;
  static constexpr size_t MAX_WAITING_BLOCKS = 3200;

  explicit COutputStream(const std::atomic<bool>& capturing, size_t capacity = MAX_STREAM_SIZE)
      : m_capturing(capturing), m_capacity(capacity) {}

  // Opens the stream for a new recording. False for lack of memory.
  bool Begin();
  // Drops every byte that waits. Nothing is taken in until Begin.
  void Clear();
  // The same, because the bytes cannot be stored.
  void Abandon();

  // Keeps the other threads out while the result lives.
  [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(m_lock); }

  // Takes one whole record. Outside a recording it is dropped, which is no failure.
  bool Write(ByteSpan record);

  bool IsCapturing() const { return m_capturing; }
  // The next record would have passed the capacity.
  bool IsFull() const { return m_state == State::FULL; }
  // Bytes were lost, for lack of memory or by Abandon.
  bool HasFailed() const { return m_state == State::FAILED; }
  // So much waits for the disk that no more frames should be made for now.
  bool IsBackedUp() const;

  bool HasBlocks() const;
  // The oldest full block; there must be one.
  Bytes PopBlock();
  // A copy of the bytes after the last full block.
  Bytes GetCurrentBlock() const;

 private:
  enum class State { CLOSED, OPEN, FULL, FAILED };

  void Put(ByteSpan bytes);
  void NextBlock();

  const std::atomic<bool>& m_capturing;
  const size_t m_capacity;
  std::atomic<State> m_state = State::CLOSED;

  mutable std::recursive_mutex m_lock;  // Guards what follows.
  std::deque<Bytes> m_fullBlocks;
  Bytes m_currentBlock;
  size_t m_room = 0;
};

extern COutputStream theOutputStream;
