// set: a dict table without values; operators, comparisons and methods.
#include "pycore/runtime.h"

namespace pyc {

// Stores the elements of a set as the keys of a dict table, so building, probing and walking a set
// are dict operations. Operands are first brought to such a table, by table_of for views and by
// as_set for other iterables. combine then builds the result for the operators and, through fold,
// for the methods that merge sets, while subset answers the comparisons. A Value of 0 or an int of
// -1 means an exception is pending and is passed up at once.
static bool is_setlike(Value v) {
  Kind k = kind_of(v);
  return k == K_SET || (k == K_DICT_VIEW && as<DictView>(v)->what == 0);
}

static Value table_of(Value v) { return kind_of(v) == K_DICT_VIEW ? as<DictView>(v)->dict : v; }

// The return value tells only whether the lookup ran without an exception; membership is in
// *found, so callers test the first before they read the second.
static bool has(Value s, Value k, bool* found) {
  dict_lookup(table_of(s), k, found);
  return !g_rt.exc;
}

static Value set_from_iterable(Value src) {
  Value s = set_new();
  if (!s) return 0;
  if (kind_of(src) == K_SET || kind_of(src) == K_DICT) {
    uint32_t pos = 0;
    Value k, v;
    while (dict_next(src, &pos, &k, &v))
      if (!set_add(s, k)) return 0;
    return s;
  }
  Value it = get_iter(src);
  if (!it) return 0;
  for (;;) {
    Value x = iter_next(it);
    // iter_next gives 0 both at the end and on failure, so only the pending exception tells a
    // complete set from an error.
    if (!x) return g_rt.exc ? 0 : s;
    if (!set_add(s, x)) return 0;
  }
}

Value make_set(Value* args, int n) { return n ? set_from_iterable(args[0]) : set_new(); }

static bool add_all(Value into, Value from) {
  uint32_t pos = 0;
  Value k, v;
  Value t = table_of(from);
  while (dict_next(t, &pos, &k, &v))
    if (!set_add(into, k)) return false;
  return true;
}

// a op b into a fresh set (or into a itself for the in-place forms).
static Value combine(int op, Value a, Value b, Value into) {
  Value out = into ? into : set_new();
  if (!out) return 0;
  Value ta = table_of(a), tb = table_of(b);
  uint32_t pos;
  Value k, v;
  bool found;
  switch (op) {
    case OP_OR:
      // Callers that pass `into` pass `a` itself, so its items are already there and only b has to
      // be added.
      if (!into && !add_all(out, a)) return 0;
      if (!add_all(out, b)) return 0;
      return out;
    case OP_AND: case OP_SUB: {
      // The result is collected apart because `into` is the table being walked, and b may be the
      // same set. An exception during the walk also leaves `into` untouched.
      Value keep = set_new();
      if (!keep) return 0;
      pos = 0;
      while (dict_next(ta, &pos, &k, &v)) {
        if (!has(tb, k, &found)) return 0;
        // AND keeps the keys found in b, SUB those not found: with {1, 2, 3} and {2}, AND keeps 2
        // and SUB keeps 1 and 3.
        if (found == (op == OP_AND) && !set_add(keep, k)) return 0;
      }
      if (!into) return keep;
      // replace the content of `into`
      dict_reset(into);
      if (!add_all(into, keep)) return 0;
      return into;
    }
    case OP_XOR: {
      Value res = set_new();
      if (!res) return 0;
      pos = 0;
      while (dict_next(ta, &pos, &k, &v)) {
        if (!has(tb, k, &found)) return 0;
        if (!found && !set_add(res, k)) return 0;
      }
      // The second walk adds what only b has: for {1, 2} and {2, 3} the first gives 1 and this one
      // 3.
      pos = 0;
      while (dict_next(tb, &pos, &k, &v)) {
        if (!has(ta, k, &found)) return 0;
        if (!found && !set_add(res, k)) return 0;
      }
      if (!into) return res;
      dict_reset(into);
      if (!add_all(into, res)) return 0;
      return into;
    }
    default: return V_NOTIMPL;
  }
}

// keys() and items() views: set-like, their operators take any iterable
// on either side (values() has none).
static bool is_set_view(Value v) { return kind_of(v) == K_DICT_VIEW && as<DictView>(v)->what != 1; }

// The other arguments as sets (any iterable is accepted).
static Value as_set(Value v) { return is_setlike(v) ? v : set_from_iterable(v); }

// Only two real sets work in place; a set combined with a view gives a new set even for the
// in-place form. A set with a list is V_NOTIMPL here, although the methods accept it.
Value set_binop(int op, Value a, Value b, bool inplace) {
  if (kind_of(a) == K_SET && kind_of(b) == K_SET) return combine(op, a, b, inplace ? a : 0);
  if (!is_set_view(a) && !is_set_view(b)) return V_NOTIMPL;
  // a view with an iterable: a set of each side (an items view gives its pairs)
  Value sa = as_set(a);
  if (!sa) return 0;
  Value sb = as_set(b);
  if (!sb) return 0;
  // When sa is not a, it was just built here, so it can take the result; otherwise `a` belongs to
  // the caller and must not change.
  return combine(op, sa, sb, sa != a ? sa : 0);
}

// Every item of a (a set or a keys or items view) is in b: 1, 0, -1.
static int subset(Value a, Value b) {
  // The table of an items view holds bare keys, so its pairs have to come from the iterator.
  if (kind_of(a) == K_DICT_VIEW && as<DictView>(a)->what == 2) {
    Value it = get_iter(a);
    if (!it) return -1;
    for (;;) {
      Value x = iter_next(it);
      if (!x) return g_rt.exc ? -1 : 1;
      int r = obj_contains(b, x);
      if (r <= 0) return r;
    }
  }
  uint32_t pos = 0;
  Value k, v;
  Value ta = table_of(a);
  while (dict_next(ta, &pos, &k, &v)) {
    int r = obj_contains(b, k);
    if (r <= 0) return r;
  }
  return 1;
}

Value set_compare(int op, Value a, Value b) {
  bool sa = kind_of(a) == K_SET || is_set_view(a), sb = kind_of(b) == K_SET || is_set_view(b);
  if (!sa || !sb) return V_NOTIMPL;  // == and != fall back to identity
  uint32_t na = dict_len(table_of(a)), nb = dict_len(table_of(b));
  int r;
  switch (op) {
    case CMP_EQ: case CMP_NE:
      // Items are distinct, so equal sizes and one inclusion prove equality: {1, 2} and {1, 3}
      // have equal sizes but fail at 2. Different sizes settle it without a lookup.
      r = na == nb ? subset(a, b) : 0;
      // The error must be caught before the negation below, since !r would turn -1 into a plain
      // False for !=.
      if (r < 0) return 0;
      return make_bool(op == CMP_EQ ? r : !r);
    case CMP_LE: r = na <= nb ? subset(a, b) : 0; break;
    case CMP_LT: r = na < nb ? subset(a, b) : 0; break;
    case CMP_GE: r = na >= nb ? subset(b, a) : 0; break;
    case CMP_GT: r = na > nb ? subset(b, a) : 0; break;
    default: return V_NOTIMPL;
  }
  if (r < 0) return 0;
  return make_bool(r);
}

Value set_repr(Value s) {
  if (dict_len(s) == 0) return str_from_c("set()");
  bool busy;
  if (!repr_enter(s, &busy)) return 0;
  if (busy) return str_from_c("{...}");
  StrBuf sb;
  sb_init(&sb);
  sb_add_char(&sb, '{');
  uint32_t pos = 0;
  Value k, v;
  bool first = true;
  while (dict_next(s, &pos, &k, &v)) {
    // Results of the sb_ calls are not tested: a failure stays recorded in sb, and sb_finish then
    // returns 0.
    if (!first) sb_add(&sb, ", ", 2);
    first = false;
    Value r = obj_repr(k);
    if (!r) { sb_drop(&sb); repr_leave(); return 0; }
    sb_add_str(&sb, r);
  }
  sb_add_char(&sb, '}');
  repr_leave();
  return sb_finish(&sb);
}

// ---- methods

static Value key_error(Value k) {
  Value args = tuple_from(&k, 1);
  Value e = args ? exc_new(TYPE_V(KeyError), args) : 0;
  return e ? raise_exc(e) : 0;
}

Value set_add_m(Value* a, int, Value) { return set_add(a[0], a[1]) ? V_NONE : 0; }

Value set_remove_m(Value* a, int, Value) {
  int r = dict_del(a[0], a[1]);
  if (r < 0) return 0;
  return r ? V_NONE : key_error(a[1]);
}

Value set_discard_m(Value* a, int, Value) { return dict_del(a[0], a[1]) < 0 ? 0 : V_NONE; }

Value set_pop_m(Value* a, int, Value) {
  uint32_t pos = 0;
  Value k, v;
  if (!dict_next(a[0], &pos, &k, &v)) return raise(TYPE_V(KeyError), "pop from an empty set");
  if (dict_del(a[0], k) < 0) return 0;
  return k;
}

Value set_clear_m(Value* a, int, Value) {
  dict_reset(a[0]);
  return V_NONE;
}

Value set_copy_m(Value* a, int, Value) { return set_from_iterable(a[0]); }

// Works on one accumulator, a[0] itself or a copy of it, so combine runs in place and the
// arguments apply from left to right. In place, an argument that raises leaves the effect of the
// earlier ones in a[0].
static Value fold(Value* a, int n, int op, bool in_place) {
  Value acc = in_place ? a[0] : set_from_iterable(a[0]);
  if (!acc) return 0;
  for (int i = 1; i < n; i++) {
    Value other = as_set(a[i]);
    if (!other) return 0;
    if (!combine(op, acc, other, acc)) return 0;
  }
  return in_place ? V_NONE : acc;
}

Value set_update_m(Value* a, int n, Value) { return fold(a, n, OP_OR, true); }
Value set_union_m(Value* a, int n, Value) { return fold(a, n, OP_OR, false); }
Value set_intersection_m(Value* a, int n, Value) { return fold(a, n, OP_AND, false); }
Value set_difference_m(Value* a, int n, Value) { return fold(a, n, OP_SUB, false); }
Value set_symdiff_m(Value* a, int, Value) {
  Value other = as_set(a[1]);
  return other ? combine(OP_XOR, a[0], other, 0) : 0;
}
Value set_difference_update_m(Value* a, int n, Value) { return fold(a, n, OP_SUB, true); }
Value set_intersection_update_m(Value* a, int n, Value) { return fold(a, n, OP_AND, true); }
Value set_symdiff_update_m(Value* a, int, Value) {
  Value other = as_set(a[1]);
  return other && combine(OP_XOR, a[0], other, a[0]) ? V_NONE : 0;
}

Value set_contains_m(Value* a, int, Value) {
  int r = obj_contains(a[0], a[1]);
  return r < 0 ? 0 : make_bool(r);
}

Value set_issubset_m(Value* a, int, Value) {
  Value other = as_set(a[1]);
  if (!other) return 0;
  int r = subset(a[0], other);
  return r < 0 ? 0 : make_bool(r);
}

Value set_issuperset_m(Value* a, int, Value) {
  Value other = as_set(a[1]);
  if (!other) return 0;
  int r = subset(other, a[0]);
  return r < 0 ? 0 : make_bool(r);
}

// Stops at the first shared element, but an argument that is not set-like is read to its end
// first. An empty a[0] gives True.
Value set_isdisjoint_m(Value* a, int, Value) {
  Value other = as_set(a[1]);
  if (!other) return 0;
  uint32_t pos = 0;
  Value k, v;
  while (dict_next(a[0], &pos, &k, &v)) {
    bool found;
    if (!has(other, k, &found)) return 0;
    if (found) return V_FALSE;
  }
  return V_TRUE;
}

}  // namespace pyc
