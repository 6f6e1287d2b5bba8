#pragma once

#include <windows.h>

// The index and class id of GDI+'s first encoder for a MIME type; -1 when there is none.
int FindEncoderClsid(const wchar_t* mimeType, CLSID* classId);

// True when the file is not read-only, or no longer.
bool ClearReadOnly(const char* path);
