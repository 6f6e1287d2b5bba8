#pragma once

#include "framework/TemplateWnd.h"

// A top-level dialog. It opens centred, unless OnInitDialog moves it.
class CDialog : public CTemplateWnd {
 public:
  explicit CDialog(int templateId);

  // Runs the dialog over the program's active window. IDOK, IDCANCEL, or -1 when it cannot be created.
  int DoModal();
  // Modeless; hidden unless the template says otherwise.
  bool CreateModeless(HWND owner) { return CreateFromTemplate(owner); }

 protected:
  // Fills the controls.
  virtual void OnInitDialog() { WriteControls(); }
  // Reads the controls, and ends the dialog unless a value is refused.
  virtual void OnOK();
  // Also for Escape and the close box.
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  void EndDialog(int result) { ::EndDialog(m_handle, result); }

 private:
  bool OnTemplateLoaded() final;
  void OnClose() final;
};
