#pragma once

#include "framework/DataExchange.h"
#include "framework/Wnd.h"

// What dialogs and form views share: controls from a dialog template, and their data exchange.
class CTemplateWnd : public CWnd {
 public:
  // Controls to members. False, after a message to the user, when a value is refused.
  bool ReadControls() { return Exchange(true); }
  // Members to controls.
  void WriteControls() { Exchange(false); }

 protected:
  explicit CTemplateWnd(int templateId) : m_templateId(templateId) {}

  // Pairs each control with its member. Commands and notifications are ignored while it runs.
  virtual void DoDataExchange(CDataExchange&) {}
  // The window and its controls have just come into being. True lets the first control take the focus.
  virtual bool OnTemplateLoaded() = 0;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool CreateFromTemplate(HWND parent);
  INT_PTR RunModal(HWND owner);

 private:
  static INT_PTR CALLBACK AttachAtInit(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  bool Exchange(bool reading);

  int m_templateId;
  bool m_exchanging = false;
};
