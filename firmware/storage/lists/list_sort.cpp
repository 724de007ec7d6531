// Sorting lists in step: the key's order by index array, applied to every
// list value, then to the colour companions of the lists in the current
// list file.
#include <cstring>
#include <vector>

#include "firmware/calc/list_sort.h"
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

int var_list_sort(ListRef* values, uint32_t count, int order, const uint8_t* numbers) {
  if (!values || !numbers) return LIST_SORT_ARGS;
  ListRef& key = values[0];
  if (val_is_error(key.b)) return 0;
  uint32_t n = listref_count(key);
  uint32_t index_block = var_alloc(2 * n + 2);
  if (!index_block) {
    val_set_error(key.b, LIST_NO_MEMORY);
    return 0;
  }
  // The sort must also be able to take a block of two values an element; a
  // key that cannot be sorted says so, as for a missing index array.
  uint32_t test_block = var_alloc(24 * n);
  if (!test_block) {
    val_set_error(key.b, LIST_NO_MEMORY);
    var_free(index_block);
    return 0;
  }
  var_free(test_block);
  auto* index = static_cast<uint16_t*>(var_work_block_ptr(index_block));
  int result = 0;
  int sorted = order == 0 ? list_sort(index, n, listref_complex(key), &key)
                          : list_sort_desc(index, n, listref_complex(key), &key);
  bool all_ordered = sorted == 0;
  for (uint32_t j = 0; all_ordered && j < count; ++j) all_ordered = list_apply_order(&values[j], n, index) == 0;
  for (uint32_t j = 0; all_ordered && j < count; ++j) {
    int c = var_list_companion_permute(numbers[j], index, n);
    if (c) {
      result = c == kHeapRefused ? LIST_NO_MEMORY : LIST_SORT_ARGS;
      break;
    }
  }
  var_free(index_block);
  return result;
}
