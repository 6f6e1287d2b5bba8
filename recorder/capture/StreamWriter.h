#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "recorder/capture/OutputStream.h"

inline constexpr char WORKING_FILE_NAME[] = "rekalo.scv";  // In the temp folder.

// Moves a recording from the queue into the working file. One thread writes; any may ask.
class CStreamWriter {
 public:
  // Enough to outlast a scanner or a backup that holds the file for a few seconds.
  static constexpr int MAX_FAILED_ROUNDS = 50;

  explicit CStreamWriter(COutputStream& stream) : m_stream(stream) {}

  // Names a file that exists and is empty. Only between recordings.
  void SetFile(const std::string& path);
  std::string Path() const;

  // The bytes that have reached the file. A project load, which fills the file itself, sets it.
  uint32_t ByteCount() const { return m_byteCount; }
  void SetByteCount(uint32_t count) { m_byteCount = count; }

  // From the start of WriteRecording until the last byte is in the file.
  bool IsBusy() const { return m_busy; }

  // Appends full blocks while the capture runs, and then the rest. It calls `rest` between rounds, and winds
  // up when that gives false. A block that cannot be written is tried again each round; after
  // MAX_FAILED_ROUNDS without progress the stream is abandoned, and the file is the recording up to there.
  void WriteRecording(const std::function<bool()>& rest);

 private:
  bool FlushBlocks();
  bool Append(ByteSpan bytes);
  void GiveUp();

  COutputStream& m_stream;
  Bytes m_block;  // Off the queue, but not yet in the file.
  std::atomic<bool> m_busy = false;
  std::atomic<uint32_t> m_byteCount = 0;

  mutable std::mutex m_pathLock;
  std::string m_path;
};
