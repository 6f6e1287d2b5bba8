#include "framework/Dialog.h"

#include "framework/WinApp.h"

CDialog::CDialog(int templateId) : CTemplateWnd(templateId) {
  MapCommand(IDOK, &CDialog::OnOK);
  MapCommand(IDCANCEL, &CDialog::OnCancel);
}

int CDialog::DoModal() { return static_cast<int>(RunModal(CWinApp::ActiveWindow())); }

bool CDialog::OnTemplateLoaded() {
  Center();
  const CRect centered = WindowRect();
  OnInitDialog();
  const CRect now = WindowRect();
  if (now != centered && now.left == centered.left && now.top == centered.top) Center();
  return true;
}

void CDialog::OnOK() {
  if (ReadControls()) EndDialog(IDOK);
}

void CDialog::OnClose() {
  const CWindow cancel = Item(IDCANCEL);
  if (!cancel || cancel.IsEnabled()) OnCancel();
}
