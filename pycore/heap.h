// The heap: every object lives in the block the caller hands to init.
// Blocks are 8-byte aligned, each starting with a Header whose size is the
// whole block; free blocks sit on size-class lists.
#pragma once
#include "pycore/value.h"
#include <cstring>

namespace pyc {

bool heap_init(void* block, uint32_t size);
// A block of `bytes` (header included) of the given kind, zero-filled;
// 0 when the heap is exhausted (nothing raised).
Value heap_alloc(Kind kind, uint32_t bytes);
// The chunk: the free run small blocks are cut from.
extern uint32_t g_chunk;
extern uint32_t g_chunk_end;
extern uint64_t g_small_mask[2];  // which exact-size free lists hold blocks (by size / 8)
extern uint32_t g_high;           // the large area, [g_high, end), grows down from the top
// One bit per 8 bytes: where a block starts. The small area's bits are kept
// exact as blocks are cut (the collector then walks only the large area); the
// rest are zero between collections.
extern uint8_t* g_starts;
inline void note_start(Value v) { g_starts[v >> 6] |= (uint8_t)(1u << ((v >> 3) & 7)); }
// The chunk's next `size` bytes (a multiple of 8, 16 to 64) as a zero-filled
// block of `kind`; 0 when a free block of that size waits (it fills a hole
// first) or the chunk would keep less than a block. The rest of the chunk
// is headed as a free block of its own only before the heap is walked.
inline Value chunk_alloc(Kind kind, uint32_t size) {
  Value v = g_chunk;
  if (((g_small_mask[0] >> (size / 8)) & 1) || g_chunk_end - v < size + 16) return 0;
  g_chunk = v + size;
  note_start(v);
  uint8_t* p = g_heap_base + v;
  Header head = {kind, 0, 0, size};
  memcpy(p, &head, sizeof head);
  for (uint32_t at = sizeof head; at < size; at += 8) memset(p + at, 0, 8);
  return v;
}
// heap_alloc for a small fixed size, without a call when the chunk serves it.
template <uint32_t BYTES>
inline Value heap_alloc_small(Kind kind) {
  constexpr uint32_t size = (BYTES + 7) & ~7u;
  static_assert(size >= 16 && size <= 64);
#ifndef PYCORE_GC_STRESS
  if (Value v = chunk_alloc(kind, size)) return v;
#endif
  return heap_alloc(kind, size);
}
// Gives a block back at once. Shared objects (HF_SHARED: every object made
// while the core was set up, such as the empty str and tuple, the special names and
// the preallocated MemoryError) are left alone; only the collector reclaims them.
void heap_free(Value v);
constexpr uint8_t HF_SHARED = 0x20;   // header flag; HF_SUB and the mark use 0x40, 0x80
constexpr uint8_t HF_TYPE_DICT = 0x10;  // header flag: a class's own dict (its changes end cached lookups)
constexpr uint8_t HF_GLOBALS =
    0x08;  // header flag: a module's namespace (a new name there counts in g_globals_version)
// Counts changes that may alter a class attribute lookup: a class dict
// written, a class given its order, a collection (addresses may be reused).
extern uint32_t g_type_version;
// Counts names added to module namespaces: a name found missing there stays missing while it stands.
extern uint32_t g_globals_version;
void heap_share_all();                 // every object made so far (not raw blocks) becomes shared
uint32_t heap_free_bytes();
uint32_t heap_size();

// Mark-sweep collection of what the roots (interpreter state, the native
// stack up to the entry's frame) no longer reach. Runs when an allocation
// fails, then the allocation is tried once more.
void heap_set_stack_top(const void* top);   // 0: no collection (outside a run)
void heap_collect();
// A native frame the stack scan passes over: the dispatch loop's, whose
// values all live in the frames it runs (traced exactly). Entered at the
// frame's start, left before it returns, innermost first.
struct StackSkip {
  uintptr_t lo, hi;  // the frame's bytes: its stack pointer up to its caller's
  StackSkip* outer;
};
void heap_skip_enter(StackSkip* s, uintptr_t lo, uintptr_t hi);
void heap_skip_leave(StackSkip* s);
// The stack pointer of the caller: its own frame lies above it (not inlined).
uintptr_t caller_stack_pointer();
// When a large block was made, ATTN_STACK_CLEAR (runtime.h) is set: the
// dispatch loop then zeroes the stack under its frame (clear_stack_below),
// so that what the calls that made it left in their frames is not read as
// references by a later collection.
void clear_stack_below();
uint32_t heap_collections();
uint32_t heap_free_after_init();

// Raw blocks: storage without a layout of its own; Header.extra says what the
// collector finds in them.
enum RawKind : uint16_t { RAW_DATA = 0, RAW_VALUES = 1, RAW_NODES = 3, RAW_FRAMES = 4 };
Value raw_new(uint32_t data_bytes, RawKind kind = RAW_DATA);  // raises MemoryError on failure
Value raw_grow(Value raw, uint32_t data_bytes);               // keeps the content; 0 + MemoryError on failure
// A raw block (RAW_DATA) at the very end of the object area, the room large
// tables reach last: kept back there, it cuts no free run in two. 0 when
// that room is taken (nothing raised).
Value raw_new_at_end(uint32_t data_bytes);
// The same, growing the block where it is when the room next to it is free: a
// large table then needs no room for its old and new copies at once.
// may_move: the content may also shift down into the free room below it
// (pointers into the block go stale). Zero-fills what it adds.
Value raw_extend(Value raw, uint32_t data_bytes, bool may_move);
inline uint32_t raw_capacity(Value raw) { return hdr(raw)->size - sizeof(Header); }

// Cuts block v, fresh from heap_alloc, after its first `keep` bytes (8-aligned,
// at least 16, leaving at least 16): the rest, zero-filled, becomes a block of
// its own of `kind`, returned. Objects made together cost one allocation; each
// part is then freed and collected alone.
inline Value heap_split(Value v, uint32_t keep, Kind kind) {
  Header* h = hdr(v);
  Header* rest = (Header*)((uint8_t*)h + keep);
  rest->kind = kind;
  rest->size = h->size - keep;
  h->size = keep;
  if (v < g_high) note_start(v + keep);
  return v + keep;
}

}  // namespace pyc
