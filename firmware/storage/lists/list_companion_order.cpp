// The colour companions of a sorted list follow its new order (the sort
// itself is the calculation module's var_list_sort).
#include <cstring>
#include <vector>

#include "firmware/storage/lists/list_internal.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/heap.h"

namespace {
constexpr int kHeapRefused = 52;
}  // namespace

int var_list_companion_permute(uint8_t number, const uint16_t* index, uint32_t count) {
  int found = 0;
  int c = var_list_companion_find(0, number, &found);
  if (c == LIST_RANGE) return 0;  // a list without a companion name has none
  if (c) return c;
  if (!found) return 0;
  uint32_t size = 0;
  if ((c = var_current_info(nullptr, &size))) return c;
  auto* old = static_cast<uint8_t*>(host_heap_alloc(size ? size : 1));
  if (!old) return kHeapRefused;
  std::vector<uint8_t> bytes(size);
  c = var_read_current(1, size, bytes.data());
  if (c == 0) {
    std::memcpy(old, bytes.data(), size);
    uint32_t entries = size >= 4 ? get16(bytes.data() + 2) : 0;
    uint8_t last = 0;
    for (uint32_t j = 1; j <= count && j <= entries; ++j) {
      var_companion_locate(old, size, index[j], nullptr, nullptr, &last);  // keeps the last code read
      var_companion_put(bytes.data(), size, j, last);
    }
    c = list_result(var_write_current(size, bytes.data(), 0));
  }
  host_heap_free(old);
  return c;
}
