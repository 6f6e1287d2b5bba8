#include "framework/Dpi.h"

#include "framework/DC.h"

namespace {

int SystemDpi() {
  static const int dpi = GetDeviceCaps(CClientDC(nullptr), LOGPIXELSY);
  return dpi;
}

}  // namespace

int Scale(int units) { return MulDiv(units, SystemDpi(), USER_DEFAULT_SCREEN_DPI); }

int Unscale(int pixels) { return MulDiv(pixels, USER_DEFAULT_SCREEN_DPI, SystemDpi()); }

int UnscaleDown(int pixels) {
  return static_cast<int>(int64_t{pixels} * USER_DEFAULT_SCREEN_DPI / SystemDpi());
}
