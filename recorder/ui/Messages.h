#pragma once

#include <windows.h>

// What the windows post to each other. The worker threads declare their own messages.
inline constexpr UINT WM_TAB_CHANGED = WM_USER + 0x88;
inline constexpr UINT WM_TRAY_NOTIFY = WM_USER + 0x12F;
inline constexpr UINT WM_PANE_NOTIFY = WM_USER + 0x776;

// The wParam of WM_PANE_NOTIFY.
enum PaneCode : WPARAM { PANE_CANCEL = 0, PANE_APPLY = 1, PANE_PREVIEW = 10 };

// The timer of a window that has only one.
inline constexpr UINT_PTR TIMER_UI = 123;
