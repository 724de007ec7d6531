#pragma once
// The firmware heap: a 3 MiB budget over the C allocator that records every
// live block so that an application start can free all of them at once.
// Firmware thread only.
#include <cstddef>
#include <cstdint>

constexpr uint32_t kHeapBudget = 0x300000;
constexpr uint32_t kHeapSlots = 0x40000;

// -1: new bytes are what the C allocator gives; a byte value: new bytes of
// every allocation and growth are set to it (tests make stale bytes visible).
extern int g_heap_fresh_fill;

void* host_heap_alloc(uint32_t size);
void host_heap_free(void* block);
void* host_heap_realloc(void* block, uint32_t new_size);
void host_heap_free_all();
// How many times host_heap_free_all has run: a holder of a block taken in
// an earlier generation holds nothing (its slot may name another block).
uint32_t host_heap_generation();

// Sum of the sizes of all live blocks.
uint32_t host_heap_total();
// Slot number of a live block's start, or -1.
int32_t host_heap_slot_of(const void* block);
// Start of the block in `slot`, or null.
void* host_heap_block_at(uint32_t slot);
