#include "recorder/ui/Prompts.h"

#include "framework/CommonDialogs.h"
#include "recorder/capture/StringTab.h"

void Tell(const char* key) { TellText(theStringTab.GetString(key)); }

void TellText(const std::string& text) { ShowMessage(text, MB_OK, theStringTab.GetString("tittle")); }

bool Confirm(const char* key, UINT icon) { return ConfirmText(theStringTab.GetString(key), icon); }

bool ConfirmText(const std::string& text, UINT icon) {
  return ShowMessage(text, MB_YESNO | icon, theStringTab.GetString("tittle")) == IDYES;
}
