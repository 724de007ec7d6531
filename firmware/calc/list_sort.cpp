// The index sort behind SortA( and SortD(: a quicksort of element numbers
// (median of three, insertion below eight elements, pending ranges on an
// explicit stack in a work block), and the reordering of a list by the
// resulting index array.
#include <cstring>

#include "firmware/number/poll/num_poll.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/calc/list_sort.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

constexpr uint16_t kRelLess = 8;     // first < second
constexpr uint16_t kRelGreater = 7;  // first > second

struct SortKeys {
  CalcValue list;         // the key list as a whole value
  const uint8_t* block;   // its element block
  bool complex_keys;      // compare absolute values
  uint16_t before;        // the relation that puts its first operand first
};

// The key of element k (1-based): the element, or for a complex list its
// absolute value.
BcdReal key_of(const SortKeys& s, uint16_t k) {
  CalcValue e;
  val_elem_get(&s.list, s.block, k - 1u, &e);
  if (s.complex_keys) {
    CalcValue a;
    val_abs(&e, &a, 0);
    e = a;
  }
  BcdReal r;
  std::memcpy(r.bytes, e.b, 12);
  return r;
}

// 1 when key x goes strictly before key y in plain decimal order; 0 not;
// -3 an element cannot be compared, -1 a break (every comparison polls).
int before(const SortKeys& s, const BcdReal& x, const BcdReal& y) {
  int c = num_compare_exact(&x, &y, s.before);
  if (c < 0) return -3;
  if (num_poll_break()) return -1;
  return c;
}

void swap_entries(uint16_t* index, uint32_t a, uint32_t b) {
  if (a == b) return;
  uint16_t t = index[a];
  index[a] = index[b];
  index[b] = t;
}

// Insertion sort of index[l..r].
int insertion(const SortKeys& s, uint16_t* index, uint32_t l, uint32_t r) {
  for (uint32_t j = l + 1; j <= r; ++j) {
    uint16_t v = index[j];
    BcdReal kv = key_of(s, v);
    uint32_t i = j;
    while (i > l) {
      int c = before(s, kv, key_of(s, index[i - 1]));
      if (c < 0) return -c;
      if (!c) break;
      index[i] = index[i - 1];
      --i;
    }
    index[i] = v;
  }
  return 0;
}

// Swaps index[p] and index[q] when the key at q goes before the key at p.
int order_pair(const SortKeys& s, uint16_t* index, uint32_t p, uint32_t q) {
  int c = before(s, key_of(s, index[q]), key_of(s, index[p]));
  if (c < 0) return -c;
  if (c) swap_entries(index, p, q);
  return 0;
}

// The quicksort; stack holds pairs (first, last) of pending ranges.
int quicksort(const SortKeys& s, uint16_t* index, uint32_t count, uint16_t* stack) {
  uint32_t l = 1, r = count, top = 0;
  for (;;) {
    while (r >= l + 7) {
      swap_entries(index, (l + r) / 2, l + 1);
      if (int e = order_pair(s, index, l + 1, r)) return e;
      if (int e = order_pair(s, index, l, r)) return e;
      if (int e = order_pair(s, index, l + 1, l)) return e;
      const uint16_t p = index[l];
      const BcdReal a = key_of(s, p);
      // Move, then test: the median of three bounds both scans.
      uint32_t i = l + 1, j = r;
      for (;;) {
        int c;
        do {
          ++i;
          c = before(s, key_of(s, index[i]), a);
          if (c < 0) return -c;
        } while (c);
        do {
          --j;
          c = before(s, a, key_of(s, index[j]));
          if (c < 0) return -c;
        } while (c);
        if (j < i) break;
        swap_entries(index, i, j);
      }
      index[l] = index[j];
      index[j] = p;
      // The larger part waits on the stack; the smaller one goes on now.
      if (r - i + 1 >= j - l) {
        stack[top++] = static_cast<uint16_t>(i);
        stack[top++] = static_cast<uint16_t>(r);
        r = j - 1;
      } else {
        stack[top++] = static_cast<uint16_t>(l);
        stack[top++] = static_cast<uint16_t>(j - 1);
        l = i;
      }
    }
    if (int e = insertion(s, index, l, r)) return e;
    if (top == 0) return 0;
    r = stack[--top];
    l = stack[--top];
  }
}

// The element block of a list value when it holds count elements (twice as
// many slots when complex); null when it is missing or a work block too short.
uint8_t* list_block_of(const CalcValue& v, uint32_t count) {
  uint8_t* block = val_block(&v);
  const uint32_t h = val_handle(&v);
  const uint32_t slots = val_is_complex(v.b) ? 2 * count : count;
  if (block && var_pointer_kind(h) == 0 && g_work_block_size[h & 0xFF] < 12 * slots) return nullptr;
  return block;
}

CalcValue as_value(const ListRef& v) {
  CalcValue c{};
  std::memcpy(c.b, v.b, 12);
  return c;
}

int sort_index(uint16_t* index, uint32_t count, int complex_flag, ListRef* key, uint16_t rel) {
  SortKeys s{as_value(*key), nullptr, complex_flag != 0, rel};
  s.block = list_block_of(s.list, count);
  if (!index || !s.block || count > listref_count(*key)) {
    val_set_error(key->b, 4);
    return 4;
  }
  if (count < 1 || count > 999) {
    val_set_error(key->b, 9);
    return 9;
  }
  const uint32_t stack_handle = var_alloc(4 * count);
  auto* stack = stack_handle ? static_cast<uint16_t*>(var_work_block_ptr(stack_handle)) : nullptr;
  if (!stack) {
    val_set_error(key->b, 4);
    return 4;
  }
  for (uint32_t k = 1; k <= count; ++k) index[k] = static_cast<uint16_t>(k);
  int e = quicksort(s, index, count, stack);
  var_free(stack_handle);
  if (e) val_set_error(key->b, static_cast<uint8_t>(e));
  return e;
}

}  // namespace

int list_sort(uint16_t* index, uint32_t count, int complex_flag, ListRef* key) {
  return sort_index(index, count, complex_flag, key, kRelLess);
}

int list_sort_desc(uint16_t* index, uint32_t count, int complex_flag, ListRef* key) {
  return sort_index(index, count, complex_flag, key, kRelGreater);
}

int list_apply_order(ListRef* list, uint32_t count, const uint16_t* index) {
  CalcValue v = as_value(*list);
  auto* block = list_block_of(v, count);
  const uint32_t slots = listref_complex(*list) ? 2 * count : count;
  const uint32_t temp = block && listref_count(*list) == count ? var_alloc(12 * (slots + 1)) : 0;
  if (!temp) {
    val_set_error(list->b, 4);
    return 4;
  }
  // One spare slot in front, so that element k sits at slot k.
  auto* old = static_cast<uint8_t*>(var_work_block_ptr(temp));
  std::memcpy(old + 12, block, 12 * slots);
  for (uint32_t i = 1; i <= count; ++i) {
    std::memcpy(block + 12 * (i - 1), old + 12 * index[i], 12);
    if (slots > count) std::memcpy(block + 12 * (count + i - 1), old + 12 * (count + index[i]), 12);
  }
  var_free(temp);
  return 0;
}
