#pragma once

#include <windows.h>

#include <string>

// Message boxes under the program's title. A key names a text of the text table.

void Tell(const char* key);
void TellText(const std::string& text);

// True for Yes. `icon` is MB_ICONQUESTION, MB_ICONEXCLAMATION or 0.
bool Confirm(const char* key, UINT icon = MB_ICONEXCLAMATION);
bool ConfirmText(const std::string& text, UINT icon);
