// The heap: every object lives in the block the caller hands to init.
// Blocks are 8-byte aligned, each starting with a Header whose size is the
// whole block; free blocks sit on size-class lists.
#pragma once
#include "pycore/value.h"

namespace pyc {

bool heap_init(void* block, uint32_t size);
// A block of `bytes` (header included) of the given kind, zero-filled;
// 0 when the heap is exhausted (nothing raised).
Value heap_alloc(Kind kind, uint32_t bytes);
void heap_free(Value v);
uint32_t heap_free_bytes();
uint32_t heap_size();

// Raw blocks: untyped storage (list items, tables, buffers).
Value raw_new(uint32_t data_bytes);          // raises MemoryError on failure
Value raw_grow(Value raw, uint32_t data_bytes);  // keeps the content; 0 + MemoryError on failure
inline uint32_t raw_capacity(Value raw) { return hdr(raw)->size - sizeof(Header); }

}  // namespace pyc
