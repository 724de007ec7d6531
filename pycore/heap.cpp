#include "pycore/heap.h"
#include "pycore/runtime.h"
#include <cstring>

namespace pyc {

uint8_t* g_heap_base;
static uint32_t g_size;
static uint32_t g_top;
static uint32_t g_free_total;
// Exact-size lists for blocks up to 1 KiB (by 8 bytes), one list above.
constexpr uint32_t SMALL_CLASSES = 129;
static uint32_t g_small[SMALL_CLASSES];
static uint32_t g_large;

struct FreeBlock { Header h; uint32_t next; };

bool heap_init(void* block, uint32_t size) {
  uintptr_t p = (uintptr_t)block;
  uintptr_t aligned = (p + 7) & ~(uintptr_t)7;
  if (size < 4096 + (aligned - p)) return false;
  g_heap_base = (uint8_t*)aligned;
  g_size = (uint32_t)((size - (aligned - p)) & ~7u);
  g_top = 8;  // offset 0 is "no value"
  g_free_total = 0;
  memset(g_small, 0, sizeof g_small);
  g_large = 0;
  return true;
}

uint32_t heap_size() { return g_size; }
uint32_t heap_free_bytes() { return g_size - g_top + g_free_total; }

static Value take_free(uint32_t bytes) {
  if (bytes / 8 < SMALL_CLASSES) {
    uint32_t& head = g_small[bytes / 8];
    if (head) {
      Value v = head;
      head = ((FreeBlock*)(g_heap_base + v))->next;
      g_free_total -= bytes;
      return v;
    }
    return 0;
  }
  uint32_t* link = &g_large;
  while (*link) {
    FreeBlock* fb = (FreeBlock*)(g_heap_base + *link);
    if (fb->h.size >= bytes) {
      Value v = *link;
      uint32_t rest = fb->h.size - bytes;
      *link = fb->next;
      g_free_total -= fb->h.size;
      if (rest >= 16) {
        // Put the tail back as a free block of its own.
        fb->h.size = bytes;
        FreeBlock* tail = (FreeBlock*)(g_heap_base + v + bytes);
        tail->h.kind = K_FREE;
        tail->h.size = rest;
        heap_free(v + bytes);
      }
      return v;
    }
    link = &fb->next;
  }
  return 0;
}

Value heap_alloc(Kind kind, uint32_t bytes) {
  if (bytes > 0xFFFFFF00u) return 0;
  bytes = (bytes + 7) & ~7u;
  if (bytes < 16) bytes = 16;
  Value v = take_free(bytes);
  uint32_t size = bytes;
  if (v) {
    size = ((Header*)(g_heap_base + v))->size;
  } else {
    if (g_size - g_top < bytes) return 0;
    v = g_top;
    g_top += bytes;
  }
  Header* h = (Header*)(g_heap_base + v);
  memset(h, 0, size);
  h->kind = kind;
  h->size = size;
  return v;
}

void heap_free(Value v) {
  if (!is_heap(v)) return;
  Header* h = (Header*)(g_heap_base + v);
  uint32_t bytes = h->size;
  if (v + bytes == g_top) {  // the last block: give it back to the bump area
    g_top = v;
    return;
  }
  FreeBlock* fb = (FreeBlock*)h;
  fb->h.kind = K_FREE;
  g_free_total += bytes;
  if (bytes / 8 < SMALL_CLASSES) {
    fb->next = g_small[bytes / 8];
    g_small[bytes / 8] = v;
  } else {
    fb->next = g_large;
    g_large = v;
  }
}

Value raw_new(uint32_t data_bytes) {
  if (data_bytes > 0x7FFFFFF0u) { raise_memory(); return 0; }
  Value v = heap_alloc(K_RAW, data_bytes + sizeof(Header));
  if (!v) raise_memory();
  return v;
}

Value raw_grow(Value raw, uint32_t data_bytes) {
  uint32_t have = raw ? raw_capacity(raw) : 0;
  if (data_bytes <= have) return raw;
  Value nv = raw_new(data_bytes);
  if (!nv) return 0;
  if (raw) {
    memcpy(raw_data(nv), raw_data(raw), have);
    heap_free(raw);
  }
  return nv;
}

}  // namespace pyc
