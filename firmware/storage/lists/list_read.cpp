// Reading lists: count, kind, one element, a range of elements, the header
// name, and the search of a list by its list name.
#include <algorithm>
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/lists/list_internal.h"
#include "firmware/storage/vars/vars.h"

namespace {
// Selecting the list makes it the current item, so the var_read_current calls that follow in the
// callers read this list. A nonzero result is the selection's or the shape read's code.
int select_shape(uint8_t code, uint8_t number, ListShape* shape) {
  char name[9];
  int c = list_select(code, number, name, nullptr);
  return c ? c : list_read_shape(shape);
}
}  // namespace

// An absent list and an empty one both give 0.
uint32_t var_list_dim(uint8_t code, uint8_t number) {
  ListShape s;
  return select_shape(code, number, &s) ? 0 : s.count;
}

// The || binds tighter than ?:, so a list that cannot be selected also counts as real.
int var_list_is_real(uint8_t code, uint8_t number) {
  ListShape s;
  return select_shape(code, number, &s) || !s.complex ? 1 : 0;
}

int var_list_get(uint8_t code, uint8_t number, uint32_t index, CalcValue* out) {
  if (!out) return LIST_MISSING;
  ListShape s;
  int c = select_shape(code, number, &s);
  if (c) return c;
  if (index < 1 || index > s.count) return LIST_RANGE;
  // Read positions count from 1: element 3 starts at 16 + 24 + 1 = 41.
  c = var_read_current(kListHeader + kListSlot * (index - 1) + 1, kListSlot, out->b);
  if (c) return c;
  if (s.complex) {
    // Imaginary parts follow all the real ones: with 5 elements, element 3 has its at 16 + 12 * 7
    // + 1 = 101.
    c = var_read_current(kListHeader + kListSlot * (s.count + index - 1) + 1, kListSlot, out->b + 12);
    if (c) return c;
  }
  list_convert_exact(out);
  return 0;
}

int var_list_read_range(uint8_t code, uint8_t number, uint32_t first, uint32_t largest, CalcValue* out,
                        uint8_t* real_scratch, uint8_t* imag_scratch) {
  ListShape s;
  if (!out || !real_scratch || select_shape(code, number, &s)) return -1;
  if (first < 1 || first > s.count) return -1;
  // first is within 1..count here, so the subtraction cannot wrap. With 10 elements, first 8 and
  // largest 5, three are read; each scratch buffer in use needs 12 bytes for each of them.
  uint32_t m = std::min(s.count - first + 1, largest);
  if (s.complex && !imag_scratch) return -1;
  if (var_read_current(kListHeader + kListSlot * (first - 1) + 1, kListSlot * m, real_scratch)) return -1;
  if (s.complex && var_read_current(kListHeader + kListSlot * (s.count + first - 1) + 1, kListSlot * m, imag_scratch))
    return -1;
  for (uint32_t k = 0; k < m; ++k) {
    std::memcpy(out[k].b, real_scratch + kListSlot * k, kListSlot);
    if (s.complex)
      std::memcpy(out[k].b + 12, imag_scratch + kListSlot * k, kListSlot);
    else
      std::memset(out[k].b + 12, 0, 12);
    list_convert_exact(&out[k]);
  }
  return static_cast<int>(m);
}

uint32_t var_list_read_header(uint8_t number, char* out_name) {
  if (out_name) std::memset(out_name, 0, 9);
  ListShape s;
  if (select_shape(0, number, &s)) return 0;
  // The stored name may fill all 8 bytes; the ninth, zeroed above, ends the string.
  if (out_name) std::memcpy(out_name, s.header, 8);
  return s.count;
}

int var_list_find_by_name(const char* name) {
  if (!name) return 0;
  // Each probe selects another list, so the caller's current item is lost.
  for (uint8_t number = 1; number <= 26; ++number) {
    char list_name[9] = {};
    var_list_read_header(number, list_name);
    if (str_compare(list_name, name) == 0) return 1;
  }
  return 0;
}
