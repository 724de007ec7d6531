// Methods of dict and its views.
#include "pycore/runtime.h"

namespace pyc {

// Implements the methods of dict over the runtime's dict primitives. Self is a[0] and counts in n,
// so an optional default or value is there when n is 3. A return of 0 means that the method failed
// with an exception. A view keeps the dict itself and a code for keys, values or items, and copies
// no entries.
static Value view(Value d, uint32_t what) {
  Value v = heap_alloc(K_DICT_VIEW, sizeof(DictView));
  if (!v) return raise_memory();
  as<DictView>(v)->dict = d;
  as<DictView>(v)->what = what;
  return v;
}

Value dict_keys(Value* a, int, Value) { return view(a[0], 0); }
Value dict_values(Value* a, int, Value) { return view(a[0], 1); }
Value dict_items(Value* a, int, Value) { return view(a[0], 2); }

Value dict_get(Value* a, int n, Value) {
  bool found;
  Value v = dict_lookup(a[0], a[1], &found);
  if (found) return v;
  // found is also false when the lookup itself fails, so a pending exception must be ruled out
  // before the default is given.
  if (g_rt.exc) return 0;
  return n == 3 ? a[2] : V_NONE;
}

static Value key_error(Value k) {
  // The one-item tuple keeps a key that is itself a tuple whole, as the exception's single
  // argument.
  Value args = tuple_from(&k, 1);
  if (!args) return 0;
  Value e = exc_new(TYPE_V(KeyError), args);
  return e ? raise_exc(e) : 0;
}

Value dict_pop(Value* a, int n, Value) {
  bool found;
  Value v = dict_lookup(a[0], a[1], &found);
  if (g_rt.exc) return 0;
  if (!found) return n == 3 ? a[2] : key_error(a[1]);
  if (dict_del(a[0], a[1]) < 0) return 0;
  return v;
}

Value dict_popitem(Value* a, int, Value) {
  Value d = a[0];
  if (dict_len(d) == 0) return raise(TYPE_V(KeyError), "popitem(): dictionary is empty");
  // the last entry in insertion order
  uint32_t pos = 0;
  Value k = 0, v = 0, lk = 0, lv = 0;
  // The walk goes forward through all entries, so the cost grows with the dict.
  while (dict_next(d, &pos, &k, &v)) { lk = k; lv = v; }
  // Built before the deletion, so a failed allocation leaves the dict as it was.
  Value t = tuple_new(2);
  if (!t) return 0;
  tuple_items(t)[0] = lk;
  tuple_items(t)[1] = lv;
  if (dict_del(d, lk) < 0) return 0;
  return t;
}

Value dict_setdefault(Value* a, int n, Value) {
  bool found;
  Value v = dict_lookup(a[0], a[1], &found);
  if (found) return v;
  if (g_rt.exc) return 0;
  Value dflt = n == 3 ? a[2] : V_NONE;
  if (!dict_set(a[0], a[1], dflt)) return 0;
  return dflt;
}

Value dict_update(Value* a, int n, Value kw) {
  if (n == 2 && !dict_update_from(a[0], a[1])) return 0;
  // Keywords come last and win: d.update({"a": 1}, a=2) leaves 2.
  if (kw && !dict_update_from(a[0], kw)) return 0;
  return V_NONE;
}

Value dict_clear(Value* a, int, Value) {
  dict_reset(a[0]);
  return V_NONE;
}

Value dict_copy(Value* a, int, Value) {
  Value d = dict_new();
  if (!d || !dict_update_from(d, a[0])) return 0;
  return d;
}

// dict.fromkeys(iterable, value=None), called on the class or an instance.
Value dict_fromkeys(Value* a, int n, Value) {
  Value d = dict_new();
  if (!d) return 0;
  Value it = get_iter(a[1]);
  if (!it) return 0;
  // The keys all share this one object; it is not copied.
  Value v = n == 3 ? a[2] : V_NONE;
  for (;;) {
    Value k = iter_next(it);
    if (!k) return g_rt.exc ? 0 : d;
    if (!dict_set(d, k, v)) return 0;
  }
}

}  // namespace pyc
