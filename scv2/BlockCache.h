#pragma once

// The two sides of the block cache (FrameFormat.h). Both insert and promote in the same order, so entry i of
// a position names the same pixels on each. Positions are numbered in rows from the top. Lack of memory
// throws std::bad_alloc.

#include <memory>
#include <vector>

#include "scv2/BlockView.h"

// The colour codes of a block's pixels, in rows from the top.
using CBlockCodes = std::array<uint16_t, SCV2_BLOCK_PIXELS>;

// What one position remembers, most recent first.
template <typename T>
struct CRecentList {
  std::array<T, SCV2_CACHE_DEPTH> entries{};
  uint8_t count = 0;

  bool IsFull() const { return count == SCV2_CACHE_DEPTH; }

  void Promote(int index) {
    for (; index > 0; --index) std::swap(entries[index], entries[index - 1]);
  }
  // The oldest entry of a full list drops out.
  void Insert(T entry) {
    if (!IsFull()) ++count;
    entries[count - 1] = entry;
    Promote(count - 1);
  }
};

// The encoder's side knows a content by its hash alone. It may know fewer entries than the decoder holds, as
// long as they are the most recent ones.
class CBlockCacheKeys {
 public:
  static uint32_t HashBlock(const CBlockCodes& codes);
  static uint32_t HashUniformBlock(uint16_t code);

  // All lists empty.
  void Init(int positions) { m_lists.assign(positions, {}); }

  // The number of the entry, or -1.
  int FindKey(uint32_t hash, int position) const {
    const CRecentList<uint32_t>& list = m_lists[position];
    for (int index = 0; index < list.count; ++index) {
      if (list.entries[index] == hash) return index;
    }
    return -1;
  }
  // Whether the position has been coded since the lists were emptied. Its newest entry is then the hash of
  // what it was coded from last.
  bool HasKey(int position) const { return m_lists[position].count > 0; }
  void InsertKey(uint32_t hash, int position) { m_lists[position].Insert(hash); }
  void PromoteKey(int index, int position) { m_lists[position].Promote(index); }

  // For a block that is sent anew although the cache holds it, which shifts the decoder's older entries.
  void KeepOnlyNewest(int position) {
    m_lists[position].count = std::min<uint8_t>(m_lists[position].count, 1);
  }

 private:
  std::vector<CRecentList<uint32_t>> m_lists;
};

// The decoder's side holds the pixels.
class CBlockCache {
 public:
  // All lists empty. The memory is kept while the number of positions stays the same.
  void Init(int positions);

  int EntryCount(int position) const { return m_lists[position].count; }
  void InsertBlock(int position, CBlockView block);
  // These two need an entry that exists.
  CBlockView Entry(int index, int position) { return Slot(m_lists[position].entries[index], position); }
  void PromoteBlock(int index, int position) { m_lists[position].Promote(index); }

 private:
  struct alignas(64) CBlockCacheSlot {
    uint8_t bytes[SCV2_BLOCK_PIXELS * sizeof(CPixel)];
  };

  CBlockView Slot(int plane, int position) {
    return {reinterpret_cast<CPixel*>(m_planes[plane][position].bytes), SCV2_BLOCK_SIZE};
  }

  // A plane has one slot for each position and exists from its first use on. So a quiet screen costs little
  // memory, and is read from it in one sweep. The lists hold plane numbers.
  std::array<std::unique_ptr<CBlockCacheSlot[]>, SCV2_CACHE_DEPTH> m_planes;
  std::vector<CRecentList<uint8_t>> m_lists;
};
