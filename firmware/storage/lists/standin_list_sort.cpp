// Stand-in for the calculation functions' list sort kernels until they land:
// a plain insertion sort of the index array by each element's real part read
// as a decimal (complex keys by their absolute value), and the reordering of
// a list value's element block by an index array.
#include <cmath>
#include <cstring>
#include <vector>

#include "firmware/storage/lists/lists.h"
#include "firmware/storage/workblock/workblock.h"

namespace {
// The element block of a list value when it holds `slots` elements.
uint8_t* block_of(const ListRef& v, uint32_t slots) {
  uint32_t h = listref_handle(v);
  auto* block = static_cast<uint8_t*>(var_work_block_ptr(h));
  return block && g_work_block_size[h & 0xFF] >= 12 * slots ? block : nullptr;
}

// The value of a stored real: sign and exponent in the first nibbles, then
// fifteen digits; NaN for an error value.
double decode(const uint8_t* r) {
  if (r[0] == 0xF0) return NAN;
  int s = (r[0] >> 4) & 7;  // the complex mark is not part of the number
  bool negative = s >= 5;
  int exponent = (negative ? s - 5 : s) * 100 + (r[0] & 0x0F) * 10 + (r[1] >> 4) - 100;
  double mantissa = r[1] & 0x0F;
  for (int k = 2; k <= 8; ++k) mantissa = mantissa * 100 + (r[k] >> 4) * 10 + (r[k] & 0x0F);
  if (mantissa == 0) return 0;
  double v = mantissa * std::pow(10.0, exponent - 14);
  return negative ? -v : v;
}

int sort_by(uint16_t* index, uint32_t count, int complex_flag, ListRef* key, bool descending) {
  const uint8_t* block = block_of(*key, complex_flag ? 2 * count : count);
  if (!block || !index) {
    val_set_error(key->b, 4);
    return 4;
  }
  std::vector<double> keys(count + 1);
  for (uint32_t k = 1; k <= count; ++k) {
    const uint8_t* re = block + 12 * (k - 1);
    double v = decode(re);
    if (complex_flag && val_is_complex(re)) v = std::hypot(v, decode(block + 12 * (count + k - 1)));
    if (std::isnan(v)) {
      val_set_error(key->b, 3);
      return 3;
    }
    keys[k] = v;
    index[k] = static_cast<uint16_t>(k);
  }
  for (uint32_t j = 2; j <= count; ++j) {
    uint16_t v = index[j];
    uint32_t i = j;
    while (i > 1 && (descending ? keys[index[i - 1]] < keys[v] : keys[index[i - 1]] > keys[v])) {
      index[i] = index[i - 1];
      --i;
    }
    index[i] = v;
  }
  return 0;
}
}  // namespace

int list_sort(uint16_t* index, uint32_t count, int complex_flag, ListRef* key) {
  return sort_by(index, count, complex_flag, key, false);
}

int list_sort_desc(uint16_t* index, uint32_t count, int complex_flag, ListRef* key) {
  return sort_by(index, count, complex_flag, key, true);
}

int list_apply_order(ListRef* list, uint32_t count, const uint16_t* index) {
  uint32_t slots = listref_complex(*list) ? 2 * count : count;
  uint8_t* block = block_of(*list, slots);
  if (!block || listref_count(*list) != count) {
    val_set_error(list->b, 4);
    return 4;
  }
  std::vector<uint8_t> old(block, block + 12 * slots);
  for (uint32_t i = 1; i <= count; ++i) {
    std::memcpy(block + 12 * (i - 1), old.data() + 12 * (index[i] - 1), 12);
    if (slots > count) std::memcpy(block + 12 * (count + i - 1), old.data() + 12 * (count + index[i] - 1), 12);
  }
  return 0;
}
