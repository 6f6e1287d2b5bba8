#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/FrameWnd.h"
#include "recorder/capture/RecordStream.h"
#include "recorder/edit/OpenProject.h"
#include "recorder/ui/RecordingControl.h"

class CChildView;

// The program's one top-level window. It hosts the wizard and switches its steps, carries the menu commands,
// and passes the news of the worker threads on to the pages.
class CMainFrame : public CFrameWnd {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // Shows the window at its first size: a share of the screen, but no less than the pages are laid out for.
  // Where the work area has no room for that, the window fills it.
  void ShowFirst();

  void GoToEditStep();
  void GoToOptimizeStep();
  // Waits while the recording is still being parsed.
  void GoToSaveStep();

  // Runs the countdown and starts to record; tells the user when that fails.
  void StartRecording() { m_recording.Start(); }

  // Tells the user when it fails.
  void SaveProject(const std::string& path);
  // Offers the project that a crash has left behind.
  void CheckAutoSave();

  const CCommand* OnCmdMsg(int id, int code) const override;

 private:
  bool OnCreate() override;
  void OnClose() override;
  void OnDestroy() override;
  void OnSize() override;
  void OnSetFocus() override;
  void OnTimer(UINT_PTR id) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  static void OnGetMinMaxInfo(MINMAXINFO& limits);
  void OnPlayerNotify(WPARAM code, LPARAM value);
  void OnWebNotify(WPARAM code, LPARAM);
  void OnLoadDone();

  void OnFileSaveProject();
  void OnFileLoadProject();
  void OnEditUndo();
  void OnEditRedo();
  void OnHelpIndex();
  bool OnUpdateFileSaveProject() const;
  bool OnUpdateFileLoadProject() const;
  bool OnUpdateEditUndo() const;
  bool OnUpdateEditRedo() const;

  ProjectStatus LoadProject(const std::function<CProjectLoad()>& read);
  void OnProjectLoaded();
  bool MayDiscardMovie();
  void KeepAutoSaveAside();
  void RecoverRecording(const CStreamSummary& recording);
  void StepHistory(bool (CHistory::*step)());
  void ShowNewMovie(const char* historyKey);
  void OnAutoSaveDue();
  bool AutoSave();
  bool IsSaving() const;

  static constexpr UINT_PTR TIMER_AUTOSAVE = 2;
  static constexpr UINT AUTOSAVE_INTERVAL_MS = 120000;
  static constexpr UINT AUTOSAVE_RETRY_MS = 1000;       // While a dialog is open.
  static constexpr UINT AUTOSAVE_HELD_RETRY_MS = 5000;  // While another program holds the file.

  const std::unique_ptr<CChildView> m_view;  // By pointer, as the pages include this file.
  CRecordingControl m_recording{*this};
  // The auto-save holds an earlier run's work, which the user wants back, and it could not be moved aside.
  bool m_recoveryPending = false;
  const char* m_keptKey = "autosavekept";  // Of the text that tells where it has gone.
  // Another program held the auto-save's file at the last auto-save, which is tried again soon.
  bool m_autoSaveHeld = false;
  // The auto-save's file holds a movie that the user has discarded since.
  bool m_autoSaveStale = false;
  std::optional<size_t> m_savedFingerprint;  // Of the movie as the user last saved or loaded it.
};

// Exists from before the pages are created until after they are destroyed.
CMainFrame& MainFrame();
