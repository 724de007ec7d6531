// The built-in functions of the builtins namespace.
#include "pycore/library_args.h"
#include "pycore/runtime.h"
#include <cstring>

namespace pyc {

// Carries out calls such as print, isinstance, next, sorted, min, sum and any on runtime values.
// Positional arguments come in args and n, keywords in a dict that kw_parse spreads into a fixed
// array of slots before the real work starts. A result of 0 means an exception is pending, and an
// option that was not passed is also 0, while None is the separate V_NONE. Loops over iterables
// share one protocol: iter_next gives 0 both at the end and on failure, and g_rt.exc tells the two
// apart.
bool kw_parse(Value kw, const char* fname, const char* const* names, Value* out, int count) {
  // The slots are cleared before the test for a missing dict, so callers can read them even when
  // no keywords were passed.
  for (int i = 0; i < count; i++) out[i] = 0;
  if (!kw) return true;
  uint32_t pos = 0;
  Value k, v;
  while (dict_next(kw, &pos, &k, &v)) {
    int i = 0;
    for (; i < count; i++)
      if (str_eq_c(k, names[i])) break;
    if (i == count) {
      raise(TYPE_V(TypeError), "'%S' is an invalid keyword argument for %s()", k, fname);
      return false;
    }
    out[i] = v;
  }
  return true;
}

// print(*objects, sep=' ', end='\n', file=None): each piece (item text,
// separator, end) goes out as it is made, so printing needs no more heap than
// one item's str() (a MemoryError handler can still print).
static bool print_piece(Value file, Value text, const char* c) {
  if (!file) {
    if (!text) return write_checked(1, c, 1);
    // An empty string counts as printed without a write, so print('') sends just the end text.
    return !str_len_bytes(text) || write_checked(1, str_data(text), str_len_bytes(text));
  }
  if (!text && !(text = str_new(c, 1))) return false;
  // With a file, write is looked up and called once per piece: print('a', 'b', file=f) makes four
  // calls, with 'a', a space, 'b' and the newline. What write returns is ignored unless it is 0.
  Value w = obj_getattr(file, str_from_c("write"));
  return w && call_object(w, &text, 1, 0);
}

Value bi_print(Value* args, int n, Value kw) {
  static const char* const names[] = {"sep", "end", "file", "flush"};
  Value opt[4];
  if (!kw_parse(kw, "print", names, opt, 4)) return 0;
  // Both texts are checked before the first piece goes out, so a bad sep or end raises with
  // nothing printed. flush is accepted but has no effect here.
  for (int i = 0; i < 2; i++)
    if (opt[i] && opt[i] != V_NONE && kind_of(opt[i]) != K_STR)
      return raise(TYPE_V(TypeError), "%s must be None or a string, not %s", names[i], type_name(opt[i]));
  Value sep = opt[0] && opt[0] != V_NONE ? opt[0] : 0;
  Value end = opt[1] && opt[1] != V_NONE ? opt[1] : 0;
  Value file = opt[2] && opt[2] != V_NONE ? opt[2] : 0;
  for (int i = 0; i < n; i++) {
    if (i && !print_piece(file, sep, " ")) return 0;
    Value s = obj_str(args[i]);
    if (!s || !print_piece(file, s, nullptr)) return 0;
  }
  return print_piece(file, end, "\n") ? V_NONE : 0;
}

Value bi_len(Value* args, int, Value) {
  int64_t n = obj_len(args[0]);
  if (n < 0) return 0;
  return int_from_i64(n);
}

Value bi_repr(Value* args, int, Value) { return obj_repr(args[0]); }

// Walks nested tuples to the end before any_subtype runs, so isinstance(1, (int, 5)) raises
// instead of stopping at the match on int. An empty tuple passes and then matches nothing.
static bool class_check(Value cls, const char* fname) {
  if (kind_of(cls) == K_TYPE) return true;
  if (kind_of(cls) == K_TUPLE) {
    for (uint32_t i = 0; i < tuple_len(cls); i++)
      if (!class_check(tuple_items(cls)[i], fname)) return false;
    return true;
  }
  raise(TYPE_V(TypeError), "%s() arg 2 must be a type, a tuple of types, or a union", fname);
  return false;
}

static bool any_subtype(Value t, Value cls) {
  if (kind_of(cls) == K_TUPLE) {
    for (uint32_t i = 0; i < tuple_len(cls); i++)
      if (any_subtype(t, tuple_items(cls)[i])) return true;
    return false;
  }
  return is_subtype(t, cls);
}

Value bi_isinstance(Value* args, int, Value) {
  if (!class_check(args[1], "isinstance")) return 0;
  return make_bool(any_subtype(type_of(args[0]), args[1]));
}

Value bi_issubclass(Value* args, int, Value) {
  if (kind_of(args[0]) != K_TYPE) return raise(TYPE_V(TypeError), "issubclass() arg 1 must be a class");
  if (!class_check(args[1], "issubclass")) return 0;
  return make_bool(any_subtype(args[0], args[1]));
}

Value bi_iter(Value* args, int n, Value) {
  if (n == 1) return get_iter(args[0]);
  Value it = heap_alloc(K_ITER_CALL, sizeof(MapIter));
  if (!it) return raise_memory();
  // The two-argument form reuses the MapIter layout: fn holds the callable and iters holds the
  // sentinel, not a set of iterators.
  as<MapIter>(it)->fn = args[0];
  as<MapIter>(it)->iters = args[1];
  return it;
}

Value bi_next(Value* args, int n, Value) {
  Kind k = kind_of(args[0]);
  // The range test depends on the order of the Kind enum: the kinds from K_ITER_SEQ to K_ITER_SET
  // must stay together, with nothing but iterators between them.
  bool is_iter = (k >= K_ITER_SEQ && k <= K_ITER_SET) || k == K_GENERATOR || k == K_INSTANCE;
  if (!is_iter) return raise(TYPE_V(TypeError), "'%s' object is not an iterator", type_name(args[0]));
  // Cleared first so that a value left by an earlier iterator cannot end up in the StopIteration
  // raised below.
  g_rt.stop_value = 0;
  Value v = iter_next(args[0]);
  if (v) return v;
  if (g_rt.exc) return 0;
  if (n == 2) return args[1];
  Value sv = g_rt.stop_value;
  Value sargs = sv && sv != V_NONE ? tuple_from(&sv, 1) : 0;
  Value e = exc_new(TYPE_V(StopIteration), sargs);
  return e ? raise_exc(e) : 0;
}

Value bi_sorted(Value* args, int, Value kw) {
  static const char* const names[] = {"key", "reverse"};
  Value opt[2];
  if (!kw_parse(kw, "sort", names, opt, 2)) return 0;
  Value l = list_from_iter(args[0]);
  if (!l) return 0;
  Value key = opt[0] && opt[0] != V_NONE ? opt[0] : 0;
  int rev = opt[1] ? obj_truth(opt[1]) : 0;
  // obj_truth is negative when the truth test itself raised, so rev must be checked before it
  // serves as a flag.
  if (rev < 0) return 0;
  if (!sort_values(list_items(l), list_len(l), key, rev)) return 0;
  return l;
}

Value bi_abs(Value* args, int, Value) {
  Value v = args[0];
  Kind k = kind_of(v);
  if (k == K_INT || k == K_BOOL) return int_abs(int_normalize(v));
  if (k == K_FLOAT) return float_new(__builtin_fabs(float_val(v)));
  if (k == K_COMPLEX || k == K_INSTANCE) return number_abs(v);
  return raise(TYPE_V(TypeError), "bad operand type for abs(): '%s'", type_name(v));
}

// Several positional arguments are packed into a tuple, so both call forms run the same loop. The
// key of the best item is kept beside it, so key is called once per item.
static Value min_max(Value* args, int n, Value kw, bool is_max) {
  static const char* const names[] = {"key", "default"};
  const char* fname = is_max ? "max" : "min";
  Value opt[2];
  if (!kw_parse(kw, fname, names, opt, 2)) return 0;
  Value key = opt[0] && opt[0] != V_NONE ? opt[0] : 0;
  if (n > 1 && opt[1])
    return raise(TYPE_V(TypeError), "Cannot specify a default for %s() with multiple positional arguments", fname);
  Value it;
  if (n == 1) {
    it = get_iter(args[0]);
  } else {
    Value t = tuple_from(args, (uint32_t)n);
    it = t ? get_iter(t) : 0;
  }
  if (!it) return 0;
  Value best = 0, best_key = 0;
  for (;;) {
    Value x = iter_next(it);
    if (!x) {
      if (g_rt.exc) return 0;
      break;
    }
    Value k = x;
    if (key) {
      k = call_object(key, &x, 1, 0);
      if (!k) return 0;
    }
    if (!best) { best = x; best_key = k; continue; }
    // The comparison is strict, so the first of equal items wins: max(['aa', 'b', 'cc'], key=len)
    // stays on 'aa' because 2 > 2 is false.
    Value c = compare_op(is_max ? CMP_GT : CMP_LT, k, best_key);
    if (!c) return 0;
    int t = obj_truth(c);
    if (t < 0) return 0;
    if (t) { best = x; best_key = k; }
  }
  if (!best) {
    // default is not mapped from None to 0 as key is, so default=None is a real answer for an
    // empty iterable.
    if (opt[1]) return opt[1];
    return raise(TYPE_V(ValueError), "%s() arg is an empty sequence", fname);
  }
  return best;
}

Value bi_min(Value* args, int n, Value kw) { return min_max(args, n, kw, false); }
Value bi_max(Value* args, int n, Value kw) { return min_max(args, n, kw, true); }

Value bi_sum(Value* args, int n, Value kw) {
  static const char* const names[] = {"start"};
  Value opt[1];
  if (!kw_parse(kw, "sum", names, opt, 1)) return 0;
  Value acc = n == 2 ? args[1] : opt[0] ? opt[0] : make_small(0);
  Kind ak = kind_of(acc);
  if (ak == K_STR) return raise(TYPE_V(TypeError), "sum() can't sum strings [use ''.join(seq) instead]");
  if (ak == K_BYTES) return raise(TYPE_V(TypeError), "sum() can't sum bytes [use b''.join(seq) instead]");
  Value it = get_iter(args[0]);
  if (!it) return 0;
  // Floats add in a plain double until something else comes along.
  bool in_float = false;
  double facc = 0;
  for (;;) {
    Value x = iter_next(it);
    if (!x) {
      if (g_rt.exc) return 0;
      break;
    }
    if (in_float) {
      if (kind_of(x) == K_FLOAT) { facc += float_val(x); continue; }
      // Boxes the running double and falls through, so x is still added below. For [1, 2.5, 0.5,
      // 2], acc reaches 3.5, facc becomes 4.0, and the 2 is added to the boxed 4.0.
      acc = float_new(facc);
      if (!acc) return 0;
      in_float = false;
    }
    if (kind_of(acc) == K_FLOAT && kind_of(x) == K_FLOAT) {
      facc = float_val(acc) + float_val(x);
      in_float = true;
      continue;
    }
    if (is_small(acc) && is_small(x)) {
      // Widening to 64 bits before adding keeps the sum of two small ints from overflowing.
      acc = int_from_i64((int64_t)small_val(acc) + small_val(x));
    } else {
      acc = binary_op(OP_ADD, acc, x, false);
    }
    if (!acc) return 0;
  }
  if (in_float) return float_new(facc);
  return acc;
}

Value bi_callable(Value* args, int, Value) {
  Kind k = kind_of(args[0]);
  if (k == K_FUNCTION || k == K_BUILTIN || k == K_BOUND || k == K_TYPE) return V_TRUE;
  // __call__ is looked up on the type, so one stored on the instance alone does not make it
  // callable.
  if (k == K_INSTANCE) return make_bool(type_lookup(type_of(args[0]), "__call__") != 0);
  return V_FALSE;
}

// want is the truth value that ends the loop early. Running out of items gives the opposite, so
// all([]) is True and any([]) is False.
static Value all_any(Value v, bool want) {
  Value it = get_iter(v);
  if (!it) return 0;
  for (uint32_t i = 1;; i++) {
    // a native loop over a script-sized iterable lets the break in like the bytecode loop
    if (i % 102 == 0 && poll_break("vm")) return raise_interrupt();
    Value x = iter_next(it);
    if (!x) return g_rt.exc ? 0 : make_bool(!want);
    int t = obj_truth(x);
    if (t < 0) return 0;
    if ((t != 0) == want) return make_bool(want);
  }
}

Value bi_all(Value* args, int n, Value kw) {
  ARGS("all", AS_ONE, 1, 1);
  return all_any(args[0], false);
}
Value bi_any(Value* args, int n, Value kw) {
  ARGS("any", AS_ONE, 1, 1);
  return all_any(args[0], true);
}

}  // namespace pyc
