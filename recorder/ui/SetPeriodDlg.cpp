/*
 * Moves the start and end of a period in fixed steps and shows the movie's picture at both. A step
 * changes m_period and then goes through ShowFrame, which updates the buttons, seeks the shared
 * player, fetches the picture and repaints. The handlers of the steps do no range checks of their
 * own but rely on UpdateButtons having disabled what the period does not allow. While open, the
 * dialog stands in as the play thread's client.
 */
#include "recorder/ui/SetPeriodDlg.h"

#include "framework/WaitCursor.h"
#include "imaging/ImageDrawing.h"
#include "recorder/movie/QovPlayThread.h"
#include "recorder/ui/Prompts.h"
#include "recorder/ui/Resource.h"

namespace {

constexpr uint32_t HALF_SECOND = CPeriod::HALF_SECOND;
constexpr uint32_t SECOND = CPeriod::SECOND;

// Of a picture in its group box, in layout units.
constexpr int INSET = 5;
constexpr int CAPTION_INSET = 20;

}  // namespace

// A step that would spoil the period has its button disabled.
CSetPeriodDlg::CSetPeriodDlg(CPeriod period) : CDialog(IDD_SET_PERIOD), m_period(period) {
  MapCommand(IDC_START_MINUS, &CSetPeriodDlg::OnBnClickedStartMinus);
  MapCommand(IDC_START_PLUS, &CSetPeriodDlg::OnBnClickedStartPlus);
  MapCommand(IDC_END_MINUS_1S, &CSetPeriodDlg::OnBnClickedEndMinus1s);
  MapCommand(IDC_END_MINUS, &CSetPeriodDlg::OnBnClickedEndMinus);
  MapCommand(IDC_END_PLUS, &CSetPeriodDlg::OnBnClickedEndPlus);
  MapCommand(IDC_END_PLUS_1S, &CSetPeriodDlg::OnBnClickedEndPlus1s);
  MapCommand(IDC_AS_SELECTED_CLIP, &CSetPeriodDlg::OnBnClickedAsSelectedClip);
}

void CSetPeriodDlg::OnInitDialog() {
  thePlayThread.SetState(PLAYSTATE_IDLE);  // The seeks here run on this thread.
  // Needed before the first ShowStartFrame, because UpdateButtons compares the end of the period
  // with it.
  m_duration = thePlayThread.Player().GetDuration();
  // Read before SetClient replaces it, so that OnDestroy can put it back.
  m_savedClient = thePlayThread.GetClient();
  thePlayThread.SetClient(*this);
  ShowStartFrame();
  ShowEndFrame();
}

void CSetPeriodDlg::OnDestroy() { thePlayThread.SetClient(m_savedClient); }

void CSetPeriodDlg::OnBnClickedStartMinus() {
  // The time is unsigned, so a step below 0 would wrap to a huge value. The button is enabled only
  // while CanStartEarlier holds.
  m_period.start -= HALF_SECOND;
  ShowStartFrame();
}

void CSetPeriodDlg::OnBnClickedStartPlus() {
  m_period.start += HALF_SECOND;
  ShowStartFrame();
}

void CSetPeriodDlg::OnBnClickedEndMinus1s() {
  m_period.EndEarlier(SECOND);
  ShowEndFrame();
}

void CSetPeriodDlg::OnBnClickedEndMinus() {
  m_period.EndEarlier(HALF_SECOND);
  ShowEndFrame();
}

void CSetPeriodDlg::OnBnClickedEndPlus() {
  m_period.end += HALF_SECOND;
  ShowEndFrame();
}

void CSetPeriodDlg::OnBnClickedEndPlus1s() {
  m_period.end += SECOND;
  ShowEndFrame();
}

void CSetPeriodDlg::OnBnClickedAsSelectedClip() {
  const CPeriod selection{static_cast<uint32_t>(theGlobal.selectionStart),
                          static_cast<uint32_t>(theGlobal.selectionEnd)};
  // An end that was never set may be an oversight.
  if ((selection.start == 0 || selection.end == m_duration) && !Confirm("clipwar", MB_ICONQUESTION)) return;
  // If the user has declined the question, the method has already returned, with the period and
  // both pictures unchanged.
  m_period = selection;
  ShowStartFrame();
  ShowEndFrame();
}

void CSetPeriodDlg::UpdateButtons() {
  Item(IDC_START_MINUS).Enable(m_period.CanStartEarlier());
  Item(IDC_START_PLUS).Enable(m_period.CanShorten(HALF_SECOND));
  Item(IDC_END_MINUS_1S).Enable(m_period.CanShorten(SECOND));
  Item(IDC_END_MINUS).Enable(m_period.CanShorten(HALF_SECOND));
  Item(IDC_END_PLUS).Enable(m_period.CanEndLater(HALF_SECOND, m_duration));
  Item(IDC_END_PLUS_1S).Enable(m_period.CanEndLater(SECOND, m_duration));
  UpdateInfoText();
}

void CSetPeriodDlg::UpdateInfoText() { Item(IDC_PERIOD_INFO).SetText(m_period.InfoText()); }

void CSetPeriodDlg::ShowFrame(uint32_t time, CQxImage& picture) {
  UpdateButtons();
  const CWaitCursor wait;
  thePlayThread.Player().SeekTo(time);
  // Each end keeps its own picture, since the one player moves on with the next seek.
  thePlayThread.Player().GetImage(picture);
  RedrawWindowNow();
}

void CSetPeriodDlg::OnPaint(CDC& dc) {
  const auto draw = [&](int groupId, const CQxImage& picture) {
    CRect area = ItemRect(groupId).Deflated(Scale(INSET), Scale(INSET));
    // Deflating has already moved the top by 5 units, so the remaining 15 bring it to 20, below
    // the caption.
    area.top += Scale(CAPTION_INSET - INSET);
    // The first ShowStartFrame already repaints, at a time when the end picture is still empty.
    if (picture.HasPixels()) DrawImageFitted(dc, area, picture, BLACK, false);
  };
  draw(IDC_FROM_GROUP, m_startPicture);
  draw(IDC_TO_GROUP, m_endPicture);
}
