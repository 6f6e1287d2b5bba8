#include "recorder/ui/AfterRecordDlg.h"

#include "base/Format.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/OutputStream.h"
#include "recorder/capture/RecordStream.h"
#include "recorder/capture/ScrCapThread.h"
#include "recorder/capture/StringTab.h"
#include "recorder/capture/WriteThread.h"
#include "recorder/ui/Resource.h"

namespace {

// How many recorded bytes make a KB of the saved file, at best and at worst.
constexpr double MOST_BYTES_PER_KB = 4500;
constexpr double FEWEST_BYTES_PER_KB = 1524;
constexpr double OVERHEAD_KB = 50;
constexpr uint32_t CENTISECONDS_PER_SECOND = 100;

}  // namespace

CAfterRecordDlg::CAfterRecordDlg() : CDialog(IDD_AFTER_RECORD) {
  MapCommand(IDC_AFTER_SAVE_NOW, &CAfterRecordDlg::OnBnClickedSaveNow);
  MapCommand(IDC_AFTER_EXIT, &CAfterRecordDlg::OnBnClickedExit);
}

void CAfterRecordDlg::DoDataExchange(CDataExchange& exchange) { exchange.Text(IDC_INFO, m_summary); }

// When the last blocks never reached the file, the summary is of what did.
void CAfterRecordDlg::OnInitDialog() {
  int seconds = static_cast<int>(theGlobal.clock.ElapsedMs() / 1000);
  int frames = theCaptureThread.FrameCount();
  if (theOutputStream.HasFailed()) {
    CFile file(theWriteThread.Path(), "rb");
    const CStreamSummary kept = SummariseStream(file);
    seconds = static_cast<int>(kept.duration / CENTISECONDS_PER_SECOND);
    frames = kept.frames;
  }
  const auto bytes = static_cast<double>(theWriteThread.ByteCount());
  m_summary = Format(theStringTab.GetString("recordstat"), seconds / 60, seconds % 60, frames,
                     bytes / MOST_BYTES_PER_KB + OVERHEAD_KB, bytes / FEWEST_BYTES_PER_KB + OVERHEAD_KB);
  CDialog::OnInitDialog();
}

void CAfterRecordDlg::Choose(AfterRecordChoice choice) {
  m_result = choice;
  EndDialog(choice == AFTERREC_EDIT ? IDCANCEL : IDOK);
}
