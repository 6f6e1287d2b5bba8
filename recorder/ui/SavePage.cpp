/*
 * Takes the kind, quality and path of the output from the user and exports the movie, with a
 * project file beside it if wanted. A change of kind or quality is read from the controls into the
 * members and gives a new size estimate. The export runs on the window's own thread and pumps
 * messages from its progress callback, so m_saving and the disabled controls guard the page until
 * it is done. The banner and the news buttons work independently of this.
 */
#include "recorder/ui/SavePage.h"

#include <commctrl.h>

#include "base/Format.h"
#include "framework/CommonDialogs.h"
#include "framework/WaitCursor.h"
#include "framework/WinApp.h"
#include "imaging/ImageDrawing.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/StringTab.h"
#include "recorder/capture/WriteThread.h"
#include "recorder/export/AviWriter.h"
#include "recorder/export/ExeWriter.h"
#include "recorder/movie/RenderThread.h"
#include "recorder/ui/MainFrame.h"
#include "recorder/ui/OpenMovie.h"
#include "recorder/ui/Prompts.h"
#include "recorder/ui/WebNotifyThread.h"

namespace {

constexpr size_t MAX_TITLE = 31;
constexpr size_t MAX_DESCRIPTION = 199;
// Shorter paths are refused. A drive root such as "C:\" already has three characters and names no
// file.
constexpr size_t MIN_PATH = 4;

// By ExportQuality.
constexpr const char* QUALITY_NAMES[] = {"Best", "Good - 16bit colors", "Normal - 4096 colors (EXE only)",
                                         "Basic - 256 colors (EXE only)", "Grayscale"};

constexpr int EXE_CONTROLS[] = {IDC_QUALITY, IDC_TITLE, IDC_DESCRIPTION, IDC_SETTINGS};
constexpr int COMMON_CONTROLS[] = {IDC_KIND_EXE, IDC_KIND_AVI,    IDC_PATH, IDC_BROWSE, IDC_SAVE_PROJECT,
                                   IDC_NEWS,     IDC_NEW_VERSION, IDC_BACK, IDCANCEL,   IDC_SAVE_NOW};

// The export gets a pointer to the caller's flag, which therefore has to outlive the returned
// source.
CExportSource ExportSource(bool& isDamaged) { return {Movie(), theGlobal, &isDamaged}; }

void WarnOfMergeFailure(MergeResult result) {
  const char* text =
      result == MERGE_AUDIO_FAULT ? theStringTab.GetString("badaudiosync") : MergeFailureText(result);
  ShowMessage(text, MB_ICONWARNING, theStringTab.GetString("tittle"));
}

}  // namespace

CSavePage::CSavePage() : CCreateableFormView(IDD_SAVE_PAGE) {
  MapControl(IDC_QUALITY, CBN_SELCHANGE, &CSavePage::OnCbnSelchangeQuality);
  MapCommand(IDC_KIND_EXE, &CSavePage::OnBnClickedExe);
  MapCommand(IDC_KIND_AVI, &CSavePage::OnBnClickedAvi);
  MapCommand(IDC_BROWSE, &CSavePage::OnBnClickedBrowse);
  MapCommand(IDC_SETTINGS, &CSavePage::OnBnClickedSettings);
  MapCommand(IDC_SAVE_NOW, &CSavePage::OnBnClickedSaveNow);
  MapCommand(IDC_BACK, &CSavePage::OnBnClickedBack);
  MapCommand(IDCANCEL, &CSavePage::OnCancel);
  MapCommand(IDC_NEWS, &CSavePage::OnBnClickedNews);
  MapCommand(IDC_NEW_VERSION, &CSavePage::OnBnClickedNewVersion);
}

void CSavePage::DoDataExchange(CDataExchange& exchange) {
  exchange.Index(IDC_QUALITY, m_quality);
  exchange.Text(IDC_PATH, m_path);
  exchange.Text(IDC_TITLE, m_title, MAX_TITLE);
  exchange.Text(IDC_DESCRIPTION, m_description, MAX_DESCRIPTION);
  exchange.Check(IDC_SAVE_PROJECT, m_saveProject);
}

void CSavePage::OnInitialUpdate() {
  // The index in the list is used as the ExportQuality, so the names have to go in by the order of
  // the array.
  for (const char* name : QUALITY_NAMES)
    Item(IDC_QUALITY).Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  // This comes before UpdateSizeEstimate, which reads the controls back. The other way round, the
  // controls' initial contents would replace the defaults in the members.
  WriteControls();
  UpdateSizeEstimate();
  UpdateFormatControls();
  // A failure only brings up a message. The page stays open, and the EXE kind can still be chosen.
  if (!m_aviFile.Init()) ShowMessage(AVI_CODEC_FAULT_TEXT);
}

HBRUSH CSavePage::OnCtlColor(CDC& dc, UINT kind) {
  if (kind != WM_CTLCOLOREDIT) return CCreateableFormView::OnCtlColor(dc, kind);
  // This colors the ground behind the text, while the returned brush fills the rest of the edit
  // control. Both have to be white to match.
  SetBkColor(dc, WHITE);
  return m_whiteBrush;
}

// Options

void CSavePage::ChooseKind(ExportKind kind) {
  m_kind = kind;
  UpdateFileExtension();
  UpdateFormatControls();
  UpdateSizeEstimate();
}

void CSavePage::ForgetPath() {
  // The control is cleared too, or the next ReadControls would bring the old path back from it.
  m_path.clear();
  Item(IDC_PATH).SetText(m_path);
}

void CSavePage::UpdateFileExtension() {
  // Works on the control's text, which may be newer than m_path. In ChooseKind, UpdateSizeEstimate
  // then reads the new name into m_path.
  Item(IDC_PATH).SetText(WithExtensionOf(m_kind, Item(IDC_PATH).Text()));
}

void CSavePage::UpdateFormatControls() {
  Item(IDC_KIND_EXE).SetCheck(m_kind == EXPORT_KIND_EXE);
  Item(IDC_KIND_AVI).SetCheck(m_kind == EXPORT_KIND_AVI);
  // These controls depend on the kind as well as on the save, so with AVI chosen they stay
  // disabled after a save has ended.
  for (const int id : EXE_CONTROLS) Item(id).Enable(m_kind == EXPORT_KIND_EXE && !m_saving);
}

void CSavePage::UpdateSizeEstimate() {
  ReadControls();
  const int kilobytes =
      EstimateOutputKilobytes(theWriteThread.ByteCount(), Movie().GetDuration(), Quality(), m_kind);
  std::string text = Format(theStringTab.GetString("estimate"), kilobytes);
  if (m_kind == EXPORT_KIND_AVI) text += theStringTab.GetString("largefile");
  Item(IDC_ESTIMATE).SetText(text);
}

ExportQuality CSavePage::Quality() const {
  // An index out of range goes to the nearest end; -1, a combo box's answer for no selection,
  // becomes QUALITY_BEST.
  return static_cast<ExportQuality>(std::clamp<int>(m_quality, QUALITY_BEST, QUALITY_GRAYSCALE));
}

void CSavePage::OnBnClickedBrowse() {
  const char* filter = theStringTab.GetString(m_kind == EXPORT_KIND_EXE ? "exe" : "avi");
  if (const auto path = AskFileToSave({.filter = filter})) Item(IDC_PATH).SetText(*path);
}

void CSavePage::OnBnClickedSettings() {
  if (m_kind == EXPORT_KIND_EXE) m_exeSettings.DoModal();
}

// Saving

void CSavePage::OnBnClickedSaveNow() {
  // ShowProgress pumps messages during a save, so a click could get here again before the first
  // save has ended.
  if (m_saving || !ReadControls()) return;
  if (m_path.size() < MIN_PATH) return Tell("nofile");
  SetSaving(true);
  bool isDamaged = false;
  if (WriteOutput(isDamaged)) {
    ShellOpen(m_path, SW_HIDE);
  } else {
    Tell(isDamaged ? "baddata" : "errorsave");
  }
  // The project is written whether or not the export succeeded. The suffix is added to the full
  // name: "a.exe" gives "a.exe.svp".
  if (m_saveProject) MainFrame().SaveProject(m_path + ".svp");
  SetSaving(false);
}

bool CSavePage::WriteOutput(bool& isDamaged) {
  const CWaitCursor wait;
  return m_kind == EXPORT_KIND_EXE ? SaveExe(ExportSource(isDamaged)) : SaveAvi(ExportSource(isDamaged));
}

bool CSavePage::SaveExe(const CExportSource& source) {
  const CExeOptions options{.title = m_title,
                            .description = m_description,
                            .maximizedPlayer = m_exeSettings.MaximizedPlayer(),
                            .quality = Quality(),
                            .recordedBytes = theWriteThread.ByteCount()};
  // The leading colons pick the free function. Without them the name would find this class's own
  // SaveExe.
  return ::SaveExe(m_path, theGlobal.programFolder + PLAYER_STUB_NAME, source, options,
                   Bind(&CSavePage::ShowProgress));
}

bool CSavePage::SaveAvi(const CExportSource& source) {
  const CAviOptions options{.cursorImages = theRenderThread.LoadCursorImages(),
                            .onMergeFailure = WarnOfMergeFailure};
  return ::SaveAvi(m_path, m_aviFile, source, options, Bind(&CSavePage::ShowProgress));
}

void CSavePage::SetSaving(bool saving) {
  // Set before UpdateFormatControls, which reads it to decide on the EXE controls.
  m_saving = saving;
  for (const int id : COMMON_CONTROLS) Item(id).Enable(!saving);
  UpdateFormatControls();
  Item(IDC_PROGRESS).Send(PBM_SETPOS, 0);
}

void CSavePage::ShowProgress(int percent) {
  Item(IDC_PROGRESS).Send(PBM_SETPOS, percent);
  // The export keeps this thread busy, so without pumping the window would neither repaint nor
  // react until the end.
  PumpMessages();
}

// Leaving

void CSavePage::OnBnClickedBack() { MainFrame().GoToEditStep(); }

// Posted rather than sent, so this handler returns before the frame deals with the close.
void CSavePage::OnCancel() { MainFrame().Post(WM_CLOSE); }

// The banner and the news

CRect CSavePage::BannerRect() const { return FitRect(ItemRect(IDC_BANNER), theGlobal.skins.tembrio.Size()); }

void CSavePage::DrawBanner(CDC& dc) {
  DrawImageFitted(dc, ItemRect(IDC_BANNER), theGlobal.skins.tembrio, BODY_COLOR, true);
}

HCURSOR CSavePage::OnSetCursor(CPoint point) {
  return BannerRect().Contains(point) ? CursorResource(IDCUR_HAND) : nullptr;
}

void CSavePage::OnLButtonDown(CPoint point, UINT) {
  const CRect banner = BannerRect();
  if (!banner.Contains(point)) return;
  // For a banner 101 pixels high the half is 50, so offsets 0 to 49 open the first link and 50 to
  // 100 the second.
  const bool upperHalf = point.y - banner.top < banner.Height() / 2;
  ShellOpen(theStringTab.GetString(upperHalf ? "tembriouplink" : "marlooplink"));
}

void CSavePage::ShowNewsIcon() { Item(IDC_NEWS).Show(); }

void CSavePage::ShowUpdateIcon() { Item(IDC_NEW_VERSION).Show(); }

void CSavePage::OnBnClickedNews() {
  if (IsWebAddress(theWebNotifyThread.noticeLink)) {
    ShellOpen(theWebNotifyThread.noticeLink);
  } else {
    TellText(theWebNotifyThread.noticeText);
  }
  // Reached for a link and for a text alike, so either counts as opened.
  RememberNoticeOpened();
}

void CSavePage::OnBnClickedNewVersion() {
  const std::string question = Format(theStringTab.GetString("newversion"), theWebNotifyThread.version,
                                      theWebNotifyThread.changeText.c_str());
  if (ConfirmText(question, MB_ICONQUESTION)) ShellOpen(theStringTab.GetString("downloadlink"), SW_HIDE);
}
