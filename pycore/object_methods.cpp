// Built-in methods reached through super() or a class's order: object's,
// BaseException's, and list's and dict's own operations.
#include "pycore/classes.h"

namespace pyc {

// The instance itself counts in n, so n > 1 means at least one extra positional argument. An empty
// keyword dict is treated like none at all.
Value object_init(Value* a, int n, Value kw) {
  (void)a;
  if (n > 1 || (kw && dict_len(kw))) {
    // extra arguments are an error unless the class has its own __new__
    Value t = type_of(a[0]);
    Value nw = type_lookup_name(t, name_of(NM_new));
    // A lookup that ends at a K_BUILTIN found a native __new__, which does not count as the
    // class's own.
    if (!nw || kind_of(nw) == K_BUILTIN)
      return raise(TYPE_V(TypeError), "object.__init__() takes exactly one argument (the instance to initialize)");
  }
  return V_NONE;
}

// A static method, as in CPython: object.__new__(cls, ...).
Value object_new(Value* a, int n, Value) {
  if (n == 0) return raise(TYPE_V(TypeError), "object.__new__(): not enough arguments");
  if (kind_of(a[0]) != K_TYPE) return raise(TYPE_V(TypeError), "object.__new__(X): X is not a type object (%s)", type_name(a[0]));
  Value cls = a[0];
  // Heap classes and object itself pass. Other built-in types are refused, because their instances
  // have layouts of their own.
  if (!is_heap_type(cls) && cls != TYPE_V(object))
    return raise(TYPE_V(TypeError), "object.__new__(%s) is not safe, use %s.__new__()", type_cname(cls), type_cname(cls));
  // Exception classes receive the constructor arguments already here, without cls; for other
  // classes they are dropped, and __init__ deals with them.
  if (as<TypeObj>(cls)->inst_kind == K_EXC) return alloc_instance(cls, a + 1, n - 1);
  return alloc_instance(cls, nullptr, 0);
}

Value object_setattr(Value* a, int, Value) {
  if (kind_of(a[1]) != K_STR) return raise(TYPE_V(TypeError), "attribute name must be string, not '%s'", type_name(a[1]));
  Kind k = kind_of(a[0]);
  if (k == K_INSTANCE || k == K_EXC || is_user_sub(a[0])) return instance_setattr(a[0], a[1], a[2], false) ? V_NONE : 0;
  return obj_setattr(a[0], a[1], a[2]) ? V_NONE : 0;
}

Value object_getattribute(Value* a, int, Value) {
  if (kind_of(a[1]) != K_STR) return raise(TYPE_V(TypeError), "attribute name must be string, not '%s'", type_name(a[1]));
  return obj_getattr(a[0], a[1]);
}

Value object_delattr(Value* a, int, Value) {
  Kind k = kind_of(a[0]);
  if (k == K_INSTANCE || k == K_EXC || is_user_sub(a[0])) return instance_delattr(a[0], a[1], false) ? V_NONE : 0;
  return obj_delattr(a[0], a[1]) ? V_NONE : 0;
}

Value default_repr(Value v);
Value object_repr(Value* a, int, Value) { return default_repr(a[0]); }
Value object_str(Value* a, int, Value) { return obj_repr(a[0]); }
// Different objects give NotImplemented rather than False, so that the other operand's __eq__ can
// still be asked.
Value object_eq(Value* a, int, Value) { return a[0] == a[1] ? V_TRUE : V_NOTIMPL; }
Value object_ne(Value* a, int, Value) {
  Value r = obj_eq(a[0], a[1]) ? V_FALSE : V_TRUE;
  return r;
}
Value object_hash(Value* a, int, Value) { return int_from_i64((int64_t)(a[0] >> 3)); }

// a[0] is the exception, so args becomes a[1] to a[n-1]. With n == 1 that is an empty tuple.
Value exc_init(Value* a, int n, Value) {
  Value args = tuple_from(a + 1, (uint32_t)(n - 1));
  return args && exc_set_args(a[0], args) ? V_NONE : 0;
}

Value exc_str(Value* a, int, Value) { return exc_message(a[0]); }

Value exc_repr_m(Value* a, int, Value) {
  Exc* e = as<Exc>(a[0]);
  Value args = e->args;
  // One argument is put in parentheses by hand, since the repr of a one-item tuple would add a
  // comma: ValueError('a') and not ValueError('a',). Other counts use the tuple's own parentheses.
  if (tuple_len(args) == 1) return str_fmt("%s(%R)", type_cname(e->type), tuple_items(args)[0]);
  return str_fmt("%s%R", type_cname(e->type), args);
}

// Emptying the list first means that a repeated __init__ replaces the contents instead of adding
// to them.
Value list_init(Value* a, int n, Value) {
  list_truncate(a[0], 0);
  if (n == 2) {
    Value src[2] = {a[0], a[1]};
    return list_extend(src, 2, 0);
  }
  return V_NONE;
}

Value list_getitem(Value* a, int, Value) { return seq_getitem(a[0], a[1]); }
Value list_setitem_m(Value* a, int, Value) { return list_setitem(a[0], a[1], a[2]) ? V_NONE : 0; }
Value list_delitem_m(Value* a, int, Value) { return list_delitem(a[0], a[1]) ? V_NONE : 0; }
Value list_len_m(Value* a, int, Value) { return make_small((int32_t)list_len(a[0])); }
Value list_contains_m(Value* a, int, Value) {
  // The length and the items are read again on every pass, because obj_eq can run Python code that
  // changes the list.
  for (uint32_t i = 0; i < list_len(a[0]); i++) {
    int e = obj_eq(list_items(a[0])[i], a[1]);
    if (e < 0) return 0;
    if (e) return V_TRUE;
  }
  return V_FALSE;
}

// The caller passes the kind and no __iter__ is looked up, so a subclass whose __iter__ calls
// super().__iter__() gets here without calling itself again.
static Value plain_iter(Value v, Kind k, uint32_t what) {
  if (k == K_LIST) {
    Value it = heap_alloc(K_ITER_SEQ, sizeof(SeqIter));
    if (!it) return raise_memory();
    as<SeqIter>(it)->seq = v;
    return it;
  }
  Value it = heap_alloc(K_ITER_DICT, sizeof(DictIter));
  if (!it) return raise_memory();
  as<DictIter>(it)->dict = v;
  as<DictIter>(it)->what = what;
  as<DictIter>(it)->used0 = dict_len(v);
  return it;
}

Value list_iter_m(Value* a, int, Value) { return plain_iter(a[0], K_LIST, 0); }

// Keywords are applied after the positional source, so they win where both give a key. Existing
// entries stay, unlike in list_init.
Value dict_init(Value* a, int n, Value kw) {
  if (n == 2 && !dict_update_from(a[0], a[1])) return 0;
  if (kw && !dict_update_from(a[0], kw)) return 0;
  return V_NONE;
}

Value dict_getitem_m(Value* a, int, Value) {
  bool found;
  Value v = dict_lookup(a[0], a[1], &found);
  if (found) return v;
  // Not found with an exception pending means that the lookup itself failed, for instance on an
  // unhashable key. That error is passed on instead of a KeyError.
  if (g_rt.exc) return 0;
  // The key is wrapped in a one-item tuple so that a key which is a tuple stays one argument of
  // the KeyError.
  Value args = tuple_from(&a[1], 1);
  Value e = args ? exc_new(TYPE_V(KeyError), args) : 0;
  return e ? raise_exc(e) : 0;
}

Value dict_setitem_m(Value* a, int, Value) { return dict_set(a[0], a[1], a[2]) ? V_NONE : 0; }

Value dict_delitem_m(Value* a, int, Value) {
  // dict_del answers in three ways: negative for an error already raised, 0 for a missing key,
  // positive for a removed one.
  int r = dict_del(a[0], a[1]);
  if (r < 0) return 0;
  if (r == 0) {
    Value args = tuple_from(&a[1], 1);
    Value e = args ? exc_new(TYPE_V(KeyError), args) : 0;
    return e ? raise_exc(e) : 0;
  }
  return V_NONE;
}

Value dict_len_m(Value* a, int, Value) { return make_small((int32_t)dict_len(a[0])); }
Value dict_contains_m(Value* a, int, Value) {
  bool found;
  dict_lookup(a[0], a[1], &found);
  // The exception check must come before found is used, since a failed lookup would otherwise read
  // as "not in the dict".
  if (g_rt.exc) return 0;
  return make_bool(found);
}
Value dict_iter_m(Value* a, int, Value) { return plain_iter(a[0], K_DICT, 0); }

}  // namespace pyc
