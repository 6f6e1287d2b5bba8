#pragma once

#include <span>

#include "recorder/capture/Sound.h"
#include "recorder/edit/ProjectState.h"
#include "recorder/movie/QovPlayer.h"

// Replaces a movie's sound with a narration, in steps that can be taken back until the end. No narration
// may be playing during a call.
//
// After each call the project's sound format is that of the sound that can be heard, and every narration
// entry that can be heard has its bytes.
class CRedubSession {
 public:
  // Marks all sound as replaced.
  CRedubSession(CQovPlayer& movie, CProjectState& project);

  // Takes the last take out of the movie and empties the narration bytes, ready for the next.
  void DiscardTake();
  // Makes a take, which lies in the narration bytes, the movie's only sound. Chunks from the last entry's
  // time on are left out.
  void MergeNarration(std::span<const CRedubChunk> chunks);
  // Brings the recorded sound back, and deletes all narration for good, also that of earlier sessions.
  void ClearNarration();

  // One of these two ends the session.
  void CommitRedub();
  void RevertRedub();

  // True when entries saved before the session no longer match the narration bytes or the sound format.
  bool OutdatesSnapshots() const;

 private:
  void MarkOldAudioReplaced();
  void RestoreOldAudio();
  void RemoveEntries(bool (*isUnwanted)(const CRecordEntry&));

  CQovPlayer& m_movie;
  CProjectState& m_project;
  const CSoundFormat m_oldFormat;
  const bool m_oldIncludeAudio;
  const bool m_hadNarration;
  Bytes m_oldNarration;
};
