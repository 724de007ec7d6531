// The heap: every object lives in the block the caller hands to init.
// Small blocks grow up from the bottom, large ones (1 KiB and more) down from
// the top, so that small survivors do not cut the room large tables need.
// The top eighth of the block is kept for large blocks: a small one goes
// there (placed like a large one) only once a collection has left no room for
// its size below, and until the next collection for that size and more. Without that, the
// survivors of a run making many small objects end up spread over the whole
// block and a list table finds no contiguous room with most of it free.
// Free blocks sit on size-class lists; a non-moving mark-sweep collector
// (gc.cpp traces) runs when an allocation fails.
#include "pycore/heap.h"
#include "pycore/gc.h"
#include "pycore/runtime.h"
#include <cstring>

namespace pyc {

uint8_t* g_heap_base;
static uint32_t g_size;   // end of the object area
static uint32_t g_top;    // small area: [8, g_top)
uint32_t g_high;          // large area: [g_high, g_size)
static uint32_t g_free_total;
static uint32_t g_ceiling;    // small blocks stay below this ...
static uint32_t g_spill_from; // ... unless the last collection left none of this size room
// Bumping the small area past this first collects (when a collection may
// run): garbage then refills its own holes instead of pushing the small area
// up into the room large tables grow into.
static uint32_t g_soft_top;
constexpr uint32_t SOFT_MIN = 64 * 1024;
constexpr uint32_t SOFT_DIVISOR = 4;
static uint32_t soft_step() {
  uint32_t room = g_ceiling > g_top ? g_ceiling - g_top : 0;
  uint32_t step = room / SOFT_DIVISOR;
  return step < SOFT_MIN ? SOFT_MIN : step;
}
// Exact-size lists for small blocks (by 8 bytes); large free blocks of each area.
constexpr uint32_t SMALL_CLASSES = 128;
constexpr uint32_t LARGE = SMALL_CLASSES * 8;
static uint32_t g_small[SMALL_CLASSES];
uint64_t g_small_mask[2];  // which small lists hold blocks
static uint32_t g_large_low;
static uint32_t g_large_high;
// A free run of the small area taken off its list whole: small blocks bump up
// through it, the room left always headed as one free block so that walks
// over the heap pass it. Sweeping gives it back with the rest.
uint32_t g_chunk;
uint32_t g_chunk_end;

struct FreeBlock { Header h; uint32_t next; };

// The collector's own room at the end of the block: a bitmap of block starts
// (one bit per 8 bytes), one of the 512-byte pages where a marked block
// starts (the sweep passes the pages without one in a step) and the mark stack.
uint8_t* g_starts;
static uint8_t* g_marked_pages;
static Value* g_mstack;
constexpr uint32_t MSTACK = 448;  // overflow is handled by re-tracing (leaves never go on it)
static uint32_t g_mtop;
static bool g_moverflow;
static uintptr_t g_stack_top;
// Where the collector's scan of the native stack starts: the frame of the
// allocation that collects. Nothing below it is the core's: the allocator's
// and the collector's own frames hold offsets they computed (the bottom of
// the large area, a block just looked at) that would keep dead blocks alive.
static uintptr_t g_scan_from;
constexpr uint32_t CLEARED_STACK = 4096;  // more than a collection's or an operation's deepest calls use
static bool g_no_collection;              // an allocation that fails rather than collect
static StackSkip* g_skips;                // the dispatch loops' frames, innermost first
static uint32_t g_collections;
static bool g_collecting;
static uint32_t g_free_after_init;

bool heap_init(void* block, uint32_t size) {
  g_type_version++;
  uintptr_t p = (uintptr_t)block;
  uintptr_t aligned = (p + 7) & ~(uintptr_t)7;
  if (size < 65536 + (aligned - p)) return false;
  uint32_t total = (uint32_t)((size - (aligned - p)) & ~7u);
  uint32_t bitmap = ((total / 64) + 8) & ~7u;
  uint32_t pages = ((total / 4096) + 8) & ~7u;
  uint32_t reserved = bitmap + pages + MSTACK * sizeof(Value);
  g_heap_base = (uint8_t*)aligned;
  g_size = (total - reserved) & ~7u;
  g_starts = g_heap_base + g_size;
  g_marked_pages = g_starts + bitmap;
  g_mstack = (Value*)(g_marked_pages + pages);
  memset(g_starts, 0, bitmap);
  g_top = 8;  // offset 0 is "no value"
  g_high = g_size;
  g_ceiling = g_size - ((g_size / 8) & ~7u);
  g_spill_from = ~0u;
  g_soft_top = g_top + soft_step();
  g_free_total = 0;
  memset(g_small, 0, sizeof g_small);
  g_small_mask[0] = g_small_mask[1] = 0;
  g_large_low = g_large_high = 0;
  g_chunk = g_chunk_end = 0;
  g_stack_top = 0;
  g_scan_from = 0;
  g_skips = nullptr;
  g_no_collection = false;
  vm_attention_clear(ATTN_STACK_CLEAR);
  g_collections = 0;
  g_collecting = false;
  g_free_after_init = 0;
  return true;
}

uint32_t heap_size() { return g_size; }
uint32_t heap_free_bytes() { return g_high - g_top + g_free_total + (g_chunk_end - g_chunk); }
void heap_set_stack_top(const void* top) { g_stack_top = (uintptr_t)top; }
uint32_t heap_collections() { return g_collections; }
uint32_t heap_free_after_init() {
  if (!g_free_after_init) g_free_after_init = heap_free_bytes();
  return g_free_after_init;
}

static inline bool in_heap(uint32_t off) { return off >= 8 && (off < g_top || (off >= g_high && off < g_size)); }

// ---- free lists

static void push_free(Value v, uint32_t bytes) {
  FreeBlock* fb = (FreeBlock*)(g_heap_base + v);
  fb->h.kind = K_FREE;
  fb->h.flags = 0;
  fb->h.size = bytes;
  g_free_total += bytes;
  if (v >= g_high) {
    fb->next = g_large_high;
    g_large_high = v;
    return;
  }
  note_start(v);
  if (bytes < LARGE) {
    fb->next = g_small[bytes / 8];
    g_small[bytes / 8] = v;
    g_small_mask[bytes / 512] |= 1ull << ((bytes / 8) & 63);
  } else {
    fb->next = g_large_low;
    g_large_low = v;
  }
}

// Takes a free block of the large area off its list.
static bool unlink_high(Value v) {
  for (uint32_t* link = &g_large_high; *link; link = &((FreeBlock*)(g_heap_base + *link))->next) {
    if (*link == v) {
      *link = ((FreeBlock*)(g_heap_base + v))->next;
      g_free_total -= ((Header*)(g_heap_base + v))->size;
      return true;
    }
  }
  return false;
}

// Marks every object made so far (raw blocks have one owner and stay free-able).
static void share_range(uint32_t from, uint32_t to) {
  for (uint32_t v = from; v < to; v += ((Header*)(g_heap_base + v))->size) {
    Header* h = (Header*)(g_heap_base + v);
    if (h->kind != K_FREE && h->kind != K_RAW) h->flags |= HF_SHARED;
  }
}

// Heads the chunk's room as one free block (chunk_alloc leaves that to
// whatever walks the heap next).
static void head_chunk_rest() {
  if (g_chunk == g_chunk_end) return;
  Header* rest = (Header*)(g_heap_base + g_chunk);
  rest->kind = K_FREE;
  rest->flags = 0;
  rest->extra = 0;
  rest->size = g_chunk_end - g_chunk;
}

void heap_share_all() {
  head_chunk_rest();
  share_range(8, g_top);
  share_range(g_high, g_size);
}

void heap_free(Value v) {
  if (!is_heap(v)) return;
  Header* h = (Header*)(g_heap_base + v);
  if (h->flags & HF_SHARED) return;
  // a name or a class given back may come again at its address
  if (h->kind == K_STR || h->kind == K_TYPE) g_type_version++;
  uint32_t bytes = h->size;
  if (v + bytes == g_top) {  // back to the bump areas
    g_starts[v >> 6] &= (uint8_t) ~(1u << ((v >> 3) & 7));
    g_top = v;
    return;
  }
  if (v >= g_high && bytes >= LARGE) {
    // a table given up in the large area joins the free blocks above it, so
    // the next, bigger table can use the room of the old ones
    while (v + bytes < g_size) {
      Header* next = (Header*)(g_heap_base + v + bytes);
      if (next->kind != K_FREE || !unlink_high(v + bytes)) break;
      bytes += next->size;
    }
  }
  if (v == g_high) { g_high += bytes; return; }
  push_free(v, bytes);
}

// Takes the smallest block of a list that holds `bytes` (the first for small
// requests); the rest goes back.
static Value fit(uint32_t* head, uint32_t bytes) {
  uint32_t* best = nullptr;
  for (uint32_t* link = head; *link; link = &((FreeBlock*)(g_heap_base + *link))->next) {
    uint32_t have = ((Header*)(g_heap_base + *link))->size;
    if (have < bytes || (best && have >= ((Header*)(g_heap_base + *best))->size)) continue;
    best = link;
    if (have == bytes || bytes < LARGE) break;
  }
  if (!best) return 0;
  Value v = *best;
  FreeBlock* fb = (FreeBlock*)(g_heap_base + v);
  uint32_t rest = fb->h.size - bytes;
  if (rest >= LARGE) {
    // cut from its end: the rest stays where it is in its list, so a run of
    // small allocations after a collection costs no unlink and relink
    fb->h.size = rest;
    g_free_total -= bytes;
    ((Header*)(g_heap_base + v + rest))->size = bytes;
    if (v < g_high) note_start(v + rest);
    return v + rest;
  }
  *best = fb->next;
  g_free_total -= fb->h.size;
  if (rest >= 16) {
    fb->h.size = bytes;
    push_free(v + bytes, rest);
  }
  return v;
}

// Small blocks from the chunk; 0 when it has no room for `bytes`. A rest too
// small to be a block of its own goes with the last one.
__attribute__((always_inline)) static inline Value chunk_bump(uint32_t bytes, uint32_t* size) {
  uint32_t room = g_chunk_end - g_chunk;
  if (room < bytes) return 0;
  Value v = g_chunk;
  note_start(v);
  *size = room - bytes < 16 ? room : bytes;
  g_chunk += *size;
  if (g_chunk != g_chunk_end) {
    Header* rest = (Header*)(g_heap_base + g_chunk);
    rest->kind = K_FREE;
    rest->flags = 0;
    rest->size = g_chunk_end - g_chunk;
  }
  return v;
}

// The first large free block of the small area becomes the chunk (what is
// left of the old one goes back to the lists); the block for `bytes` is its first.
static Value take_chunk(uint32_t bytes) {
  if (g_chunk != g_chunk_end) push_free(g_chunk, g_chunk_end - g_chunk);
  FreeBlock* fb = (FreeBlock*)(g_heap_base + g_large_low);
  g_chunk = g_large_low;
  g_chunk_end = g_chunk + fb->h.size;
  g_free_total -= fb->h.size;
  g_large_low = fb->next;
  uint32_t size = bytes;
  Value v = chunk_bump(bytes, &size);
  ((Header*)(g_heap_base + v))->size = size;
  return v;
}

// A block off the exact-size list of a small size; 0 when it is empty.
__attribute__((always_inline)) static inline Value pop_exact(uint32_t bytes) {
  uint32_t& head = g_small[bytes / 8];
  if (!head) return 0;
  Value v = head;
  head = ((FreeBlock*)(g_heap_base + v))->next;
  if (!head) g_small_mask[bytes / 512] &= ~(1ull << ((bytes / 8) & 63));
  g_free_total -= bytes;
  return v;
}

__attribute__((always_inline)) static inline Value take_free(uint32_t bytes) {
  if (bytes >= LARGE) {
    Value v = fit(&g_large_high, bytes);
    return v ? v : fit(&g_large_low, bytes);
  }
  if (Value v = pop_exact(bytes)) return v;
  // cut it from a bigger small block, or from a large one of the small area
  for (uint32_t k = bytes / 8 + 2; k < SMALL_CLASSES;) {
    uint64_t m = g_small_mask[k / 64] & (~0ull << (k & 63));
    if (!m) { k = (k / 64 + 1) * 64; continue; }
    k = (k & ~63u) + (uint32_t)__builtin_ctzll(m);
    Value v = g_small[k];
    FreeBlock* fb = (FreeBlock*)(g_heap_base + v);
    g_small[k] = fb->next;
    if (!g_small[k]) g_small_mask[k / 64] &= ~(1ull << (k & 63));
    g_free_total -= k * 8;
    fb->h.size = bytes;
    push_free(v + bytes, k * 8 - bytes);
    return v;
  }
  return g_large_low ? take_chunk(bytes) : 0;
}

// Small blocks: free ones of the small area, then its bump room up to the
// ceiling; when `spill`, then the large area's room as a large block would.
__attribute__((always_inline)) static inline Value carve(uint32_t bytes, uint32_t* size, bool spill, bool soft) {
  Value v = take_free(bytes);
  if (!v && bytes < LARGE) {
    uint32_t limit = g_ceiling > g_high ? g_high : g_ceiling;
    // the soft limit only where a collection may follow
    if (soft && g_soft_top < limit && g_stack_top && !g_collecting) limit = g_soft_top;
    if (g_top <= limit && limit - g_top >= bytes) {
      v = g_top;
      note_start(v);
      g_top += bytes;
      *size = bytes;
      return v;
    }
    if (spill) v = fit(&g_large_high, bytes);
    else return 0;
  }
  if (v) {
    *size = ((Header*)(g_heap_base + v))->size;
    return v;
  }
  *size = bytes;
  if (g_high - g_top < bytes) return 0;
  g_high -= bytes;
  return g_high;
}

// Whether a free small block take_free would split for `bytes` waits: one
// of a size at least two steps larger.
static inline bool bigger_free(uint32_t bytes) {
  uint32_t k = bytes / 8 + 2;
  if (k < 64) return (g_small_mask[0] >> k) | g_small_mask[1];
  return k < SMALL_CLASSES && (g_small_mask[1] >> (k - 64));
}

// The usual small request, in the order carve would serve it: its exact
// free list, the chunk, then (no free block to cut it from) the bump room.
__attribute__((always_inline)) static inline Value small_fast(uint32_t bytes, uint32_t* size) {
  *size = bytes;
  if (Value v = pop_exact(bytes)) return v;
  if (Value v = chunk_bump(bytes, size)) return v;
  if (g_large_low || bigger_free(bytes)) return 0;
  uint32_t limit = g_ceiling > g_high ? g_high : g_ceiling;
  if (g_soft_top < limit && g_stack_top && !g_collecting) limit = g_soft_top;
  if (g_top > limit || limit - g_top < bytes) return 0;
  Value v = g_top;
  note_start(v);
  g_top += bytes;
  return v;
}

static Value alloc_slow(Kind kind, uint32_t bytes);
static Value alloc_work(Kind kind, uint32_t bytes);

// Blocks of 64 bytes at most come from the chunk while it lasts; no
// registers to save on this path (the rest is a call of its own).
Value heap_alloc(Kind kind, uint32_t bytes) {
#ifndef PYCORE_GC_STRESS
  if (bytes <= 64) {
    if (Value v = chunk_alloc(kind, bytes < 16 ? 16 : (bytes + 7) & ~7u)) return v;
  }
#endif
  return alloc_slow(kind, bytes);
}

__attribute__((noinline)) uintptr_t caller_stack_pointer() { return (uintptr_t)__builtin_dwarf_cfa(); }

void heap_skip_enter(StackSkip* s, uintptr_t lo, uintptr_t hi) {
  s->lo = lo;
  s->hi = hi;
  s->outer = g_skips;
  g_skips = s;
}
void heap_skip_leave(StackSkip* s) { g_skips = s->outer; }

// Zeroes the stack under the caller: what a collection left there (offsets
// of blocks it walked) would else sit in the frames of later calls, unwritten
// slots the next scan reads as references.
__attribute__((noinline)) void clear_stack_below() {
  uint8_t room[CLEARED_STACK];
  memset(room, 0, sizeof room);
  __asm__ volatile("" : : "r"(room) : "memory");
}

// Every allocation or collection of a run enters here. The caller's
// callee-saved registers (values of the code that allocates) are saved in
// this frame, which holds nothing else: the scan starts at its bottom.
__attribute__((noinline)) static Value at_scan_start(Value (*work)(Kind, uint32_t), Kind kind, uint32_t bytes) {
  __builtin_unwind_init();
  volatile uintptr_t filler = 0;  // takes the frame's alignment slot, else an old word
  uintptr_t from = caller_stack_pointer();
  g_scan_from = from < (uintptr_t)&filler ? from : (uintptr_t)&filler;
  uint32_t collections = g_collections;
  Value v = work(kind, bytes);
  g_scan_from = 0;  // and no tail call: the frame stays while the work runs
  if (collections != g_collections) clear_stack_below();
  return v;
}

static inline bool alloc_size(uint32_t* bytes) {
  if (*bytes > 0xFFFFFF00u) return false;
  *bytes = (*bytes + 7) & ~7u;
  if (*bytes < 16) *bytes = 16;
  return *bytes <= g_size;
}

// The block found for a request: headed and zero-filled.
static inline Value finish_block(Value v, uint32_t size, Kind kind, uint32_t bytes) {
  if (bytes >= LARGE && !vm_attention_due(ATTN_STACK_CLEAR)) {
    // the calls that made a large block leave its offset (or its owner's) in
    // their frames: the loop clears the stack under it before its next opcode
    vm_attention_set(ATTN_STACK_CLEAR);
  }
  Header* h = (Header*)(g_heap_base + v);
  if (size <= 32) {
    // the usual small object (float, bound method, small tuple): no call
    uint64_t* w = (uint64_t*)h;
    w[0] = w[1] = 0;
    if (size > 16) w[2] = 0;
    if (size > 24) w[3] = 0;
  } else {
    memset(h, 0, size);
  }
  h->kind = kind;
  h->size = size;
  return v;
}

// A request served without a collection goes no further: only one that may
// collect passes the scan's start.
__attribute__((noinline)) static Value alloc_slow(Kind kind, uint32_t bytes) {
#ifndef PYCORE_GC_STRESS
  uint32_t want = bytes, size;
  if (alloc_size(&want)) {
    Value v = want < LARGE ? small_fast(want, &size) : 0;
    if (!v) v = carve(want, &size, want >= g_spill_from, true);
    if (v) return finish_block(v, size, kind, want);
  }
#endif
  return at_scan_start(alloc_work, kind, bytes);
}

static Value collect_work(Kind, uint32_t) {
  heap_collect();
  return 0;
}

__attribute__((noinline)) static Value alloc_work(Kind kind, uint32_t bytes) {
  if (!alloc_size(&bytes)) return 0;
  uint32_t size;
#ifdef PYCORE_GC_STRESS
  // test builds: collect every PYCORE_GC_STRESS allocations to shake out missing roots
  static uint32_t stress;
  if (g_stack_top && !g_collecting && ++stress % PYCORE_GC_STRESS == 0) heap_collect();
#endif
  Value v = 0;
#ifdef PYCORE_GC_STRESS
  // (without stress testing alloc_slow has just tried these and failed)
  v = bytes < LARGE ? small_fast(bytes, &size) : 0;
  if (!v) v = carve(bytes, &size, bytes >= g_spill_from, true);
#endif
  if (!v && g_stack_top && !g_collecting && !g_no_collection) {
    heap_collect();
    v = carve(bytes, &size, false, false);
  }
  if (!v && bytes < LARGE && bytes < g_spill_from) {
    // no room below the ceiling even after a collection (or none may run):
    // blocks of this size and more use the large area until the next one
    g_spill_from = bytes;
    v = carve(bytes, &size, true, false);
  }
  if (!v) return 0;
  return finish_block(v, size, kind, bytes);
}

// ---- marking

static inline bool is_start(uint32_t off) { return (g_starts[off >> 6] >> ((off >> 3) & 7)) & 1; }

static void walk_range(uint32_t from, uint32_t to) {
  for (uint32_t v = from; v < to;) {
    Header* h = (Header*)(g_heap_base + v);
    if (h->size < 16 || (h->size & 7) || v + h->size > to) fatal("heap damaged");
    g_starts[v >> 6] |= (uint8_t)(1u << ((v >> 3) & 7));
    v += h->size;
  }
}

// Clears the start bits of [from, to) (multiples of 8).
static void clear_starts(uint32_t from, uint32_t to) {
  for (; from < to && (from & 63); from += 8) g_starts[from >> 6] &= (uint8_t) ~(1u << ((from >> 3) & 7));
  uint32_t whole = (to - from) & ~63u;
  if (from < to && whole) {
    memset(g_starts + (from >> 6), 0, whole >> 6);
    from += whole;
  }
  for (; from < to; from += 8) g_starts[from >> 6] &= (uint8_t) ~(1u << ((from >> 3) & 7));
}

// The small area's start bits are kept as blocks are cut; only the large
// area's are found by walking it.
static void build_starts() {
  memset(g_marked_pages, 0, (g_size >> 12) + 1);
  walk_range(g_high, g_size);
}

void gc_mark(Value v) {
  if ((v & 7) || !in_heap(v) || !is_start(v)) return;
  Header* h = (Header*)(g_heap_base + v);
  if (h->kind == K_FREE || (h->flags & HF_MARK)) return;
  h->flags |= HF_MARK;
  g_marked_pages[v >> 12] |= (uint8_t)(1u << ((v >> 9) & 7));
  if (is_leaf(h)) return;
  if (g_mtop < MSTACK) g_mstack[g_mtop++] = v;
  else g_moverflow = true;
}

// A native pointer anywhere inside a block keeps it.
static void mark_interior(uint32_t off) {
  if (!in_heap(off)) return;
  uint32_t low = off >= g_high ? g_high : 8;
  off &= ~7u;
  while (off > low && !is_start(off)) {
    if ((off & 63) == 0 && off - 64 >= low && g_starts[(off >> 6) - 1] == 0) off -= 64;
    else off -= 8;
  }
  gc_mark(off);
}

static void retrace_range(uint32_t from, uint32_t to) {
  for (uint32_t v = from; v < to; v += ((Header*)(g_heap_base + v))->size) {
    Header* h = (Header*)(g_heap_base + v);
    if (h->kind != K_FREE && (h->flags & HF_MARK)) {
      gc_trace(v);
      while (g_mtop) gc_trace(g_mstack[--g_mtop]);
    }
  }
}

static void drain() {
  for (;;) {
    while (g_mtop) gc_trace(g_mstack[--g_mtop]);
    if (!g_moverflow) return;
    // the mark stack overflowed: trace every marked block again
    g_moverflow = false;
    retrace_range(8, g_top);
    retrace_range(g_high, g_size);
  }
}

__attribute__((no_sanitize_address)) static void scan_words(uintptr_t lo, uintptr_t hi) {
  uintptr_t base = (uintptr_t)g_heap_base, end = base + g_size;
  for (uintptr_t p = (lo + 3) & ~(uintptr_t)3; p + 4 <= hi; p += 4) {
    uint32_t w;
    memcpy(&w, (const void*)p, 4);
    gc_mark(w);
    if ((p & 7) == 0 && p + 8 <= hi) {
      uintptr_t q;
      memcpy(&q, (const void*)p, sizeof q);
      if (q >= base + 8 && q < end) mark_interior((uint32_t)(q - base));
    }
  }
}

// The native stack from the allocation that collects up to the run's entry,
// the dispatch loops' frames left out: a word that is a block's offset, or a
// pointer into a block, keeps it.
__attribute__((no_sanitize_address)) static void scan_stack() {
  uintptr_t at = g_scan_from;
  if (!at) return;  // no allocation under way: nothing of the core is on the stack
  for (StackSkip* s = g_skips; s; s = s->outer) {
    if (s->hi <= at) continue;
    if (s->lo > at) scan_words(at, s->lo);
    at = s->hi;
  }
  if (at < g_stack_top) scan_words(at, g_stack_top);
}

// The first block start past the 512-byte page of v that holds a marked
// block, or `to`: every block starting on the way is garbage.
static uint32_t next_marked_page(uint32_t v, uint32_t to) {
  for (uint32_t page = (v >> 9) + 1; page << 9 < to; page++) {
    if (!(page & 7) && !g_marked_pages[page >> 3]) {
      page += 7;  // eight pages without a mark at once
      continue;
    }
    if (!((g_marked_pages[page >> 3] >> (page & 7)) & 1)) continue;
    uint64_t starts;
    memcpy(&starts, g_starts + page * 8, sizeof starts);
    uint32_t at = (page << 9) + 8 * (uint32_t)__builtin_ctzll(starts);
    return at < to ? at : to;
  }
  return to;
}

// Frees the unmarked blocks of a range, merging neighbours; returns the
// start of a free run that reaches `to` (or `to`).
static uint32_t sweep_range(uint32_t from, uint32_t to, uint32_t* lead) {
  uint32_t run = 0;
  *lead = 0;
  bool first = true;
  for (uint32_t v = from; v < to;) {
    Header* h = (Header*)(g_heap_base + v);
    uint32_t size = h->size;
    if (size < 16 || (size & 7) || size > to - v) fatal("heap damaged");
    if (h->kind != K_FREE && (h->flags & HF_MARK)) {
      h->flags &= (uint8_t)~HF_MARK;
      if (run) {
        clear_starts(run + 8, v);             // one free block now
        if (run == from && first) *lead = v;  // a free run at the very start
        else push_free(run, v - run);
        run = 0;
      }
      first = false;
    } else {
      if (!run) run = v;
      if (!((g_marked_pages[v >> 12] >> ((v >> 9) & 7)) & 1)) {
        v = next_marked_page(v, to);
        continue;
      }
    }
    v += size;
  }
  if (run == from && first) *lead = to;
  return run ? run : to;
}

static void sweep() {
  memset(g_small, 0, sizeof g_small);
  g_small_mask[0] = g_small_mask[1] = 0;
  g_large_low = g_large_high = 0;
  g_chunk = g_chunk_end = 0;
  g_free_total = 0;
  uint32_t lead_low, lead_high;
  uint32_t high_start = g_high;
  uint32_t tail_low = sweep_range(8, g_top, &lead_low);
  if (lead_low && lead_low != g_top) push_free(8, lead_low - 8);
  g_top = tail_low;
  uint32_t tail_high = sweep_range(high_start, g_size, &lead_high);
  if (lead_high) {
    // the free run at the bottom of the large area goes back to the bump room
    g_high = lead_high;
    if (tail_high != g_size && tail_high > lead_high) push_free(tail_high, g_size - tail_high);
  } else if (tail_high != g_size) {
    push_free(tail_high, g_size - tail_high);
  }
  // none above the small area until the next collection walks the large one
  clear_starts(g_top, g_size);
}

uint32_t g_type_version;

void heap_collect() {
  if (g_collecting || !g_stack_top) return;
  g_type_version++;
  g_collecting = true;
  g_collections++;
  head_chunk_rest();
  build_starts();
  g_mtop = 0;
  g_moverflow = false;
  gc_mark_roots();
  scan_stack();
  drain();
  sweep();
  g_spill_from = ~0u;
  g_soft_top = g_top + soft_step();
  g_collecting = false;
}

// ---- raw blocks

Value raw_new(uint32_t data_bytes, RawKind kind) {
  if (data_bytes > 0x7FFFFFF0u) { raise_memory(); return 0; }
  Value v = heap_alloc(K_RAW, data_bytes + sizeof(Header));
  if (!v) raise_memory();
  else hdr(v)->extra = kind;
  return v;
}

Value raw_new_at_end(uint32_t data_bytes) {
  uint32_t bytes = (data_bytes + sizeof(Header) + 7) & ~7u;
  if (bytes > g_size - 8) return 0;
  uint32_t at = g_size - bytes;
  if (g_high == g_size) {
    if (g_high - g_top < bytes) return 0;
    g_high = at;
  } else {
    // the free block that reaches the end, cut at `at`
    Value v = 0;
    for (uint32_t f = g_large_high; f; f = ((FreeBlock*)(g_heap_base + f))->next) {
      if (f + ((Header*)(g_heap_base + f))->size == g_size) {
        v = f;
        break;
      }
    }
    if (!v || v > at || !unlink_high(v)) return 0;
    if (at - v >= 16) {
      if (v == g_high)
        g_high = at;
      else
        push_free(v, at - v);
    } else {
      at = v;
      bytes = g_size - v;
    }
  }
  memset(g_heap_base + at, 0, bytes);
  Header* h = (Header*)(g_heap_base + at);
  h->kind = K_RAW;
  h->extra = RAW_DATA;
  h->size = bytes;
  return at;
}

// A large-area block grows into the bump room below it, or into a free block
// right above it; 0 when neither has the room.
static Value grow_in_place(Value v, uint32_t bytes, bool may_move) {
  Header* h = (Header*)(g_heap_base + v);
  uint32_t have = h->size;
  if (v < g_high) return 0;
  uint32_t extra = bytes - have;
  if (v + have < g_size) {
    Header* next = (Header*)(g_heap_base + v + have);
    if (next->kind == K_FREE && next->size >= extra && unlink_high(v + have)) {
      uint32_t rest = next->size - extra;
      if (rest >= 16) {
        push_free(v + bytes, rest);
        h->size = bytes;
      } else {
        h->size = have + next->size;
      }
      memset(g_heap_base + v + have, 0, h->size - have);
      return v;
    }
  }
  if (may_move && v == g_high && g_high - g_top >= extra) {
    uint32_t nv = v - extra;
    memmove(g_heap_base + nv, g_heap_base + v, have);
    memset(g_heap_base + nv + have, 0, extra);
    g_high = nv;
    ((Header*)(g_heap_base + nv))->size = bytes;
    return nv;
  }
  return 0;
}

// The content of raw moved into the larger block nv; raw is given back.
static Value move_raw(Value raw, Value nv) {
  memcpy(raw_data(nv), raw_data(raw), raw_capacity(raw));
  heap_free(raw);
  return nv;
}

Value raw_extend(Value raw, uint32_t data_bytes, bool may_move) {
  if (!raw || data_bytes <= raw_capacity(raw)) return raw_grow(raw, data_bytes);
  if (data_bytes <= 0x7FFFFFF0u) {
    uint32_t bytes = (data_bytes + sizeof(Header) + 7) & ~7u;
    if (Value v = grow_in_place(raw, bytes, may_move)) return v;
    if (g_stack_top && !g_collecting) {
      // a copy where there is room; else the garbage around the block,
      // collected, may give it the room where it lies (no second copy needed)
      g_no_collection = true;
      Value nv = heap_alloc(K_RAW, bytes);
      g_no_collection = false;
      if (nv) {
        hdr(nv)->extra = hdr(raw)->extra;
        return move_raw(raw, nv);
      }
      at_scan_start(collect_work, K_FREE, 0);
      if (Value v = grow_in_place(raw, bytes, may_move)) return v;
    }
  }
  return raw_grow(raw, data_bytes);
}

Value raw_grow(Value raw, uint32_t data_bytes) {
  uint32_t have = raw ? raw_capacity(raw) : 0;
  if (data_bytes <= have) return raw;
  Value nv = raw_new(data_bytes, raw ? (RawKind)hdr(raw)->extra : RAW_DATA);
  if (!nv) return 0;
  return raw ? move_raw(raw, nv) : nv;
}

}  // namespace pyc
