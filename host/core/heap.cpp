#include "host/core/heap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/core/heap_block_index.h"

namespace {
struct Slot {
  uint32_t size;
  void* block;
};

// The 4 MiB slot table comes zeroed from calloc, which hands out untouched
// pages: a boot pays only for the slots it uses, not for initialising all.
Slot* zeroed_slot_table() {
  void* table = std::calloc(kHeapSlots, sizeof(Slot));
  if (!table) std::abort();  // at the first firmware allocation: nothing can run without it
  return static_cast<Slot*>(table);
}

// The slot table, a bitmap of used slots for the "first free slot" search,
// and a map from block start to slot for the lookups by pointer.
struct Heap {
  Slot* slots = zeroed_slot_table();
  std::vector<uint64_t> used = std::vector<uint64_t>(kHeapSlots / 64);
  HeapBlockIndex by_block;
  uint32_t total = 0;

  int32_t first_free() const {
    for (size_t w = 0; w < used.size(); ++w)
      if (~used[w]) return static_cast<int32_t>(w * 64 + __builtin_ctzll(~used[w]));
    return -1;
  }
  void take(uint32_t s, void* block, uint32_t size) {
    slots[s] = {size, block};
    used[s / 64] |= 1ull << (s % 64);
    by_block.insert(block, s);
    total += size;
  }
  void release(uint32_t s) {
    by_block.erase(slots[s].block);
    total -= slots[s].size;
    slots[s] = {};
    used[s / 64] &= ~(1ull << (s % 64));
  }
};

Heap& heap() {
  static Heap* h = new Heap;  // never destroyed: the firmware thread outlives main
  return *h;
}
}  // namespace

int g_heap_fresh_fill = -1;

void* host_heap_alloc(uint32_t size) {
  Heap& h = heap();
  if (size >= kHeapBudget) return nullptr;
  int32_t s = h.first_free();
  if (s < 0 || kHeapBudget - h.total < size) return nullptr;
  // malloc(0) may return null; keep a distinct live block for size 0 too.
  void* block = std::malloc(size ? size : 1);
  if (!block) return nullptr;
  h.take(static_cast<uint32_t>(s), block, size);
  if (g_heap_fresh_fill >= 0) std::memset(block, g_heap_fresh_fill, size);
  return block;
}

void host_heap_free(void* block) {
  Heap& h = heap();
  if (!block) return;
  const int32_t s = h.by_block.find(block);
  if (s < 0) return;
  h.release(static_cast<uint32_t>(s));
  std::free(block);
}

void* host_heap_realloc(void* block, uint32_t new_size) {
  Heap& h = heap();
  if (!block) {
    int32_t s = h.first_free();
    if (s < 0 || static_cast<uint64_t>(h.total) + new_size > kHeapBudget) return nullptr;
    void* fresh = std::malloc(new_size ? new_size : 1);
    if (!fresh) return nullptr;
    h.take(static_cast<uint32_t>(s), fresh, new_size);
    if (g_heap_fresh_fill >= 0) std::memset(fresh, g_heap_fresh_fill, new_size);
    return fresh;
  }
  const int32_t found = h.by_block.find(block);
  if (found < 0) return nullptr;
  const uint32_t s = static_cast<uint32_t>(found);
  uint64_t after = static_cast<uint64_t>(h.total) - h.slots[s].size + new_size;
  if (after > kHeapBudget) return nullptr;
  // A refused C reallocation leaves block, slot and total as they were.
  const uint32_t old_size = h.slots[s].size;
  void* moved = std::realloc(block, new_size ? new_size : 1);
  if (!moved) return nullptr;
  if (g_heap_fresh_fill >= 0 && new_size > old_size)
    std::memset(static_cast<uint8_t*>(moved) + old_size, g_heap_fresh_fill, new_size - old_size);
  h.by_block.erase(block);
  h.total = static_cast<uint32_t>(after);
  h.slots[s] = {new_size, moved};
  h.by_block.insert(moved, s);
  return moved;
}

namespace {
uint32_t g_generation = 0;
}  // namespace

uint32_t host_heap_generation() { return g_generation; }

void host_heap_free_all() {
  ++g_generation;
  Heap& h = heap();
  h.by_block.for_each([&h](const void* block, uint32_t slot) {
    std::free(const_cast<void*>(block));
    h.slots[slot] = {};
  });
  h.by_block.clear();
  std::fill(h.used.begin(), h.used.end(), 0);
  h.total = 0;
}

uint32_t host_heap_total() { return heap().total; }

int32_t host_heap_slot_of(const void* block) {
  Heap& h = heap();
  return h.by_block.find(block);
}

void* host_heap_block_at(uint32_t slot) {
  Heap& h = heap();
  return slot < kHeapSlots ? h.slots[slot].block : nullptr;
}
