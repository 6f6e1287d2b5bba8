#include "framework/Resources.h"

#include <map>
#include <tuple>

// The system's own cache (LR_SHARED) keeps only one size of each icon.
HICON IconResource(int id, CSize size) {
  static std::map<std::tuple<int, int, int>, HICON> loaded;
  HICON& icon = loaded[{id, size.cx, size.cy}];
  if (!icon) {
    icon = static_cast<HICON>(
        LoadImageA(ProgramInstance(), MAKEINTRESOURCEA(id), IMAGE_ICON, size.cx, size.cy, LR_DEFAULTCOLOR));
  }
  return icon;
}
