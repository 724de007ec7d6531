// Methods of list and tuple.
#include "pycore/runtime.h"
#include <cstring>

namespace pyc {

// Implements the methods of list and tuple, with self in a[0] and counted in n. Insertion and
// removal shift the items in place with memmove; index and count of both types share seq_find and
// seq_count. A comparison or a sort key can run Python code that changes the list, so lengths and
// item pointers are read again after such calls.
Value list_append(Value* a, int, Value) { return list_push(a[0], a[1]) ? V_NONE : 0; }

Value list_extend(Value* a, int, Value) {
  Value l = a[0], src = a[1];
  Kind k = kind_of(src);
  if (k == K_LIST || k == K_TUPLE) {
    // The length is fixed before the loop, so extending a list by itself ends: [1, 2] becomes [1,
    // 2, 1, 2]. The items are looked up again on each turn, since a push onto the same list can
    // replace its table.
    uint32_t n = k == K_LIST ? list_len(src) : tuple_len(src);
    for (uint32_t i = 0; i < n; i++)
      if (!list_push(l, k == K_LIST ? list_items(src)[i] : tuple_items(src)[i])) return 0;
    return V_NONE;
  }
  Value it = get_iter(src);
  if (!it) return 0;
  for (;;) {
    Value x = iter_next(it);
    if (!x) return g_rt.exc ? 0 : V_NONE;
    if (!list_push(l, x)) return 0;
  }
}

static bool small_index(Value v, int64_t* out) {
  if (!is_int(v)) {
    raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(v));
    return false;
  }
  // An int beyond 64 bits becomes a huge value of the same sign, which the callers then clamp or
  // reject like any other index out of range.
  if (!int_to_i64(int_normalize(v), out)) *out = int_sign(v) < 0 ? INT64_MIN / 2 : INT64_MAX / 2;
  return true;
}

Value list_insert(Value* a, int, Value) {
  Value l = a[0];
  int64_t i;
  if (!small_index(a[1], &i)) return 0;
  int64_t n = list_len(l);
  // Out-of-range positions are clamped, not refused: in a list of 3, -1 gives 2, -9 gives 0 and 10
  // gives 3.
  if (i < 0) { i += n; if (i < 0) i = 0; }
  if (i > n) i = n;
  // The pushed None only makes room, and may move the table, so items is fetched after it. n is
  // still the old length: with n = 3 and i = 1, two items move up.
  if (!list_push(l, V_NONE)) return 0;
  Value* items = list_items(l);
  memmove(items + i + 1, items + i, (size_t)(n - i) * sizeof(Value));
  items[i] = a[2];
  return V_NONE;
}

Value list_remove(Value* a, int, Value) {
  Value l = a[0];
  // The length is read on each turn because obj_eq can run an __eq__ that shrinks the list.
  for (uint32_t i = 0; i < list_len(l); i++) {
    int e = obj_eq(list_items(l)[i], a[1]);
    if (e < 0) return 0;
    if (e) {
      // The matching item's slot is gone if the comparison shortened the list this far; the search
      // then ends as not found.
      if (i >= list_len(l)) break;
      Value* items = list_items(l);
      memmove(items + i, items + i + 1, (list_len(l) - i - 1) * sizeof(Value));
      list_truncate(l, list_len(l) - 1);
      return V_NONE;
    }
  }
  return raise(TYPE_V(ValueError), "list.remove(x): x not in list");
}

Value list_pop(Value* a, int n, Value) {
  Value l = a[0];
  uint32_t len = list_len(l);
  if (len == 0) return raise(TYPE_V(IndexError), "pop from empty list");
  int64_t i = len - 1;
  if (n == 2) {
    if (!small_index(a[1], &i)) return 0;
    // In a list of 3, -1 becomes 2, while -4 becomes -1 and is refused.
    if (i < 0) i += len;
    if (i < 0 || i >= len) return raise(TYPE_V(IndexError), "pop index out of range");
  }
  Value* items = list_items(l);
  // Taken before the shift below overwrites its slot.
  Value v = items[i];
  memmove(items + i, items + i + 1, (size_t)(len - i - 1) * sizeof(Value));
  list_truncate(l, len - 1);
  return v;
}

Value list_clear(Value* a, int, Value) {
  list_truncate(a[0], 0);
  return V_NONE;
}

static Value seq_find(Value seq, Value* a, int n, const char* what) {
  Kind k = kind_of(seq);
  int64_t len = k == K_LIST ? list_len(seq) : tuple_len(seq);
  int64_t start = 0, stop = len;
  if (n >= 3 && !small_index(a[2], &start)) return 0;
  if (n >= 4 && !small_index(a[3], &stop)) return 0;
  if (start < 0) { start += len; if (start < 0) start = 0; }
  // stop is not cut down to the length; the check against cur in the loop ends the search there.
  if (stop < 0) { stop += len; if (stop < 0) stop = 0; }
  for (int64_t i = start; i < stop; i++) {
    int64_t cur = k == K_LIST ? list_len(seq) : len;
    if (i >= cur) break;
    int e = obj_eq(k == K_LIST ? list_items(seq)[i] : tuple_items(seq)[i], a[1]);
    if (e < 0) return 0;
    if (e) return int_from_i64(i);
  }
  if (k == K_LIST) {
    Value r = obj_repr(a[1]);
    if (!r) return 0;
    return raise(TYPE_V(ValueError), "%S is not in list", r);
  }
  return raise(TYPE_V(ValueError), "%s.index(x): x not in %s", what, what);
}

static Value seq_count(Value seq, Value x) {
  Kind k = kind_of(seq);
  int64_t c = 0;
  for (uint32_t i = 0;; i++) {
    uint32_t len = k == K_LIST ? list_len(seq) : tuple_len(seq);
    if (i >= len) break;
    int e = obj_eq(k == K_LIST ? list_items(seq)[i] : tuple_items(seq)[i], x);
    if (e < 0) return 0;
    // obj_eq gives 1 for equal and 0 for unequal, so e is added directly.
    c += e;
  }
  return int_from_i64(c);
}

Value list_index(Value* a, int n, Value) { return seq_find(a[0], a, n, "list"); }
Value list_count(Value* a, int, Value) { return seq_count(a[0], a[1]); }
Value tuple_index(Value* a, int n, Value) { return seq_find(a[0], a, n, "tuple"); }
Value tuple_count(Value* a, int, Value) { return seq_count(a[0], a[1]); }

Value list_sort(Value* a, int, Value kw) {
  static const char* const names[] = {"key", "reverse"};
  Value opt[2];
  if (!kw_parse(kw, "sort", names, opt, 2)) return 0;
  Value l = a[0];
  // An explicit None counts as no key.
  Value key = opt[0] && opt[0] != V_NONE ? opt[0] : 0;
  int rev = opt[1] ? obj_truth(opt[1]) : 0;
  if (rev < 0) return 0;
  // The items are taken out of the list while they are sorted, so that a key
  // function changing the list cannot break the sort (nor needs a copy).
  List* p = as<List>(l);
  uint32_t n = p->len, cap = p->cap;
  Value table = p->items;
  p->items = 0;
  p->len = p->cap = 0;
  bool ok = sort_values((Value*)raw_data(table), n, key, rev);
  p = as<List>(l);
  // The list was left empty, so any length or table now means that something was put in during the
  // sort.
  bool changed = p->len != 0 || p->items != 0;
  if (ok || !changed) {
    Value extra = p->items;
    p->items = table;
    p->cap = cap;
    p->len = n;
    if (extra) heap_free(extra);
  }
  if (!ok) return 0;
  // The sorted items are back in the list by now and what was added meanwhile is dropped; the
  // error only reports it.
  if (changed) return raise(TYPE_V(ValueError), "list modified during sort");
  return V_NONE;
}

Value list_reverse(Value* a, int, Value) {
  Value* items = list_items(a[0]);
  uint32_t n = list_len(a[0]);
  // Swaps from both ends inward; with 5 items two swaps are made and the middle one stays.
  for (uint32_t i = 0; i < n / 2; i++) {
    Value t = items[i];
    items[i] = items[n - 1 - i];
    items[n - 1 - i] = t;
  }
  return V_NONE;
}

Value list_copy(Value* a, int, Value) { return list_from_iter(a[0]); }

}  // namespace pyc
