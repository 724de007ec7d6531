#pragma once
// Work blocks: 256 slots recording firmware-heap blocks for temporary lists
// and matrices. A list or matrix value keeps the slot reference
// 0x20000000 | slot as its handle; the slot holds the heap block's handle.
// Storage turns a block into a main-memory item (var_store_work_block).
#include <cstdint>

constexpr int kWorkBlockSlots = 256;
constexpr uint32_t kWorkHandleFlag = 0x20000000;
constexpr uint32_t kWorkBlockLimit = 0x300000;

// Heap handles (0 = free slot) and recorded sizes, shared with the number
// library's list and matrix routines. Sizes are kept in 32 bits.
extern uint32_t g_work_block_addr[kWorkBlockSlots];
extern uint32_t g_work_block_size[kWorkBlockSlots];

// Each returns a slot reference, or 0 for none.
uint32_t var_alloc(uint32_t n);
uint32_t var_realloc(uint32_t handle, uint32_t n);
void var_free(uint32_t handle);
void var_free_all();
// 1: a RAM handle inside main memory (its first byte up to 64,048 bytes
// after it); 0: a reference to a recorded work block; 2: anything else.
int var_pointer_kind(uint32_t handle);
// The recorded slot a work handle refers to, or -1.
int var_work_slot(uint32_t handle);
// The block a work handle refers to, or null.
void* var_work_block_ptr(uint32_t handle);
// Clears every slot address without giving blocks back (the heap was
// emptied, or a full reset); sizes stay.
void var_work_slots_forget();
