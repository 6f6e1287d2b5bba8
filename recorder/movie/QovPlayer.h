#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "recorder/edit/ProjectState.h"
#include "recorder/movie/RecordEntry.h"
#include "scv2/SCV2Decoder.h"

enum PlayerNotification {
  PN_LOAD_PROGRESS = 1,  // With a percentage.
  PN_FRAMES_SHOWN = 2,   // With the number of frames that changed the picture.
  PN_SEEK_PROGRESS = 4,  // With a percentage.
  PN_STATE_CHANGED = 1000,
  PN_PLAY_ERROR,
  PN_END_OF_MOVIE,
  PN_LOAD_DONE,
  PN_SEEK_DONE,
};

// Where a movie's progress and sound go. Either may be empty. They are called on the thread that is at work.
struct CPlayerOutputs {
  std::function<void(PlayerNotification, int value)> notify;
  std::function<void(ByteSpan)> playSound;
};

// The movie: one entry for each record of the working file, and the picture at the current one.
//
// Only the UI thread changes the entries, always under Lock, so it may read them freely; other threads read
// them under Lock. The operations here take it themselves. The exception is Load, during which the movie
// appears to have no entries. GetImage and Cursor are for any thread and never wait for a whole seek.
class CQovPlayer {
 public:
  static constexpr int THUMBNAIL_SIZE = 75;

  explicit CQovPlayer(CProjectState& project, CPlayerOutputs outputs = {})
      : m_project(project), m_outputs(std::move(outputs)) {}

  [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(m_lock); }

  // False when the working file cannot be opened.
  bool SetFile(const std::string& path);
  const std::string& Path() const { return m_path; }

  // Parses the working file, as far as it is whole. False when there is nothing to read. Before it runs on
  // another thread, the UI thread calls BeginLoad.
  bool Load();
  void BeginLoad() { m_isLoading = true; }
  bool IsLoading() const { return m_isLoading; }
  // For good: the program is ending.
  void AbandonLoad() { m_isLoadAbandoned = true; }

  // Valid until the entries are next changed.
  const EntryList& Entries() const;
  const std::vector<size_t>& KeyFrames() const { return m_keyFrames; }
  // The entries have their block maps.
  bool CanOptimize() const { return !m_isLoading && m_canOptimize; }
  // The entry shown last; -1 for none.
  int Current() const { return m_current; }
  // While loading, of what has been parsed.
  uint32_t GetDuration() const { return m_duration; }
  uint32_t GetCurTime() const;

  // The current picture, cropped to the header's size if there is one. False before the first frame.
  bool GetImage(CQxImage& image) const;
  // Nothing before the first cursor record.
  std::optional<CCursorState> Cursor() const;

  // Nothing when it cannot be read. Narration whose bytes are gone is silence.
  std::optional<Bytes> ReadPayload(size_t index) const;

  // Applies one entry and makes it the current one. False when there is none, or it cannot be read.
  bool ShowRecord(size_t index, bool muteAudio);
  // Shows the entries from the nearest key frame up to `time`, without sound.
  bool SeekTo(uint32_t time);
  // Likewise up to and including one entry, and without reporting progress.
  bool SeekToEntry(size_t index);
  // Shows entries, without sound, up to and including the next one of that kind.
  bool StepToKind(RecordKind kind);

  // Holds the picture still for `delay` at `time`. The objects stay on their pictures.
  void InsertDelay(uint32_t time, uint32_t delay);
  // Removes [first, second). Objects are moved, trimmed or deleted to match.
  void CutClip(uint32_t first, uint32_t second);
  // Any other change. After entries have been added or removed, playback must start with a seek.
  void ChangeEntries(const std::function<void(EntryList&)>& change);

  void Clear();
  // The entries of a project that has been loaded. Its pictures are cropped to the header's size.
  void Install(EntryList entries, CStreamHeader header = {});
  // The entries of an undo step, which hold no block maps or thumbnails: each frame gets its own back. The
  // current entry keeps its number, and is shown anew.
  void RestoreEntries(EntryList entries);
  // Gives every frame that lacks its block map or thumbnail its own, by decoding the working file once, as
  // Load does. For projects that were saved without them. The entries and their states stay as they are.
  void AnalyzeMissingFrames();

 private:
  struct CFrameAnalysis {
    Bytes blockMap;
    SharedImage thumbnail;
  };
  // By the offset of the frame's payload in the working file, which no two frames share.
  using AnalysisStore = std::map<int32_t, CFrameAnalysis>;

  // Keeps what a frame that leaves the entries has of its analysis, for an undo or redo to give back.
  void SetAside(CRecordEntry& entry);
  // Fills in what the frame lacks from the store, which then no longer holds it.
  static void TakeBack(AnalysisStore& store, CRecordEntry& entry);
  void RebuildKeyIndex();
  void SetEntries(EntryList entries);
  void SetHeader(CStreamHeader header);
  bool ShowUpTo(size_t base, size_t end, bool reportProgress);
  size_t KeyFrameFor(size_t index) const;
  void Notify(PlayerNotification code, int value) const;

  CProjectState& m_project;
  const CPlayerOutputs m_outputs;

  mutable std::recursive_mutex m_lock;  // Guards the next five.
  std::string m_path;
  EntryList m_entries;
  std::vector<size_t> m_keyFrames;
  bool m_canOptimize = false;
  AnalysisStore m_setAside;  // Of the frames that a cut or an undo has taken out.

  mutable std::mutex m_imageLock;  // Guards the next three.
  CSCV2Decoder m_decoder;
  CQxImage m_frameImage;
  CStreamHeader m_header;

  std::atomic<bool> m_isLoading = false;
  std::atomic<bool> m_isLoadAbandoned = false;
  std::atomic<int> m_current = -1;
  std::atomic<uint32_t> m_duration = 0;
  std::atomic<uint32_t> m_cursorWord = 0;  // A recorded word is never 0.
};
