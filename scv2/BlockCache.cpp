#include "scv2/BlockCache.h"

void CBlockCache::Init(int positions) {
  if (std::ssize(m_lists) != positions) m_planes = {};
  m_lists.assign(positions, {});
}

void CBlockCache::InsertBlock(int position, CBlockView block) {
  CRecentList<uint8_t>& list = m_lists[position];
  const uint8_t plane = list.IsFull() ? list.entries.back() : list.count;
  if (!m_planes[plane]) m_planes[plane].reset(new CBlockCacheSlot[m_lists.size()]);
  CopyBlock(Slot(plane, position), block);
  list.Insert(plane);
}
