#include "recorder/ui/PropertyPane.h"

#include "recorder/movie/QovPlayThread.h"
#include "recorder/ui/Resource.h"
#include "recorder/ui/SetPeriodDlg.h"

namespace {

constexpr int CORNER = 8;

}  // namespace

CPropertyPane::CPropertyPane(int templateId) : CCreateableFormView(templateId) {
  MapCommand(IDC_SET_PERIOD, &CPropertyPane::OnBnClickedSetPeriod);
  MapCommand(IDOK, &CPropertyPane::OnOK);
  MapCommand(IDCANCEL, &CPropertyPane::OnCancel);
}

void CPropertyPane::SetObject(CExObject& object) {
  m_object = &object;
  m_workingCopy = object.Clone();
  m_period = {object.start, object.end};
  m_fadeIn = object.fadeIn;
  m_fadeOut = object.fadeOut;
  UpdatePeriodText();
  WriteControls();
}

void CPropertyPane::ReleaseObject() {
  m_object = nullptr;
  m_workingCopy = nullptr;
}

void CPropertyPane::TakeFocus() { SetFocus(Item(IDOK)); }

void CPropertyPane::DoDataExchange(CDataExchange& exchange) {
  if (!Item(IDC_FADE_IN)) return;  // A mosaic does not fade.
  exchange.Check(IDC_FADE_IN, m_fadeIn);
  exchange.Check(IDC_FADE_OUT, m_fadeOut);
}

void CPropertyPane::OnEraseBkgnd(CDC& dc) {
  CCreateableFormView::OnEraseBkgnd(dc);
  dc.RoundBox(ClientRect(), Scale(CORNER));
}

HBRUSH CPropertyPane::OnCtlColor(CDC& dc, UINT) {
  SetBkColor(dc, WHITE);
  return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void CPropertyPane::Notify(PaneCode code) {
  Parent().Post(WM_PANE_NOTIFY, code, reinterpret_cast<LPARAM>(this));
}

void CPropertyPane::UpdatePeriodText() { Item(IDC_PERIOD).SetText(m_period.Text()); }

void CPropertyPane::OnBnClickedSetPeriod() {
  if (!ReadControls()) return;
  const uint32_t start = m_object->start;
  CSetPeriodDlg dialog(m_period);
  if (dialog.DoModal() == IDOK) {
    m_period = dialog.Period();
    UpdatePeriodText();
  }
  thePlayThread.Seek(start);  // The dialog has moved the movie.
}

void CPropertyPane::OnOK() {
  if (!ReadControls()) return;
  FinishTyping();
  m_object->start = m_period.start;
  m_object->end = m_period.end;
  m_object->fadeIn = m_fadeIn;
  m_object->fadeOut = m_fadeOut;
  ReleaseObject();
  Notify(PANE_APPLY);
}

void CPropertyPane::OnCancel() {
  CopyObject(*m_object, *m_workingCopy);
  ReleaseObject();
  Notify(PANE_CANCEL);
}
