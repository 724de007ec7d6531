// tuple, list and slice: creation, indexing, slicing, comparison, repr, sort.
#include "pycore/runtime.h"
#include <cstring>

namespace pyc {

// Implements tuples, lists and slices: creation, growth, indexing, slice assignment and deletion,
// comparison, repr and a stable sort. A tuple holds its items inline, while a list points to a
// separate block that list_reserve may replace, so item pointers are fetched again after growth.
// Indexing goes through seq_index and slicing through slice_indices, which turn Python's negative,
// missing and oversized bounds into plain positions. Comparison, repr and sorting can run Python
// code between items, so they may fail midway with an exception pending.
Value tuple_new(uint32_t n) {
  // The one empty tuple is shared; the test for 0 lets this function also work before it has been
  // set.
  if (n == 0 && g_rt.empty_tuple) return g_rt.empty_tuple;
  // Keeps n * 4 plus the header within 32 bits: 0x1FFFFFF0 * 4 is 0x7FFFFFC0.
  if (n > 0x1FFFFFF0u) return raise_memory();
  Value v = heap_alloc(K_TUPLE, sizeof(Tuple) + n * 4);
  if (!v) return raise_memory();
  as<Tuple>(v)->len = n;
  for (uint32_t i = 0; i < n; i++) tuple_items(v)[i] = V_NONE;
  return v;
}

Value tuple_from(const Value* items, uint32_t n) {
  Value t = tuple_new(n);
  if (!t) return 0;
  for (uint32_t i = 0; i < n; i++) tuple_items(t)[i] = items[i];
  return t;
}

Value list_new(uint32_t n) {
  if (n > 0x1FFFFFF0u) return raise_memory();
  Value v = heap_alloc(K_LIST, sizeof(List));
  if (!v) return raise_memory();
  // Even an empty list gets a block of four slots, so the first pushes need no growth.
  uint32_t cap = n < 4 ? 4 : n;
  Value items = raw_new(cap * 4, RAW_VALUES);
  if (!items) return 0;
  List* l = as<List>(v);
  l->items = items;
  l->cap = cap;
  l->len = n;
  for (uint32_t i = 0; i < n; i++) list_items(v)[i] = V_NONE;
  return v;
}

void list_truncate(Value l, uint32_t n) {
  List* p = as<List>(l);
  if (n >= p->len) return;
  memset(list_items(l) + n, 0, (p->len - n) * sizeof(Value));
  p->len = n;
}

static bool list_reserve(Value l, uint64_t need) {
  List* p = as<List>(l);
  if (need <= p->cap) return true;
  // Grows by half plus 4, so a full list goes from 4 to 10 and then to 19 slots and repeated
  // pushes stay cheap. The sum is done in 64 bits so that it cannot wrap before the limit check.
  uint64_t cap = p->cap + (p->cap >> 1) + 4;
  if (cap < need) cap = need;
  if (cap > 0x1FFFFFF0u) { raise_memory(); return false; }
  // grown upward in place when it can: callers may still hold item pointers
  Value items = raw_extend(p->items, (uint32_t)cap * 4, false);
  if (!items) return false;
  p = as<List>(l);
  p->items = items;
  p->cap = (uint32_t)cap;
  return true;
}

bool list_push(Value l, Value v) {
  List* p = as<List>(l);
  if (p->len == p->cap && !list_reserve(l, (uint64_t)p->len + 1)) return false;
  p = as<List>(l);
  list_items(l)[p->len++] = v;
  return true;
}

Value list_from_iter(Value src) {
  Kind k = kind_of(src);
  if (k == K_RANGE) {
    // the size is known: no growing (a 200,000-item list fits a small heap)
    Range* r = as<Range>(src);
    int64_t n = range_len(r);
    if (n > 0x1FFFFFF0) return raise_memory();
    Value l = list_new((uint32_t)n);
    if (!l) return 0;
    r = as<Range>(src);
    int64_t x = r->start, step = r->step;
    for (int64_t i = 0; i < n; i++, x += step) {
      Value v = fits_small(x) ? make_small((int32_t)x) : int_from_i64(x);
      // Leaving early is fine for the list itself, as list_new has set the slots not yet reached
      // to None.
      if (!v) return 0;
      list_items(l)[i] = v;
    }
    return l;
  }
  // A list subclass with its own __iter__ must go through the iterator below, since copying its
  // slots would bypass that method.
  if ((k == K_LIST && !has_own_iter(src)) || k == K_TUPLE) {
    uint32_t n = k == K_LIST ? list_len(src) : tuple_len(src);
    Value l = list_new(n);
    if (!l) return 0;
    const Value* from = k == K_LIST ? list_items(src) : tuple_items(src);
    memcpy(list_items(l), from, n * 4);
    return l;
  }
  Value it = get_iter(src);
  if (!it) return 0;
  Value l = list_new(0);
  if (!l) return 0;
  for (;;) {
    Value x = iter_next(it);
    // iter_next gives 0 both at the end and on error; the pending exception tells them apart.
    if (!x) return g_rt.exc ? 0 : l;
    if (!list_push(l, x)) return 0;
  }
}

// ---- indices and slices

bool index_value(Value v, int64_t* out, const char* what) {
  (void)what;
  if (is_small(v)) { *out = small_val(v); return true; }
  Kind k = (Kind)hdr(v)->kind;
  if (k == K_BOOL) { *out = v == V_TRUE; return true; }
  if (k == K_INT) {
    if (!int_to_i64(v, out)) {
      raise(TYPE_V(IndexError), "cannot fit 'int' into an index-sized integer");
      return false;
    }
    return true;
  }
  // Any other type gives false with nothing raised, unlike an int that is too big, so callers must
  // check for a pending exception.
  return false;
}

int64_t seq_index(Value seq, Value idx, uint32_t len, const char* what) {
  int64_t i;
  if (!is_int(idx)) {
    // The first letter of what picks the wording: one that starts with 's' gets the message for
    // strings.
    if (what[0] == 's') raise(TYPE_V(TypeError), "string indices must be integers, not '%s'", type_name(idx));
    else raise(TYPE_V(TypeError), "%s indices must be integers or slices, not %s", what, type_name(idx));
    return -1;
  }
  (void)seq;
  // An int beyond 64 bits becomes a value far out of range, halved so that adding len cannot
  // overflow; it then ends as an ordinary IndexError.
  if (!int_to_i64(idx, &i)) i = int_sign(idx) < 0 ? INT64_MIN / 2 : INT64_MAX / 2;
  // With len 3, index -1 becomes 2, while -4 becomes -1 and is rejected. Valid results are never
  // negative, which leaves -1 free to signal an error.
  if (i < 0) i += len;
  if (i < 0 || i >= (int64_t)len) {
    raise(TYPE_V(IndexError), "%s index out of range", what);
    return -1;
  }
  return i;
}

// Stores the three parts unchecked; their types and a zero step are tested when slice_indices uses
// them.
Value slice_new(Value start, Value stop, Value step) {
  Value v = heap_alloc(K_SLICE, sizeof(Slice));
  if (!v) return raise_memory();
  Slice* s = as<Slice>(v);
  s->start = start;
  s->stop = stop;
  s->step = step;
  return v;
}

static bool slice_part(Value v, int64_t* out, int64_t none_value) {
  if (v == V_NONE) { *out = none_value; return true; }
  if (!is_int(v)) {
    raise(TYPE_V(TypeError), "slice indices must be integers or None or have an __index__ method");
    return false;
  }
  // Huge bounds are cut to 2^62 either way, which leaves room to add a length without overflow.
  if (!int_to_i64(v, out)) *out = int_sign(v) < 0 ? -((int64_t)1 << 62) : ((int64_t)1 << 62);
  return true;
}

bool slice_indices(Value slice, int64_t len, int64_t* start, int64_t* stop, int64_t* step, int64_t* count) {
  Slice* s = as<Slice>(slice);
  Value vstart = s->start, vstop = s->stop, vstep = s->step;
  // The step comes first because its sign decides what a missing start or stop means.
  if (!slice_part(vstep, step, 1)) return false;
  if (*step == 0) { raise(TYPE_V(ValueError), "slice step cannot be zero"); return false; }
  bool back = *step < 0;
  if (!slice_part(vstart, start, back ? ((int64_t)1 << 62) : 0)) return false;
  if (!slice_part(vstop, stop, back ? -((int64_t)1 << 62) : ((int64_t)1 << 62))) return false;
  // Going backwards, -1 stands for the place before the first item and is not counted from the end
  // again. For [::-1] on 5 items start becomes 4 and stop -1.
  if (*start < 0) { *start += len; if (*start < 0) *start = back ? -1 : 0; }
  else if (*start >= len) *start = back ? len - 1 : len;
  if (*stop < 0) { *stop += len; if (*stop < 0) *stop = back ? -1 : 0; }
  else if (*stop >= len) *stop = back ? len - 1 : len;
  // Counts the positions visited, rounding up: [1:10:3] on 5 items has stop cut to 5, and (5 - 1 -
  // 1) / 3 + 1 gives 2, for items 1 and 4. Bounds that do not meet in the step's direction give 0.
  if (back) *count = *stop < *start ? (*start - *stop - 1) / (-*step) + 1 : 0;
  else *count = *start < *stop ? (*stop - *start - 1) / *step + 1 : 0;
  return true;
}

// ---- sequence operations

Value seq_getitem(Value seq, Value index) {
  bool is_list = kind_of(seq) == K_LIST;
  uint32_t len = is_list ? list_len(seq) : tuple_len(seq);
  // A small int has no header to read, so is_small must be tested before hdr.
  if (!is_small(index) && hdr(index)->kind == K_SLICE) {
    int64_t start, stop, step, count;
    if (!slice_indices(index, len, &start, &stop, &step, &count)) return 0;
    Value r = is_list ? list_new((uint32_t)count) : tuple_new((uint32_t)count);
    if (!r) return 0;
    Value* dst = is_list ? list_items(r) : tuple_items(r);
    const Value* src = is_list ? list_items(seq) : tuple_items(seq);
    for (int64_t k = 0, i = start; k < count; k++, i += step) dst[k] = src[i];
    return r;
  }
  int64_t i = seq_index(seq, index, len, is_list ? "list" : "tuple");
  if (i < 0) return 0;
  return is_list ? list_items(seq)[i] : tuple_items(seq)[i];
}

bool list_setitem(Value l, Value index, Value v) {
  if (!is_small(index) && hdr(index)->kind == K_SLICE) {
    int64_t start, stop, step, count;
    if (!slice_indices(index, list_len(l), &start, &stop, &step, &count)) return false;
    // Assigning a list to a slice of itself needs a copy, because the move below would shift the
    // source while it is being read.
    Value src = v == l ? list_from_iter(v) : v;
    if (!src) return false;
    Kind k = kind_of(src);
    if (k != K_LIST && k != K_TUPLE) {
      // This iterator is a probe: it lets a value that cannot be iterated get the message for
      // slice assignment. list_from_iter then asks for its own.
      if (!get_iter(src)) {
        exc_clear();
        raise(TYPE_V(TypeError), step == 1 ? "can only assign an iterable" : "must assign iterable to extended slice");
        return false;
      }
      src = list_from_iter(src);
      if (!src) return false;
      k = K_LIST;
    }
    uint32_t n = k == K_LIST ? list_len(src) : tuple_len(src);
    // A slice with a step other than 1 cannot change the list's length, so the sizes must match
    // exactly.
    if (step != 1) {
      if ((int64_t)n != count) {
        raise(TYPE_V(ValueError), "attempt to assign sequence of size %D to extended slice of size %D", (int64_t)n, count);
        return false;
      }
      const Value* from = k == K_LIST ? list_items(src) : tuple_items(src);
      for (int64_t j = 0, i = start; j < count; j++, i += step) list_items(l)[i] = from[j];
      return true;
    }
    // An inverted range such as a[3:1] replaces nothing and inserts at start.
    if (stop < start) stop = start;
    uint32_t len = list_len(l);
    // Putting 3 items into a[1:3] of a 5-item list gives 5 - 2 + 3 = 6, and the two tail items
    // move from 3 to 4.
    uint64_t newlen = (uint64_t)len - (stop - start) + n;
    if (!list_reserve(l, newlen)) return false;
    Value* items = list_items(l);
    // The tail must move before the new items are copied in, or a longer source would overwrite
    // it.
    memmove(items + start + n, items + stop, (len - stop) * 4);
    const Value* from = k == K_LIST ? list_items(src) : tuple_items(src);
    memcpy(items + start, from, n * 4);
    if (newlen < len) memset(items + newlen, 0, (len - newlen) * 4);  // the slots left
    as<List>(l)->len = (uint32_t)newlen;
    return true;
  }
  int64_t i = seq_index(l, index, list_len(l), "list");
  if (i < 0) return false;
  list_items(l)[i] = v;
  return true;
}

bool list_delitem(Value l, Value index) {
  uint32_t len = list_len(l);
  Value* items = list_items(l);
  if (!is_small(index) && hdr(index)->kind == K_SLICE) {
    int64_t start, stop, step, count;
    if (!slice_indices(index, len, &start, &stop, &step, &count)) return false;
    if (count == 0) return true;
    // Turns a backward slice into the same positions in rising order: del a[::-2] on 6 items has
    // start 5 and count 3, which becomes start 1 with step 2.
    if (step < 0) { start = start + step * (count - 1); step = -step; }
    // compact the survivors in order
    uint32_t w = (uint32_t)start;
    int64_t next = start, removed = 0;
    // Survivors slide down to w while r runs ahead. In the case above 1, 3 and 5 are skipped,
    // items 2 and 4 land in slots 1 and 2, and w ends at 3.
    for (uint32_t r = (uint32_t)start; r < len; r++) {
      if (removed < count && (int64_t)r == next) { removed++; next += step; continue; }
      items[w++] = items[r];
    }
    list_truncate(l, w);
    return true;
  }
  int64_t i = seq_index(l, index, len, "list");
  if (i < 0) return false;
  memmove(items + i, items + i + 1, (len - i - 1) * 4);
  // After the move the last item is in two slots; truncating clears the spare one.
  list_truncate(l, len - 1);
  return true;
}

Value seq_repeat(Value seq, int64_t n) {
  Kind k = kind_of(seq);
  uint32_t len = k == K_LIST ? list_len(seq) : tuple_len(seq);
  if (n < 0) n = 0;
  // Dividing the limit avoids an overflowing product, and the test of len avoids dividing by zero.
  if (len && (uint64_t)n > 0x1FFFFFF0u / len) return raise_memory();
  uint32_t total = (uint32_t)(len * n);
  // A tuple cannot change, so the same object serves as the result; a list has to be copied even
  // for n == 1.
  if (k == K_TUPLE && n == 1) return seq;
  Value r = k == K_LIST ? list_new(total) : tuple_new(total);
  if (!r) return 0;
  const Value* src = k == K_LIST ? list_items(seq) : tuple_items(seq);
  Value* dst = k == K_LIST ? list_items(r) : tuple_items(r);
  for (int64_t i = 0; i < n; i++) memcpy(dst + i * len, src, len * 4);
  return r;
}

// Both operands must be of a's kind, as b is read with the same accessors. Each length is at most
// 0x1FFFFFF0, so the sum fits 32 bits and the constructor turns down one that is too large.
Value seq_concat(Value a, Value b) {
  Kind k = kind_of(a);
  uint32_t an = k == K_LIST ? list_len(a) : tuple_len(a);
  uint32_t bn = k == K_LIST ? list_len(b) : tuple_len(b);
  Value r = k == K_LIST ? list_new(an + bn) : tuple_new(an + bn);
  if (!r) return 0;
  Value* dst = k == K_LIST ? list_items(r) : tuple_items(r);
  memcpy(dst, k == K_LIST ? list_items(a) : tuple_items(a), an * 4);
  memcpy(dst + an, k == K_LIST ? list_items(b) : tuple_items(b), bn * 4);
  return r;
}

// Lexicographic comparison: 1 ok (result set), 0 error.
int seq_compare(Value a, Value b, int op, Value* result) {
  Kind k = kind_of(a);
  for (uint32_t i = 0;; i++) {
    // The lengths are read again on every turn because obj_eq can run Python code that changes the
    // lists.
    uint32_t an = k == K_LIST ? list_len(a) : tuple_len(a);
    uint32_t bn = k == K_LIST ? list_len(b) : tuple_len(b);
    // One sequence has run out with all items equal so far, so the lengths decide: [1, 2] < [1, 2,
    // 3] becomes 2 < 3.
    if (i >= an || i >= bn) {
      bool r;
      switch (op) {
        case CMP_LT: r = an < bn; break;
        case CMP_LE: r = an <= bn; break;
        case CMP_EQ: r = an == bn; break;
        case CMP_NE: r = an != bn; break;
        case CMP_GT: r = an > bn; break;
        default: r = an >= bn; break;
      }
      *result = make_bool(r);
      return 1;
    }
    Value x = k == K_LIST ? list_items(a)[i] : tuple_items(a)[i];
    Value y = k == K_LIST ? list_items(b)[i] : tuple_items(b)[i];
    int e = obj_eq(x, y);
    if (e < 0) return 0;
    // The first differing pair settles the answer: [1, 9] < [2, 0] is decided by 1 < 2, and later
    // items are not looked at.
    if (!e) {
      if (op == CMP_EQ) { *result = V_FALSE; return 1; }
      if (op == CMP_NE) { *result = V_TRUE; return 1; }
      Value r = compare_op(op, x, y);
      if (!r) return 0;
      *result = r;
      return 1;
    }
  }
}

bool repr_enter(Value v, bool* busy) {
  Value st = g_rt.repr_stack;
  // Compares by identity. When v is found, true is returned with busy set and nothing is pushed,
  // so the caller must not call repr_leave.
  for (uint32_t i = 0; i < list_len(st); i++)
    if (list_items(st)[i] == v) { *busy = true; return true; }
  *busy = false;
  if (list_len(st) >= 2000 || !native_room()) { raise_recursion(); return false; }
  return list_push(st, v);
}

// Pops the newest entry, so it must be paired with a repr_enter that pushed, in reverse order.
void repr_leave() { list_truncate(g_rt.repr_stack, list_len(g_rt.repr_stack) - 1); }

Value seq_repr(Value seq) {
  Kind k = kind_of(seq);
  bool busy;
  if (!repr_enter(seq, &busy)) return 0;
  if (busy) return str_from_c(k == K_LIST ? "[...]" : "(...)");
  StrBuf sb;
  sb_init(&sb);
  sb_add_char(&sb, k == K_LIST ? '[' : '(');
  uint32_t i = 0;
  for (;; i++) {
    // An item's repr may run Python code that resizes the list, so the length is not kept across
    // turns.
    uint32_t n = k == K_LIST ? list_len(seq) : tuple_len(seq);
    if (i >= n) break;
    if (i) sb_add(&sb, ", ", 2);
    Value r = obj_repr(k == K_LIST ? list_items(seq)[i] : tuple_items(seq)[i]);
    // Each way out after the push has to pop the entry, or a later repr of this object would show
    // as [...].
    if (!r) { sb_drop(&sb); repr_leave(); return 0; }
    sb_add_str(&sb, r);
  }
  // A one-item tuple needs its comma: (1,) and not (1).
  if (k == K_TUPLE && i == 1) sb_add_char(&sb, ',');
  sb_add_char(&sb, k == K_LIST ? ']' : ')');
  repr_leave();
  return sb_finish(&sb);
}

// ---- stable merge sort; comparisons may raise

static int less_than(Value a, Value b) {
  // Returns 1, 0 or -1 for an error. Two small ints are compared directly, with no Python code and
  // no poll.
  if (is_small(a) && is_small(b)) return small_val(a) < small_val(b);
  // The countdown lives in g_rt; when it runs out the port is asked for a break, so a long sort
  // with costly comparisons can still be interrupted.
  if (--g_rt.poll_countdown == 0) {
    g_rt.poll_countdown = 102;
    if (poll_break("vm")) { raise_interrupt(); return -1; }
  }
  Value r = compare_op(CMP_LT, a, b);
  if (!r) return -1;
  return obj_truth(r);
}

// Sorts keys and moves vals, when given, in step with them. tk and tv need room for the left half;
// the recursive calls can share them because both finish before this level copies into them.
static bool merge_sort(Value* keys, Value* vals, Value* tk, Value* tv, uint32_t n, bool reverse) {
  if (n < 2) return true;
  if (n <= 8) {  // insertion sort
    for (uint32_t i = 1; i < n; i++) {
      Value k = keys[i], v = vals ? vals[i] : 0;
      uint32_t j = i;
      while (j > 0) {
        // Reverse order swaps the arguments instead of negating the result, so equal items never
        // pass each other and keep their order in both directions.
        int lt = reverse ? less_than(keys[j - 1], k) : less_than(k, keys[j - 1]);
        if (lt < 0) return false;
        if (!lt) break;
        keys[j] = keys[j - 1];
        if (vals) vals[j] = vals[j - 1];
        j--;
      }
      keys[j] = k;
      if (vals) vals[j] = v;
    }
    return true;
  }
  uint32_t h = n / 2;
  if (!merge_sort(keys, vals, tk, tv, h, reverse)) return false;
  if (!merge_sort(keys + h, vals ? vals + h : nullptr, tk, tv, n - h, reverse)) return false;
  memcpy(tk, keys, h * 4);
  if (vals) memcpy(tv, vals, h * 4);
  uint32_t i = 0, j = h, o = 0;
  // While left items remain, o stays below j, so writing the output never overwrites an unread
  // right item. On a tie the left item is taken, which keeps the sort stable.
  while (i < h && j < n) {
    int take_right = reverse ? less_than(tk[i], keys[j]) : less_than(keys[j], tk[i]);
    if (take_right < 0) {
      // put the rest back so no value is lost
      while (i < h) { keys[o] = tk[i]; if (vals) vals[o] = tv[i]; o++; i++; }
      return false;
    }
    if (take_right) { keys[o] = keys[j]; if (vals) vals[o] = vals[j]; j++; }
    else { keys[o] = tk[i]; if (vals) vals[o] = tv[i]; i++; }
    o++;
  }
  // Right items left over are already in their places, so just the saved left half needs copying.
  while (i < h) { keys[o] = tk[i]; if (vals) vals[o] = tv[i]; o++; i++; }
  return true;
}

bool sort_values(Value* items, uint32_t n, Value key, bool reverse) {
  if (n < 2) return true;
  // merging needs room for a left half (of keys, and of values with a key function)
  uint32_t half = n / 2 + 1;
  // With a key function one block holds three parts: for n = 10, half is 6, so the saved keys
  // start at 0, the keys at 6 and the saved values at 16, 22 slots in all.
  Value tmp = raw_new(key ? (n + 2 * half) * 4 : half * 4, RAW_VALUES);
  if (!tmp) return false;
  Value* t = (Value*)raw_data(tmp);
  bool ok;
  if (key) {
    Value* keys = t + half;
    Value* tv = t + half + n;
    for (uint32_t i = 0; i < n; i++) {
      Value arg = items[i];
      // The key function runs once per item, before any item is moved, so an error here leaves the
      // order as it was.
      keys[i] = call_object(key, &arg, 1, 0);
      if (!keys[i]) { heap_free(tmp); return false; }
    }
    ok = merge_sort(keys, items, t, tv, n, reverse);
  } else {
    ok = merge_sort(items, nullptr, t, nullptr, n, reverse);
  }
  heap_free(tmp);
  return ok;
}

}  // namespace pyc
