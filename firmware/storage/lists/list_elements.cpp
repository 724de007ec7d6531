// Storing, inserting and deleting single list elements, with the turn
// between real and complex lists and the colour companion kept in step.
#include <cstring>
#include <vector>

#include "firmware/storage/lists/list_internal.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"

namespace {
// Offset of slot k, counted from 1 behind the header. The imaginary area follows the real one, so
// the imaginary part of element k in a list of n is at real_at(n + k).
uint32_t real_at(uint32_t k) { return kListHeader + kListSlot * (k - 1); }

// The companion of a list as the element operations need it: whether it
// takes part, its entry count and the bytes it must grow by for one more.
struct CompanionPlan {
  bool present = false;
  uint32_t entries = 0;
  uint32_t growth = 0;
};

// Looking for the companion makes it the current item, so callers must select the list again
// before touching its elements. With grow_when_short, growth is worked out only if the companion
// has fewer than k entries; without it, growth is always worked out. A failure on the way yields a
// plan without a companion.
CompanionPlan plan_companion(uint8_t code, uint8_t number, bool grow_when_short, uint32_t k) {
  CompanionPlan p;
  int found = 0;
  if (var_list_companion_find(code, number, &found) || !found) return p;
  uint8_t head[4];
  if (var_read_current(1, 4, head)) return p;
  p.entries = get16(head + 2);
  if (!grow_when_short || p.entries < k) {
    if (var_list_companion_growth(code, number, 1, &p.growth)) return CompanionPlan{};
  }
  p.present = true;
  return p;
}

// Grows the current companion by `growth` zero bytes at its end.
int grow_companion(uint32_t growth) {
  if (growth == 0) return 0;
  void* zeros = host_heap_alloc(growth);
  if (!zeros) return LIST_NO_HEAP;
  std::memset(zeros, 0, growth);
  // The current size is the insertion offset, which puts the new bytes behind the existing codes.
  uint32_t size = 0;
  var_current_info(nullptr, &size);
  int c = var_insert_into_current(size, growth, zeros);
  host_heap_free(zeros);
  return c;
}

// Reads the current companion, lets `edit` change its bytes and entry
// count, and writes it back.
template <typename Edit>
int edit_companion(uint8_t code, uint8_t number, uint32_t growth, Edit edit) {
  int found = 0;
  if (var_list_companion_find(code, number, &found) || !found) return 0;
  // Growing comes before reading so that the buffer already contains the byte a new entry may
  // need. The edit receives the count by reference, and its final value goes back into the header.
  int c = grow_companion(growth);
  if (c) return c;
  uint32_t size = 0;
  var_current_info(nullptr, &size);
  std::vector<uint8_t> bytes(size);
  if ((c = var_read_current(1, size, bytes.data()))) return c;
  uint32_t entries = get16(bytes.data() + 2);
  edit(bytes.data(), size, entries);
  put16(bytes.data() + 2, entries);
  return list_result(var_write_current(size, bytes.data(), 0));
}

// Index 0 and entries outside the block read as code 0.
uint8_t entry_or_zero(const uint8_t* block, uint32_t size, uint32_t i) {
  uint8_t v = 0;
  if (i < 1 || var_companion_locate(block, size, i, nullptr, nullptr, &v)) return 0;
  return v;
}
}  // namespace

int var_grow_current(uint32_t n, uint32_t offset) {
  return list_result(var_insert_into_current(offset, n, nullptr));
}

// Returns the index of the only complex element of the current list, or 0 when there is none, more
// than one, or a read fails. Elements are judged by the first byte of their real part.
uint32_t var_list_sole_complex(uint32_t count) {
  uint32_t found = 0;
  for (uint32_t i = 1; i <= count; ++i) {
    uint8_t b0 = 0;
    if (var_read_current(real_at(i) + 1, 1, &b0)) return 0;
    if (!val_is_complex(&b0)) continue;
    if (found) return 0;
    found = i;
  }
  return found;
}

int var_list_store_element(uint8_t code, uint8_t number, uint32_t k, const CalcValue* value) {
  if (!value) return LIST_MISSING;
  char name[9];
  if (!list_name(code, number, name)) return LIST_RANGE;
  ListShape s;
  int c = list_select_name(name, nullptr);
  if (c || (c = list_read_shape(&s))) return c;
  uint32_t n = s.count;
  // An index outside 1..n means append, so 0 can be passed to add at the end.
  bool append = k < 1 || k > n;
  if (append) k = n + 1;
  if (k > 0xFFFF) return LIST_RANGE;
  uint32_t final_count = append ? n + 1 : n;
  CompanionPlan comp = plan_companion(code, number, true, k);
  // Planning the companion moved the current item; without this the list edits below would hit the
  // companion.
  if ((c = list_select_name(name, nullptr))) return c;
  bool complex_value = val_is_complex(value->b);
  // The number of slots inserted for the element itself: 0 overwrites, 1 appends to a real list, 2
  // appends to a complex one. A list that turns complex gets its slots from the separate growth
  // step, so it stays at 0.
  int mode = 0;
  bool turn_complex = false, turn_real = false;
  if (!s.complex) {
    if (complex_value)
      turn_complex = true;
    else
      mode = append ? 1 : 0;
  } else if (append) {
    mode = 2;
  } else if (!complex_value && var_list_sole_complex(n) == k) {
    // The only complex element is being replaced by a real value, so the whole imaginary area can
    // go.
    turn_real = true;
  }
  if (list_free_memory() < uint64_t{kListSlot} * mode + comp.growth) return LIST_NO_MEMORY;
  if (turn_complex) {
    // Appending to 3 real elements adds 3 + 2 = 5 slots, making 8: four real and four imaginary.
    // Replacing an element adds just the 3 imaginary slots.
    c = var_grow_current(append ? kListSlot * (n + 2) : kListSlot * n, real_at(n + 1));
    if (c) return c;
  }
  if (turn_real && (c = list_result(var_remove_from_current(kListSlot * n, real_at(n + 1))))) return c;
  if (mode == 2) {
    // The imaginary part goes in first, while the real area still has n slots. With n = 3 and k =
    // 4 it enters at slot 7, the end; the real part then enters at slot 4 and pushes it to slot 8.
    c = var_insert_into_current(real_at(n + k), kListSlot, value->b + 12);
    if (c == 0) c = var_insert_into_current(real_at(k), kListSlot, value->b);
  } else if (mode == 1) {
    c = var_insert_into_current(real_at(k), kListSlot, value->b);
  } else {
    c = list_result(var_write_current(kListSlot, value->b, real_at(k)));
    if (c == 0 && complex_value) c = list_result(var_write_current(kListSlot, value->b + 12, real_at(final_count + k)));
  }
  if (c) return c;
  if (append && (c = list_write_count(&s, k))) return c;
  if (append && comp.present) {
    c = edit_companion(code, number, comp.growth, [](uint8_t* block, uint32_t size, uint32_t& entries) {
      var_companion_put(block, size, entries + 1, 0);
      ++entries;
    });
    // Only a refused heap block is passed on; other companion results are ignored, and the element
    // is already stored by then.
    if (c == LIST_NO_HEAP) return c;
  }
  return 0;
}

int var_list_insert_element(const CalcValue* value, uint8_t code, uint8_t number, uint32_t k) {
  // A null value inserts an element of zero bytes.
  CalcValue v = {};
  if (value) v = *value;
  char name[9];
  if (!list_name(code, number, name)) return LIST_RANGE;
  CompanionPlan comp = plan_companion(code, number, false, 0);
  // A missing list is not an error: the value is handed to var_list_fill_create with a count of 1.
  if (list_select_name(name, nullptr) != 0) return var_list_fill_create(&v, code, number, 1);
  ListShape s;
  int c = list_read_shape(&s);
  if (c) return c;
  uint32_t n = s.count;
  if (k < 1 || k > n) k = n + 1;
  // A 999-element list takes no further element, inserted or appended.
  if (n + 1 > kListMaxCount) return LIST_TOO_LONG;
  bool complex_value = val_is_complex(v.b);
  // Turning a real list complex inserts n + 2 slots in all, so asking for n + 4 leaves two to
  // spare: with n = 3, 7 are asked for and 5 used.
  uint64_t need = comp.growth + (s.complex ? 2 * kListSlot : complex_value ? kListSlot * (n + 4) : kListSlot);
  if (list_free_memory() < need) return LIST_NO_MEMORY;
  bool complex_now = s.complex;
  if (!s.complex && complex_value) {
    if ((c = var_grow_current(kListSlot * n, real_at(n + 1)))) return c;
    complex_now = true;
  }
  if ((c = var_insert_into_current(real_at(k), kListSlot, v.b))) return c;
  // The real area has n + 1 slots by now, hence the extra 1: with n = 3 and k = 2 the imaginary
  // part enters at slot 6, which is 4 + 2.
  if (complex_now && (c = var_insert_into_current(real_at(n + k + 1), kListSlot, v.b + 12))) return c;
  if ((c = list_write_count(&s, n + 1))) return c;
  if (comp.present) {
    c = edit_companion(code, number, comp.growth, [k](uint8_t* block, uint32_t size, uint32_t& entries) {
      // The new element takes the code of the one before it, or 0 at the front of the list.
      uint8_t before = entry_or_zero(block, size, k - 1);
      if (k <= entries) var_companion_shift(block, size, entries, k, 1);
      var_companion_put(block, size, k, before);
      ++entries;
    });
    if (c == LIST_NO_HEAP) return c;
  }
  return 0;
}

int var_list_delete_element(uint8_t number, uint32_t k) {
  char name[9];
  if (!list_name(0, number, name)) return LIST_RANGE;
  ListShape s;
  int c = list_select_name(name, nullptr);
  if (c || (c = list_read_shape(&s))) return c;
  uint32_t n = s.count;
  if (n == 0) return LIST_RANGE;
  // An index outside the list deletes the last element.
  if (k < 1 || k > n) k = n;
  auto drop_all = [&] {
    list_delete_with_companion(name);
    var_dclist_delete_all();
  };
  // A list is not left empty: removing its last element deletes the item, its companion and the
  // DCLIST items.
  if (n == 1) {
    drop_all();
    return 0;
  }
  bool imaginary_removed = false;
  if (s.complex) {
    // The imaginary part is removed before the real one, while n + k still points at it. If k is
    // the only complex element, the whole imaginary area goes and the list becomes real.
    if (var_list_sole_complex(n) == k)
      c = var_remove_from_current(kListSlot * n, real_at(n + 1));
    else
      c = var_remove_from_current(kListSlot, real_at(n + k));
    if (c) return c;
    imaginary_removed = true;
  }
  // A header that does not match the elements must not stay behind.
  if ((c = var_remove_from_current(kListSlot, real_at(k)))) {
    if (imaginary_removed) drop_all();
    return c;
  }
  if ((c = list_write_count(&s, n - 1))) {
    drop_all();
    return c;
  }
  uint32_t entries_left = 0;
  c = edit_companion(0, number, 0, [k, n, &entries_left](uint8_t* block, uint32_t size, uint32_t& entries) {
    // Deleting the last element needs no shift; lowering the count drops its code.
    if (k != n) var_companion_shift(block, size, entries, k, -1);
    if (entries > 0) --entries;
    entries_left = entries;
  });
  // An even count leaves the byte behind the last entry unused.
  int found = 0;
  // Going from 5 entries to 4 empties the third code byte, at header + 2. After an odd count the
  // last byte still holds an entry and must stay.
  if (c == 0 && entries_left % 2 == 0 && var_list_companion_find(0, number, &found) == 0 && found)
    var_remove_from_current(1, kCompanionHeader + entries_left / 2);
  return 0;
}
