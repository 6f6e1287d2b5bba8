#pragma once

#include <cstddef>

// While one exists, there is no memory for the pixels of an image that takes from `least` to `most` bytes.
// It works in programs that are built with ScarceMemory.cpp.
class CScarceMemory {
 public:
  CScarceMemory(size_t least, size_t most);
  ~CScarceMemory();
  CScarceMemory(const CScarceMemory&) = delete;
  CScarceMemory& operator=(const CScarceMemory&) = delete;
};
