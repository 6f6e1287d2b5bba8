#include "framework/TemplateWnd.h"

#include "framework/Resources.h"

bool CTemplateWnd::CreateFromTemplate(HWND parent) {
  return CreateDialogParamA(ProgramInstance(), MAKEINTRESOURCEA(m_templateId), parent, AttachAtInit,
                            reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR CTemplateWnd::RunModal(HWND owner) {
  return DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(m_templateId), owner, AttachAtInit,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CTemplateWnd::AttachAtInit(HWND handle, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  CTemplateWnd& window = *reinterpret_cast<CTemplateWnd*>(lParam);
  window.Attach(handle);
  return window.OnTemplateLoaded();
}

bool CTemplateWnd::Exchange(bool reading) {
  if (!m_handle) return false;
  CDataExchange exchange(*this, reading);
  const bool wasExchanging = std::exchange(m_exchanging, true);
  DoDataExchange(exchange);
  m_exchanging = wasExchanging;
  return exchange.Ok();
}

LRESULT CTemplateWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_exchanging && (message == WM_COMMAND || message == WM_NOTIFY)) return 0;
  return CWnd::WindowProc(message, wParam, lParam);
}
