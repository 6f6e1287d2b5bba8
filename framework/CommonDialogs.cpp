#include "framework/CommonDialogs.h"

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <array>

#include "framework/Resources.h"
#include "framework/WinApp.h"

namespace {

constexpr size_t PATH_ROOM = 4096;

std::optional<std::string> AskFile(const CFileDialogOptions& options, decltype(&GetOpenFileNameA) run,
                                   DWORD flags) {
  std::string filter = options.filter;
  std::replace(filter.begin(), filter.end(), '|', '\0');
  std::string path = options.initialName;
  path.resize(path.size() + PATH_ROOM);

  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = CWinApp::ActiveWindow();
  dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrDefExt = options.defaultExtension;
  dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | flags;
  if (!run(&dialog)) return std::nullopt;
  return path.c_str();
}

}  // namespace

int ShowMessage(const std::string& text, UINT flags, const char* caption) {
  return MessageBoxA(CWinApp::ActiveWindow(), text.c_str(), caption ? caption : CWinApp::Title(), flags);
}

std::optional<std::string> AskFileToOpen(const CFileDialogOptions& options) {
  return AskFile(options, GetOpenFileNameA, 0);
}

std::optional<std::string> AskFileToSave(const CFileDialogOptions& options) {
  return AskFile(options, GetSaveFileNameA, OFN_OVERWRITEPROMPT);
}

std::optional<COLORREF> AskColor(COLORREF initial) {
  static auto customColors = [] {
    std::array<COLORREF, 16> colors;
    colors.fill(WHITE);
    return colors;
  }();
  CHOOSECOLORA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = CWinApp::ActiveWindow();
  dialog.rgbResult = initial;
  dialog.lpCustColors = customColors.data();
  dialog.Flags = CC_FULLOPEN | CC_RGBINIT;
  return ChooseColorA(&dialog) ? std::optional(dialog.rgbResult) : std::nullopt;
}

void ShowPopupMenu(int menuId, CPoint screenPosition, HWND owner) {
  const HMENU menu = LoadMenuA(ProgramInstance(), MAKEINTRESOURCEA(menuId));
  TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON, screenPosition.x, screenPosition.y, 0, owner, nullptr);
  DestroyMenu(menu);
}

void ShellOpen(const std::string& target, int show) {
  ShellExecuteA(CWinApp::ActiveWindow(), "open", target.c_str(), nullptr, nullptr, show);
}
