/*
 * Replaces the nothrow array new of the whole program, which returns null for a size within the
 * range that CScarceMemory sets.
 */
#include "tests/support/ScarceMemory.h"

#include <atomic>
#include <new>

namespace {

// From 1 to 0 is an empty range, so nothing is refused at first.
std::atomic<size_t> leastRefused = 1;
std::atomic<size_t> mostRefused = 0;

}  // namespace

CScarceMemory::CScarceMemory(size_t least, size_t most) {
  leastRefused = least;
  mostRefused = most;
}

CScarceMemory::~CScarceMemory() { mostRefused = 0; }

// The form of new that images use.
void* operator new[](size_t size, const std::nothrow_t&) noexcept try {
  return leastRefused <= size && size <= mostRefused ? nullptr : operator new[](size);
} catch (const std::bad_alloc&) {
  return nullptr;
}
