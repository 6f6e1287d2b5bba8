#pragma once

// Marks the classes that Rekalo.exe exports. Only the copy of them that it links is built with the mark.
#ifdef QX_EXPORTS
#define QX_API __declspec(dllexport)
#else
#define QX_API
#endif
