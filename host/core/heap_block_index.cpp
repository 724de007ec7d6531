/*
 * An open-addressing hash table with linear probing. position underlies find, insert and erase: it
 * walks from a block's home entry to the block or to the first empty entry, so no run may contain
 * a gap.
 */
#include "host/core/heap_block_index.h"

size_t HeapBlockIndex::home(const void* block) const {
  // Blocks are at least 16-byte aligned: the low bits carry nothing.
  uint64_t h = reinterpret_cast<uintptr_t>(block) >> 4;
  h *= 0x9E3779B97F4A7C15ull;
  // The mask works as a modulo because the size starts at 1024 and only doubles.
  return static_cast<size_t>(h >> 32) & (table_.size() - 1);
}

size_t HeapBlockIndex::position(const void* block) const {
  const size_t mask = table_.size() - 1;
  size_t i = home(block);
  while (table_[i].block && table_[i].block != block) i = (i + 1) & mask;
  return i;
}

int32_t HeapBlockIndex::find(const void* block) const {
  if (!block) return -1;
  const Entry& e = table_[position(block)];
  return e.block ? static_cast<int32_t>(e.slot) : -1;
}

void HeapBlockIndex::insert(const void* block, uint32_t slot) {
  // Keeps at least half the entries empty, so the probe loops end; 1024 entries grow at the 513th
  // block.
  if (2 * (count_ + 1) > table_.size()) grow();
  Entry& e = table_[position(block)];
  if (!e.block) ++count_;
  e = {block, slot};
}

void HeapBlockIndex::erase(const void* block) {
  if (!block) return;
  const size_t mask = table_.size() - 1;
  size_t i = position(block);
  if (!table_[i].block) return;
  --count_;
  // Entries after the hole that would no longer be reached from their home
  // move into it (no tombstones).
  for (size_t j = (i + 1) & mask; table_[j].block; j = (j + 1) & mask) {
    const size_t k = home(table_[j].block);
    // An entry stays if its home k lies cyclically after the hole i, up to j. With i = 5 and j =
    // 7, home 6 stays and home 5 moves.
    const bool reachable = i <= j ? (i < k && k <= j) : (i < k || k <= j);
    if (reachable) continue;
    table_[i] = table_[j];
    i = j;
  }
  table_[i] = Entry{};
}

void HeapBlockIndex::clear() {
  for (Entry& e : table_) e = Entry{};
  count_ = 0;
}

void HeapBlockIndex::grow() {
  std::vector<Entry> old(table_.size() * 2);
  old.swap(table_);
  count_ = 0;
  for (const Entry& e : old)
    if (e.block) insert(e.block, e.slot);
}
