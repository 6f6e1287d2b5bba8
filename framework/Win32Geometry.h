#pragma once

#include <windows.h>

#include "base/Geometry.h"

constexpr RECT ToRECT(const CRect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
constexpr CRect ToRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
constexpr POINT ToPOINT(CPoint point) { return {point.x, point.y}; }
constexpr CPoint ToPoint(POINT point) { return {point.x, point.y}; }
