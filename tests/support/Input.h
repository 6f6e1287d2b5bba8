#pragma once

#include <windows.h>

#include <initializer_list>

#include "base/Geometry.h"

// The desktop's mouse and keyboard. Points are screen pixels. The program takes the input in its own time.

void MoveMouse(CPoint to);
void PressMouse(CPoint at);
void ReleaseMouse(CPoint at);
void ClickMouse(CPoint at);
void DragMouse(CPoint from, CPoint to);

// Holds the virtual keys down together: PressKeys({VK_CONTROL, 'Z'}).
void PressKeys(std::initializer_list<BYTE> keys);
