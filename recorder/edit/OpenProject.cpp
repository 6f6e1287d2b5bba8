/*
 * Holds the threads and the history of the open project, and saves, loads and fingerprints it.
 * Each operation first finishes or stops the play thread's work, because all of them use its
 * movie.
 */
#include "recorder/edit/OpenProject.h"

#include <string_view>

#include "base/ByteWriter.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/WriteThread.h"
#include "recorder/edit/ObjectStore.h"
#include "recorder/movie/QovPlayThread.h"
#include "recorder/movie/RenderThread.h"

// Together, because the last two are built on the first and must go before it.
CQovPlayThread thePlayThread(theGlobal);
CRenderThread theRenderThread(theGlobal, thePlayThread.Player());
CHistory theHistory(theGlobal, thePlayThread.Player());

bool SaveOpenProject(const std::string& path) {
  // WriteProject refuses a movie that is still loading.
  thePlayThread.FinishWork();
  return WriteProject(path, theGlobal, thePlayThread.Player());
}

CProjectLoad LoadOpenProject(const std::string& path) {
  thePlayThread.SetState(PLAYSTATE_IDLE);
  const std::string workingPath = WorkingFilePath();
  const CProjectLoad load = ReadProject(path, workingPath, theGlobal, thePlayThread.Player());
  // Returning here keeps the write thread and the sound output on the project that was open
  // before.
  if (load.status != PROJECT_LOADED) return load;
  thePlayThread.Player().AnalyzeMissingFrames();

  theWriteThread.SetFile(workingPath);
  theWriteThread.SetByteCount(load.streamLength);
  // Only now, since ReadProject has just replaced the sound format.
  theGlobal.waveOut.Open(theGlobal.sound);
  theGlobal.narrationExists = false;
  return load;
}

size_t FingerprintOfOpenProject() {
  thePlayThread.FinishWork();
  Bytes state;
  CByteWriter out(state);
  WriteObjects(out, theGlobal.objects);
  for (const CRecordEntry& entry : thePlayThread.Player().Entries()) entry.WriteShortForm(out);
  out.Put(theGlobal.narration);
  // std::hash promises equal results only within one run of the program, so compare fingerprints
  // in memory and do not store them.
  return std::hash<std::string_view>()({reinterpret_cast<const char*>(state.data()), state.size()});
}
