#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "base/Geometry.h"

// The system's own dialogs. Each is modal over the program's active window.

// Returns the button that was pressed. Without a caption it shows the application's title.
int ShowMessage(const std::string& text, UINT flags = MB_OK | MB_ICONEXCLAMATION,
                const char* caption = nullptr);

struct CFileDialogOptions {
  const char* defaultExtension = nullptr;  // Without the dot.
  std::string initialName = {};            // May hold a folder and wildcards.
  std::string filter = {};                 // "Text (*.txt)|*.txt|All files|*.*||"
};

// The full path, or nothing when the user cancels. Saving asks before it overwrites.
std::optional<std::string> AskFileToOpen(const CFileDialogOptions& options);
std::optional<std::string> AskFileToSave(const CFileDialogOptions& options);

// The colour dialog, fully opened.
std::optional<COLORREF> AskColor(COLORREF initial);

// Shows the first popup of a menu resource. The choice reaches `owner` as a command.
void ShowPopupMenu(int menuId, CPoint screenPosition, HWND owner);

// Opens a file or an address with the program that the shell has for it.
void ShellOpen(const std::string& target, int show = SW_SHOW);
