/*
 * Lets the user speak a narration over the playing movie, listen to it, clear it or test the
 * microphone. The start and play buttons each toggle an activity, and a timer ends the activity
 * once the play thread is no longer playing. When a take is complete, its chunks move from
 * theGlobal to the session, which merges them; OK commits the session and Cancel reverts it, both
 * after StopEverything. Movie sound and microphone test share one wave output, so OpenOutput keeps
 * track of its format.
 */
#include "recorder/ui/RedubDialog.h"

#include <commctrl.h>

#include "recorder/capture/AudioThread.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/StringTab.h"
#include "recorder/movie/QovPlayThread.h"
#include "recorder/ui/EditPage.h"
#include "recorder/ui/Look.h"
#include "recorder/ui/Messages.h"
#include "recorder/ui/Resource.h"

namespace {

constexpr char NO_MICROPHONE_TEXT[] = "Can not open the microphone. The sound of the movie stays as it was.";

constexpr CSoundFormat NARRATION_FORMAT{};
constexpr UINT WATCH_INTERVAL_MS = 50;
constexpr DWORD MIC_TEST_TAIL_MS = 500;  // For the speakers to catch up.
constexpr int BUTTONS[] = {IDC_START_REDUB, IDC_REDUB_PLAY, IDC_CLEAR_AUDIO, IDOK, IDCANCEL};

constexpr COLORREF DISABLED_TEXT_COLOR = 0xA0A0A0;
constexpr COLORREF LEVEL_COLOR = 0x00FF00;
constexpr int LEVEL_LINE_WIDTH = 2;  // Layout units.
constexpr int LEVEL_LINE_PITCH = 3;

// Afterwards the play thread has let go of the movie.
void Rewind() {
  thePlayThread.Seek(0);
  thePlayThread.FinishWork();
}

}  // namespace

CRedubDialog::CRedubDialog(CEditPage& page, CRedubSession& session)
    : CDialog(IDD_REDUB), m_page(page), m_session(session), m_outputFormat(theGlobal.sound) {
  MapCommand(IDC_START_REDUB, &CRedubDialog::OnBnClickedStartRedub);
  MapCommand(IDC_REDUB_PLAY, &CRedubDialog::OnBnClickedPlay);
  MapCommand(IDC_CLEAR_AUDIO, &CRedubDialog::OnBnClickedClearAudio);
  MapMessage(WM_AUDIO_LEVEL, &CRedubDialog::OnAudioLevel);
  MapMessage(WM_CLOSE, [this](WPARAM, LPARAM) { OnCancel(); });  // Also while "Cancel" is disabled.
  // Losing the mouse capture, for instance to another window, ends the test just as letting go of
  // the button does.
  MapMessage(WM_CAPTURECHANGED, [this](WPARAM, LPARAM) { StopMicTest(); });
}

void CRedubDialog::OnInitDialog() {
  theAudioThread.OpenDevice(NARRATION_FORMAT);
  theAudioThread.SetLevelWindow(*this);
  m_page.MoveToPreviewOrigin(*this);
  StartTimer(TIMER_UI, WATCH_INTERVAL_MS);
  UpdatePlayButton();
}

void CRedubDialog::OnOK() {
  StopEverything();
  m_session.CommitRedub();
  EndDialog(IDOK);
}

void CRedubDialog::OnCancel() {
  StopEverything();
  m_session.RevertRedub();
  OpenOutput(theGlobal.sound);
  EndDialog(IDCANCEL);
}

void CRedubDialog::StopEverything() {
  StopTimer(TIMER_UI);
  StopMicTest();
  // A take that is still running is dropped, even when the user leaves with OK.
  if (m_recording) StopRedub(true);
  if (m_previewing) StopPreview();
  theAudioThread.SetLevelWindow(nullptr);
  Rewind();  // A discarded take leaves the movie playing.
}

void CRedubDialog::OnTimer(UINT_PTR) {
  // The end of the movie shows only as a state other than playing. That is what makes a take
  // complete, so it is merged here, while the stop button passes true and drops it.
  if (thePlayThread.GetState() == PLAYSTATE_PLAY) return;
  if (m_recording) StopRedub(false);
  if (m_previewing) StopPreview();
}

void CRedubDialog::OnBnClickedStartRedub() { m_recording ? StopRedub(true) : StartRedub(); }

void CRedubDialog::OnBnClickedPlay() { m_previewing ? StopPreview() : StartPreview(); }

void CRedubDialog::OnBnClickedClearAudio() {
  const char* const question = theStringTab.GetString("clearaudiowar");
  if (MessageBoxA(*this, question, APPLICATION_TITLE, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  Rewind();
  m_session.ClearNarration();
  OpenOutput(theGlobal.sound);
  theGlobal.narrationExists = false;
  UpdatePlayButton();
}

void CRedubDialog::StartRedub() {
  // The test uses the audio thread too, and has to be over before the thread is told to record.
  StopMicTest();
  if (!theAudioThread.OpenDevice(NARRATION_FORMAT)) {  // An empty take would replace the movie's sound.
    MessageBoxA(*this, NO_MICROPHONE_TEXT, APPLICATION_TITLE, MB_ICONWARNING);
    return OnCancel();
  }
  Rewind();
  BeginActivity(IDC_START_REDUB);
  m_recording = true;
  m_session.DiscardTake();
  // Otherwise the movie's present sound would play while the user speaks, and the microphone could
  // pick it up.
  thePlayThread.muteAudio = true;
  m_page.OnBnClickedPlayPause();
  theGlobal.redubStartTick = GetTickCount();
  theAudioThread.PostCommand(AUDIO_CMD_REDUB);
  RedrawWindowNow();
}

void CRedubDialog::StopRedub(bool discard) {
  m_recording = false;
  // The audio thread has to be done before the chunks are taken. The exchange also leaves the
  // global list empty for the next take.
  theAudioThread.StopAndWait();
  const std::vector<CRedubChunk> chunks = std::exchange(theGlobal.narrationChunks, {});
  if (discard) {
    theGlobal.narration.clear();
  } else {
    Rewind();
    m_session.MergeNarration(chunks);
    OpenOutput(theGlobal.sound);
  }
  // EndActivity reads this through UpdatePlayButton, so it has to be set before that call.
  theGlobal.narrationExists = !discard;
  thePlayThread.muteAudio = false;
  EndActivity(IDC_START_REDUB);
}

void CRedubDialog::StartPreview() {
  Rewind();
  BeginActivity(IDC_REDUB_PLAY);
  m_previewing = true;
  m_page.OnBnClickedPlayPause();
}

void CRedubDialog::StopPreview() {
  m_previewing = false;
  Rewind();
  EndActivity(IDC_REDUB_PLAY);
}

void CRedubDialog::BeginActivity(int buttonId) {
  // One caption is enough, because the other buttons are disabled until EndActivity and no second
  // activity can be started with them.
  m_savedCaption = Item(buttonId).Text();
  Item(buttonId).SetText(theStringTab.GetString("stop"));
  for (int id : BUTTONS) Item(id).Enable(id == buttonId);
}

void CRedubDialog::EndActivity(int buttonId) {
  Item(buttonId).SetText(m_savedCaption);
  for (int id : BUTTONS) Item(id).Enable();
  // The loop has enabled every button, so the play button is put right afterwards: without a
  // narration it must stay disabled.
  UpdatePlayButton();
  OnAudioLevel(0, 0);
  RedrawWindowNow();
}

void CRedubDialog::UpdatePlayButton() { Item(IDC_REDUB_PLAY).Enable(theGlobal.narrationExists); }

// The microphone's format is not the movie's while a project's GSM sound is in place.
void CRedubDialog::OpenOutput(const CSoundFormat& format) {
  // The exchange stores the new format and returns the old one, so the device is reopened only
  // when the format changes. Asking twice for the same format costs nothing.
  if (std::exchange(m_outputFormat, format) != format) theGlobal.waveOut.Open(format);
}

void CRedubDialog::OnLButtonDown(CPoint point, UINT) {
  if (GetMicTestRect().Contains(point) && !m_micTestHeld && !m_recording) StartMicTest();
}

void CRedubDialog::OnLButtonUp(CPoint, UINT) { StopMicTest(); }

void CRedubDialog::StartMicTest() {
  // With the capture, the release of the button reaches this dialog even when the mouse has left
  // it by then.
  SetCapture(*this);
  m_micTestHeld = true;
  RedrawWindowNow();
  // The play thread must let go of the output before it is reopened in another format. With equal
  // formats OpenOutput does nothing, and the movie can stay where it is.
  if (m_outputFormat != NARRATION_FORMAT) Rewind();
  OpenOutput(NARRATION_FORMAT);
  theAudioThread.PostCommand(AUDIO_CMD_MONITOR);
  theGlobal.waveOut.BeginPlay();
}

void CRedubDialog::StopMicTest() {
  // The flag is cleared first because ReleaseCapture sends WM_CAPTURECHANGED, which leads back
  // here; the inner call then returns at once. It also lets callers stop a test without knowing
  // whether one is running.
  if (!std::exchange(m_micTestHeld, false)) return;
  if (GetCapture() == *this) ReleaseCapture();
  theAudioThread.StopAndWait();
  Sleep(MIC_TEST_TAIL_MS);
  theGlobal.waveOut.Stop();
  OpenOutput(theGlobal.sound);
  OnAudioLevel(0, 0);
  RedrawWindowNow();
}

// A level may still be on its way when the microphone has stopped.
void CRedubDialog::OnAudioLevel(WPARAM level, LPARAM) {
  Item(IDC_LEVEL_BAR).Send(PBM_SETPOS, m_micTestHeld || m_recording ? level : 0);
  Invalidate(ItemRect(IDC_LEVEL_BAR));
}

CRect CRedubDialog::GetMicTestRect() const { return ItemRect(IDC_MIC_TEST).Deflated(1, 1); }

void CRedubDialog::OnPaint(CDC& dc) {
  const CRect rect = GetMicTestRect();
  dc.CenteredText(rect, theStringTab.GetString("pushtotalk"), m_recording ? DISABLED_TEXT_COLOR : BLACK);
  DrawBevel(dc, rect, m_micTestHeld);
  DrawLevelBar(dc);
}

void CRedubDialog::DrawLevelBar(CDC& dc) const {
  const CRect rect = ItemRect(IDC_LEVEL_BAR);
  const auto level = static_cast<int>(Item(IDC_LEVEL_BAR).Send(PBM_GETPOS));
  const int pitch = Scale(LEVEL_LINE_PITCH);
  const int width = Scale(LEVEL_LINE_WIDTH);
  // With a pitch of 3 pixels, a bar 100 pixels wide at level 50 gets (50 + 1) / 3 = 17 lines, the
  // last one ending at pixel 51. Level 0 gives 1 / 3 = 0 lines.
  const int lineCount = (rect.Width() * level / 100 + 1) / pitch;
  dc.Fill(rect, BLACK);
  for (int line = 1; line <= lineCount; ++line) {
    const int right = rect.left + line * pitch;
    dc.Fill(CRect{right - width, rect.top + width, right, rect.bottom - width}.Intersection(rect),
            LEVEL_COLOR);
  }
  dc.Frame(rect, WHITE);
}
