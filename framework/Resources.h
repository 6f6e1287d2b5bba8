#pragma once

#include <windows.h>

#include "base/Geometry.h"

// The program's own resources. The handles stay valid for the whole run. For the user-interface thread.

inline HINSTANCE ProgramInstance() { return GetModuleHandleA(nullptr); }

// The size is in pixels.
HICON IconResource(int id, CSize size);

inline HCURSOR CursorResource(int id) { return LoadCursorA(ProgramInstance(), MAKEINTRESOURCEA(id)); }

// IDC_ARROW, IDC_CROSS and their kin.
inline HCURSOR SystemCursor(const char* id) { return LoadCursorA(nullptr, id); }
