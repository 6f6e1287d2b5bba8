/*
 * Runs a popup window on a thread of its own, which creates it, pumps its messages and paints it.
 * The constructor waits until that thread has published the window's handle. The destructor posts
 * WM_CLOSE; destroying the window posts the quit message that ends the loop, and only then can the
 * join return.
 */
#include "tests/support/Stage.h"

#include <random>

#include "framework/Wnd.h"
#include "tests/support/Driver.h"

namespace {

constexpr UINT WM_SET_COLOR = WM_APP;
constexpr UINT NOISE_INTERVAL_MS = 200;
constexpr int GRAIN = 8;

class CStageWnd : public CWnd {
 public:
  CStageWnd(const CRect& rect, COLORREF color) : m_color(color) {
    MapMessage(WM_SET_COLOR, [this](WPARAM newColor, LPARAM) {
      m_color = static_cast<COLORREF>(newColor);
      RedrawWindowNow();
    });
    CreateEx(WS_EX_TOOLWINDOW, WS_POPUP | WS_VISIBLE, rect, nullptr, nullptr);
    StartTimer(1, NOISE_INTERVAL_MS);
    RedrawWindowNow();
  }

 private:
  void OnTimer(UINT_PTR) override { Invalidate(); }
  void OnDestroy() override { PostQuitMessage(0); }

  void OnPaint(CDC& dc) override {
    const CRect client = ClientRect();
    dc.Fill(client, m_color);
    for (int y = client.bottom / 2; y < client.bottom; y += GRAIN) {
      for (int x = 0; x < client.right; x += GRAIN)
        dc.Fill(CRect::At(x, y, GRAIN, GRAIN), m_random() & WHITE);
    }
  }

  COLORREF m_color;
  std::minstd_rand m_random;
};

}  // namespace

// m_window is declared before m_thread, so it is already null when the thread starts and stores
// the handle.
CStage::CStage(const CRect& onScreen, COLORREF color)
    : m_thread([=, this] {
        // Windows delivers a window's messages to the thread that created it, so creation and loop
        // belong together.
        const CStageWnd window(onScreen, color);
        m_window = window;
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
      }) {
  Await("the stage", [this] { return m_window != nullptr; });
}

CStage::~CStage() {
  Window().Post(WM_CLOSE);
  m_thread.join();
}

void CStage::SetColor(COLORREF color) { Window().Send(WM_SET_COLOR, color); }
