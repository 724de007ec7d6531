// Scratch blocks of the core's four stack-replacement sites, taken from the
// firmware heap and kept in one growing list a site so that a raise, which
// skips the pops, loses none of them.
#include <cstring>

#include "firmware/python/port/pyport.h"
#include "host/core/heap.h"

namespace {
struct ScratchSite {
  void* current;
  void** blocks;  // firmware-heap list, grown one entry at a time
  uint32_t count;
};
constexpr int kSites = 4;
ScratchSite g_sites[kSites];

void free_site(ScratchSite& s) {
  for (uint32_t i = 0; i < s.count; ++i) host_heap_free(s.blocks[i]);
  host_heap_free(s.blocks);
  s = {};
}
}  // namespace

void* pyport_free_scratch(int operation, int site, uint32_t size) {
  if (operation == -1) {
    std::memset(g_sites, 0, sizeof g_sites);
    return nullptr;
  }
  if (operation == 3) {
    for (ScratchSite& s : g_sites) free_site(s);
    return nullptr;
  }
  if (site < 1 || site > kSites) return nullptr;
  ScratchSite& s = g_sites[site - 1];
  switch (operation) {
    case 0:
      return s.current;
    case 1: {
      void* block = host_heap_alloc(size);
      if (!block) pyport_fatal_error();
      void* grown = host_heap_realloc(s.blocks, (s.count + 1) * sizeof(void*));
      if (!grown) {
        host_heap_free(block);
        pyport_fatal_error();
      }
      s.blocks = static_cast<void**>(grown);
      s.blocks[s.count++] = block;
      s.current = block;
      return block;
    }
    case 2:
      if (s.count) host_heap_free(s.blocks[--s.count]);
      s.current = nullptr;
      if (!s.count) {
        host_heap_free(s.blocks);
        s.blocks = nullptr;
      }
      return nullptr;
    default:
      return nullptr;
  }
}
