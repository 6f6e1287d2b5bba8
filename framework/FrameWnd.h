#pragma once

#include "framework/Wnd.h"

// The main window. Its commands go to its own map and then to the application's; a menu item is enabled only
// while one of them handles it and allows it. Destroying the window ends the message loop.
class CFrameWnd : public CWnd {
 public:
  // Creates the window, hidden, with the menu, accelerators and icon of that resource id.
  bool LoadFrame(int resourceId, CSize size);

  const CCommand* OnCmdMsg(int id, int code) const override;

  // True when the message was an accelerator and has been dealt with.
  bool TranslateAccelerators(MSG& message);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void EnableMenuItems(HMENU menu);

  HACCEL m_accelerators = nullptr;
  bool m_loaded = false;
};
