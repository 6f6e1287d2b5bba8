#pragma once

// Marks the classes that Rekalo.exe exports. Only the copy of them that it links is built with the mark.
#ifndef QX_API
#define QX_API
#endif
