/*
 * Plays a movie in a dialog with a position bar, a description and a notice for damage. The
 * constructor opens the movie, and OnInitDialog either starts playing or says why it cannot. From
 * then on the timer and the position bar both go through ShowTime, which updates the projector,
 * the bar and the time text together. LayOut computes the stage, and painting fits the projector's
 * picture into it. Movie times are in hundredths of a second, while the clock counts milliseconds
 * from `m_tickOfTimeZero`.
 */
#include "player/PlayerWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "framework/Resources.h"
#include "imaging/ImageDrawing.h"
#include "player/Resource.h"
#include "recorder/edit/Period.h"

namespace {

constexpr char NO_MOVIE_TEXT[] = "There is no movie in this file.";
constexpr char UNPLAYABLE_TEXT[] = "This movie is damaged and cannot be played.";
constexpr char DAMAGED_TEXT[] = "This movie is damaged. Only what is intact is played.";

constexpr UINT_PTR TIMER_PLAY = 1;
constexpr UINT PLAY_PERIOD_MS = 15;
constexpr uint32_t MS_PER_CS = 10;
constexpr int KEY_STEP_CS = 100;
constexpr int PAGE_STEP_CS = 1000;

// Layout units.
constexpr CSize SMALLEST_WINDOW{360, 240};
constexpr int MARGIN = 8;
constexpr int CONTROL_HEIGHT = 26;
constexpr int BUTTON_WIDTH = 64;
constexpr int TIME_WIDTH = 90;

constexpr int CURSOR_SIDE = 32;  // Movie pixels.
constexpr int MOST_DESCRIPTION_LINES = 4;

// With the system's formatter: the C library's would add 30 KB.
std::string TimeText(uint32_t time) {
  char text[16];
  wsprintfA(text, "%02u:%02u", MinutesOf(time), SecondsOf(time));
  return text;
}

// Many short lines would push the picture out of the window, so they run on as one paragraph.
std::string DescriptionText(std::string text) {
  std::erase(text, '\r');
  // For a text of nothing but blanks the search gives npos, and npos + 1 is 0, so all of it is
  // erased. Trailing line ends would otherwise count as lines below.
  text.erase(text.find_last_not_of(" \n") + 1);
  if (std::count(text.begin(), text.end(), '\n') >= MOST_DESCRIPTION_LINES)
    std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

// Members are initialized in the order of their declaration: the movie, then `m_hasFrames`, which
// opens it, then the projector and the sound, which thus receive an opened movie. Keep that order
// in the header.
CPlayerWindow::CPlayerWindow(CFile movie) : CDialog(IDD_PLAYER), m_hasFrames(m_movie.Open(std::move(movie))) {
  MapMessage(WM_HSCROLL, &CPlayerWindow::OnPositionBar);
  MapMessage(WM_GETMINMAXINFO, [](WPARAM, LPARAM info) {
    reinterpret_cast<MINMAXINFO*>(info)->ptMinTrackSize = {Scale(SMALLEST_WINDOW.cx),
                                                           Scale(SMALLEST_WINDOW.cy)};
  });
}

void CPlayerWindow::OnInitDialog() {
  SetIcons(IDI_APP);
  if (!m_movie.Header().title.empty()) SetText(m_movie.Header().title);
  Item(IDC_DESCRIPTION).SetText(DescriptionText(m_movie.Header().description));
  // The bar's range is the duration, so its position is a movie time as it stands.
  Item(IDC_POSITION).Send(TBM_SETRANGEMAX, TRUE, m_movie.Duration());
  Item(IDC_POSITION).Send(TBM_SETLINESIZE, 0, KEY_STEP_CS);
  Item(IDC_POSITION).Send(TBM_SETPAGESIZE, 0, PAGE_STEP_CS);

  if (m_hasFrames) {
    // This may bring up the damage notice, which takes room, so it comes before Appear measures
    // the window.
    ShowTime(0);
    Appear();
    Play();
  } else {
    Item(IDC_PLAY).Enable(false);
    Item(IDC_POSITION).Enable(false);
    ShowNotice(m_movie.IsDamaged() ? UNPLAYABLE_TEXT : NO_MOVIE_TEXT);
    Appear();
  }
}

// At the movie's own size, or as large as the screen allows.
void CPlayerWindow::Appear() {
  RECT workArea{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
  const CRect window = WindowRect();
  const CRect client = ClientRect();
  const CSize movie = m_projector.Size();
  const int width = std::min(movie.cx, ToRect(workArea).Width() - (window.Width() - client.Width()));
  // Without a picture the width is 0, which must not become a divisor. Otherwise the height
  // follows the width: 1920 by 1080 in a width of 1264 gives 711.
  const int height = movie.cx > 0 ? movie.cy * width / movie.cx : 0;

  ResizeClient({width, client.Height()});  // The texts need more lines in a narrow window.
  const int tallest = ToRect(workArea).Height() - (window.Height() - client.Height());
  // What LayOut returns depends on the width and the texts, not on the height. Unscaled and
  // without texts it is 8 + 26 + 8 = 42, so a movie 480 high gets a client area of 522.
  ResizeClient({width, std::min(height + LayOut(), tallest)});
  Center();

  // The first call obeys whoever started the program, and the recorder starts it hidden.
  Show();
  ShowWindow(*this, m_movie.Header().maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
  SetForegroundWindow(*this);
}

void CPlayerWindow::OnSize() {
  LayOut();
  Invalidate();
}

// From the bottom up. Returns the height of all that lies below the stage.
int CPlayerWindow::LayOut() {
  const CRect client = ClientRect();
  const int margin = Scale(MARGIN);
  const int left = margin;
  const int right = client.right - margin;

  const int bottom = client.bottom - margin;
  int top = bottom - Scale(CONTROL_HEIGHT);
  const int barLeft = left + Scale(BUTTON_WIDTH);
  const int barRight = right - Scale(TIME_WIDTH);
  Item(IDC_PLAY).Move({left, top, barLeft, bottom});
  Item(IDC_POSITION).Move({barLeft + margin, top, barRight, bottom});
  Item(IDC_TIME).Move({barRight, top, right, bottom});

  // The description lies just above the controls and the notice above it. An empty text takes
  // neither height nor margin.
  for (const int id : {IDC_DESCRIPTION, IDC_NOTICE}) {
    const int height = TextHeight(id, right - left);
    if (height > 0) top -= margin + height;
    Item(id).Move({left, top, right, top + height});
  }
  // A low window can leave the stage no height, which OnPaint tests for.
  m_stage = {0, 0, client.right, top - margin};
  return client.bottom - m_stage.bottom;
}

int CPlayerWindow::TextHeight(int id, int width) const {
  const std::string text = Item(id).Text();
  if (text.empty()) return 0;
  CClientDC dc(*this);
  // A new device context has the system font, which would give the wrong line breaks.
  const CSelection font = dc.Select(Font());
  RECT extent{0, 0, width, 0};
  return DrawTextA(dc, text.c_str(), -1, &extent, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
}

void CPlayerWindow::ShowNotice(const std::string& text) {
  // ShowTime repeats the damage notice on each tick; without this test each would lay out and
  // redraw the whole window.
  if (Item(IDC_NOTICE).Text() == text) return;
  Item(IDC_NOTICE).SetText(text);
  OnSize();
}

void CPlayerWindow::OnOK() {
  if (m_isPlaying) return Pause();
  if (m_time >= m_movie.Duration()) ShowTime(0);
  Play();
}

void CPlayerWindow::Play() {
  m_isPlaying = true;
  m_isDragging = false;
  m_sound.Start(m_time);
  // The moment at which time 0 would have been: at tick 100000 with `m_time` 250 it is 97500. The
  // arithmetic is unsigned, so it stays right when the tick count wraps round.
  m_tickOfTimeZero = GetTickCount() - m_time * MS_PER_CS;
  StartTimer(TIMER_PLAY, PLAY_PERIOD_MS);
  Item(IDC_PLAY).SetText("Pause");
}

void CPlayerWindow::Pause() {
  m_isPlaying = false;
  m_sound.Stop();
  StopTimer(TIMER_PLAY);
  Item(IDC_PLAY).SetText("Play");
}

// The sound card keeps the time while it plays, so that the picture cannot drift away from the sound.
void CPlayerWindow::OnTimer(UINT_PTR) {
  // A timer message already in the queue can still arrive after Pause. During a drag the timer
  // runs on, but the bar sets the time.
  if (!m_isPlaying || m_isDragging) return;
  const std::optional<uint32_t> heard = m_sound.Advance();
  const DWORD now = GetTickCount();
  // If 300 is heard at tick 53000, time zero moves to 50000. When nothing is heard, the clock runs
  // on from there, and tick 53016 gives 301.
  if (heard) m_tickOfTimeZero = now - *heard * MS_PER_CS;
  ShowTime(std::min<uint32_t>((now - m_tickOfTimeZero) / MS_PER_CS, m_movie.Duration()));
  // The limit above makes the time meet the duration exactly, so this comparison cannot miss the
  // end.
  if (m_time == m_movie.Duration()) Pause();
}

void CPlayerWindow::OnPositionBar(WPARAM wParam, LPARAM) {
  const WORD action = LOWORD(wParam);
  if (action != TB_ENDTRACK) {
    m_isDragging = true;
    m_sound.Stop();
    // A click beside the thumb would only move it by a page.
    const bool isClick = (action == TB_PAGEUP || action == TB_PAGEDOWN) && GetKeyState(VK_LBUTTON) < 0;
    // The Page Up and Page Down keys send the same codes as a click beside the thumb. With the
    // mouse button up, the bar's own page step counts.
    ShowTime(isClick ? TimeUnderMouse() : static_cast<uint32_t>(Item(IDC_POSITION).Send(TBM_GETPOS)));
  }
  // The mouse wheel gives a position, and no end of tracking after it.
  const bool isReleased = action == TB_ENDTRACK || action == TB_THUMBPOSITION;
  // Play resumes the sound and the clock from the time that the bar has just set. A paused movie
  // stays paused.
  if (isReleased && m_isDragging && m_isPlaying) Play();
}

uint32_t CPlayerWindow::TimeUnderMouse() const {
  const CWindow bar = Item(IDC_POSITION);
  RECT channel{};
  RECT thumb{};
  bar.Send(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  bar.Send(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // The thumb's centre stays half a thumb away from either end of the channel. With a channel from
  // 10 to 220 and a thumb of 10, it travels from 15 to 215, and the mouse at 115 means half the
  // duration.
  const CRect travel = ToRect(channel).Deflated(ToRect(thumb).Width() / 2, 0);
  if (travel.Width() <= 0) return m_time;
  // The 64 bits are for the product with the duration. A mouse beyond either end gives the start
  // or the end.
  const int64_t x = std::clamp(bar.CursorPosition().x - travel.left, 0, travel.Width());
  return static_cast<uint32_t>(x * m_movie.Duration() / travel.Width());
}

void CPlayerWindow::ShowTime(uint32_t time) {
  m_time = time;
  if (m_projector.ShowTime(time)) RedrawWindowNow(m_stage);
  if (m_movie.IsDamaged() || m_projector.HasMetDamage()) ShowNotice(DAMAGED_TEXT);
  // Setting the position sends no WM_HSCROLL, so this does not come back through OnPositionBar.
  Item(IDC_POSITION).Send(TBM_SETPOS, TRUE, time);
  const std::string text = TimeText(time) + " / " + TimeText(m_movie.Duration());
  // The text changes once a second but the timer fires far more often; rewriting it each time
  // would flicker.
  if (Item(IDC_TIME).Text() != text) Item(IDC_TIME).SetText(text);
}

void CPlayerWindow::OnEraseBkgnd(CDC& dc) {
  CDialog::OnEraseBkgnd(dc);
  // OnPaint draws only the picture, so this black is what shows beside it.
  dc.Fill(m_stage, BLACK);
}

void CPlayerWindow::OnPaint(CDC& dc) {
  if (m_projector.View().IsEmpty() || m_stage.IsEmpty()) return;
  const CRect screen = FitRect(m_stage, m_projector.Size());
  const bool isScaled = screen.Width() != m_projector.View().Width();
  DrawImage(dc, screen, m_projector.Picture(), m_projector.View(), isScaled ? HALFTONE : COLORONCOLOR);
  DrawCursor(dc, screen);
}

// The arrow has its tip at the position, and a click mark lies centred under it. Both scale with the picture.
void CPlayerWindow::DrawCursor(CDC& dc, const CRect& screen) {
  const std::optional<CCursorState>& cursor = m_projector.Cursor();
  if (!cursor) return;
  const CRect& view = m_projector.View();
  const auto draw = [&](int iconId, int offset) {
    const int x = screen.left + MulDiv(cursor->position.x + offset - view.left, screen.Width(), view.Width());
    const int y = screen.top + MulDiv(cursor->position.y + offset - view.top, screen.Height(), view.Height());
    // DrawIconEx takes a size of 0 as the icon's own size, so a tiny picture would get a
    // full-sized arrow.
    const int side = std::max(MulDiv(CURSOR_SIDE, screen.Width(), view.Width()), 1);
    DrawIconEx(dc, x, y, IconResource(iconId, {CURSOR_SIDE, CURSOR_SIDE}), side, side, 0, nullptr, DI_NORMAL);
  };
  // An arrow near the picture's edge would otherwise spill over the texts and controls.
  dc.Clip(screen);
  // The mark is drawn first, so that the arrow lies on top. With both buttons down, the left one
  // is shown.
  if (cursor->left || cursor->right)
    draw(cursor->left ? IDI_MOVIE_LEFT_CLICK : IDI_MOVIE_RIGHT_CLICK, -CURSOR_SIDE / 2);
  draw(IDI_MOVIE_CURSOR, 0);
}
