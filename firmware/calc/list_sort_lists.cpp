// Sorting lists in step: the key's order by index array, applied to every
// list value, then to the colour companions of the lists in the current
// list file.
#include "firmware/calc/list_sort.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/workblock/workblock.h"

namespace {
constexpr int kHeapRefused = 52;  // var_list_companion_permute: no heap for the old companions
}  // namespace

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
