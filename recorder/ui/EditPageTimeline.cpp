// The Edit page's timeline.

#include "imaging/ImageDrawing.h"
#include "recorder/capture/Global.h"
#include "recorder/capture/StringTab.h"
#include "recorder/edit/Timeline.h"
#include "recorder/ui/EditPage.h"
#include "recorder/ui/Look.h"
#include "recorder/ui/OpenMovie.h"
#include "recorder/ui/Resource.h"

namespace {

// In layout units: the margins of the bar and of its click area within the band.
constexpr CRect BAR_MARGINS{10, 15, 64, 10};
// Reaches 4 units further than the bar above and below, which makes a thin bar easier to hit: in a
// band of 30 units the bar is 5 high and the click area 13. The side margins must equal the bar's,
// or a click would seek to another time than the one drawn there.
constexpr CRect CLICK_MARGINS{10, 11, 64, 6};
constexpr CPoint TIME_TEXT_OFFSET{4, -3};
constexpr int CAPTION_HEIGHT = 14;
constexpr CPoint SELECTION_MARK_FOOT{15, 22};
constexpr CPoint POSITION_MARK_TIP{6, -1};

// The margins are four insets kept in a CRect, not a rectangle with a place of its own.
CRect Inside(const CRect& band, const CRect& margins) {
  const CRect by = Scale(margins);
  return {band.left + by.left, band.top + by.top, band.right - by.right, band.bottom - by.bottom};
}

void DrawShaded(CDC& dc, const CRect& rect, COLORREF top, COLORREF bottom) {
  // The lit part can be empty, for example when both selection marks are at the same time.
  if (!rect.IsEmpty())
    DrawGradient(dc, rect, {rect.left, rect.top}, {rect.left, rect.bottom}, true, top, bottom);
}

}  // namespace

CRect CEditPage::TimelineRect() const {
  const auto [width, height] = LayoutSize();
  // The band lies level with the transport buttons, the last of which ends at 110.
  return Scale(CRect{150, height - 140, width - 210, height - 110});
}

CRect CEditPage::TimelineClickRect() const { return Inside(TimelineRect(), CLICK_MARGINS); }

void CEditPage::SeekOnTimeline(CPoint point) {
  thePlayThread.Seek(CTimeline(TimelineClickRect(), Movie().GetDuration()).TimeAt(point.x));
}

// The marks stand out over the band.
CRect CEditPage::TimelineExtent() const {
  // Negative deflation grows the band. The start mark's foot is 15 units into its icon but the bar
  // begins only 10 inside the band, so the icon stands out by 5; above, it stands out by 22 - 15 =
  // 7. An overhang of 15 covers both.
  const int overhang = Scale(SELECTION_MARK_FOOT.x);
  return TimelineRect().Deflated(-overhang, -overhang);
}

void CEditPage::DrawTimeline(CDC& dc) const {
  const CRect band = TimelineRect();
  dc.Fill(band, SILVER);
  DrawBevel(dc, band, true);

  const CSelection font = dc.Select(m_listFont);
  if (Movie().IsLoading()) DrawTimelineText(dc, theStringTab.GetString("parsing"));
  const uint32_t duration = Movie().GetDuration();
  // Without a duration there is no scale for the bar. The parsing caption has been drawn by then.
  if (duration == 0) return;

  const CRect bar = Inside(band, BAR_MARGINS);
  const CTimeline timeline(bar, duration);
  // Progress borrows the bar from the selection, which is why the two selection marks are left out
  // below while it is shown.
  const CRect lit = m_progress ? timeline.ProgressOf(*m_progress)
                               : timeline.SpanOf(theGlobal.selectionStart, theGlobal.selectionEnd);
  DrawShaded(dc, bar, BLACK, GRAY);
  DrawShaded(dc, lit, WHITE, PALE_GRAY);
  // Before the first frame there is no position to show, but the bar can already show progress.
  if (!Frame().HasPixels()) return;

  const uint32_t now = Movie().GetCurTime();
  dc.Text({bar.right + Scale(TIME_TEXT_OFFSET.x), bar.top + Scale(TIME_TEXT_OFFSET.y)},
          timeline.PositionText(now));
  if (!m_progress) {
    DrawMark(dc, {lit.left, bar.top}, IDI_SELECTION_START, SELECTION_MARK_FOOT);
    DrawMark(dc, {lit.right, bar.top}, IDI_SELECTION_END, SELECTION_MARK_FOOT);
  }
  DrawMark(dc, {timeline.ColumnOf(now), bar.bottom}, IDI_POSITION, POSITION_MARK_TIP);
}

void CEditPage::DrawTimelineText(CDC& dc, const char* text) const {
  const CRect band = TimelineRect();
  // The caption takes the top 14 units of the band, just clear of the bar, which begins at 15.
  dc.CenteredText({band.left, band.top, band.right, band.top + Scale(CAPTION_HEIGHT)}, text);
}
