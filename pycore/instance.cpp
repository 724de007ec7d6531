// Instances of classes written in Python: the special methods behind the
// generic operations, and attribute access for the kinds that have named
// attributes.
#include "pycore/classes.h"
#include "pycore/core_modules.h"

namespace pyc {

// Runs the generic operations (operators, comparison, text, hash, length, items, iteration, calls,
// numbers, `with`) on objects of Python-written classes by finding the special method on the class
// and calling it. Three outcomes travel through the code: a value, 0 once a called method or a
// check has raised, and V_NOTIMPL when the class has no answer and another operand or the base
// kind may give one. The second half reads, writes and deletes attributes by kind, handing
// instances and exceptions to the instance functions. Results of special methods are checked for
// type before use where the protocol demands one.
static const NameId cmp_names[6] = {NM_lt, NM_le, NM_eq, NM_ne, NM_gt, NM_ge};
// Indexed by the same op as cmp_names: the comparison to ask of the right operand when the sides
// trade places. For a < b, entry CMP_LT gives CMP_GT, so b is asked b > a; == and != map to
// themselves.
static const int cmp_swapped[6] = {CMP_GT, CMP_GE, CMP_EQ, CMP_NE, CMP_LT, CMP_LE};

// True for values whose class may define special methods in Python: plain instances, exceptions of
// a class made at run time, and subclasses of built-in containers. A built-in exception such as a
// plain ValueError is not one.
static bool user_obj(Value v) {
  Kind k = kind_of(v);
  return k == K_INSTANCE || (k == K_EXC && is_heap_type(as<Exc>(v)->type)) || is_user_sub(v);
}

// A missing method and one set to None both give V_NOTIMPL, so the search goes on. A 0 from a
// method that raised differs from V_NOTIMPL, and the callers' tests therefore stop at it and pass
// the exception on.
static Value try_binop(Value self, Value name, Value other) {
  Value t = type_of(self);
  if (!is_heap_type(t)) return V_NOTIMPL;
  Value f = user_special_named(t, name);
  if (!f || f == V_NONE) return V_NOTIMPL;
  return call_special(f, self, &other, 1);
}

// The second argument of binop_name picks the form: 2 in place, 0 plain, 1 reflected. For a - b
// where b's class derives from a's, b's reflected method is asked first, then a's plain one. For 1
// - b only the reflected one is asked, as the left side is no user object.
Value instance_binop(int op, Value a, Value b, bool inplace) {
  if (inplace && user_obj(a)) {
    Value r = try_binop(a, binop_name(op, 2), b);
    if (r != V_NOTIMPL) return r;
  }
  Value ta = type_of(a), tb = type_of(b);
  bool b_first = user_obj(b) && ta != tb && is_subtype(tb, ta);
  if (b_first) {
    Value r = try_binop(b, binop_name(op, 1), a);
    if (r != V_NOTIMPL) return r;
  }
  if (user_obj(a)) {
    Value r = try_binop(a, binop_name(op, 0), b);
    if (r != V_NOTIMPL) return r;
  }
  // b is not asked twice when it already went first, and operands of one class never reach the
  // reflected method: its plain form has just declined.
  if (!b_first && user_obj(b) && ta != tb) {
    Value r = try_binop(b, binop_name(op, 1), a);
    if (r != V_NOTIMPL) return r;
  }
  return V_NOTIMPL;
}

Value instance_unary(int op, Value a) {
  NameId id = op == UN_NEG ? NM_neg : op == UN_POS ? NM_pos : NM_invert;
  Value f = user_special(a, id);
  if (!f) return V_NOTIMPL;
  return call_special(f, a, nullptr, 0);
}

// One side's comparison as its class answers it: the class's method, else
// object's (== is identity, != the inverse of the class's ==); V_NOTIMPL
// when neither answers, or for a list or dict subclass without a method of
// its own (its base compares).
static Value side_compare(int op, Value self, Value other) {
  Value t = type_of(self);
  if (!is_heap_type(t)) return V_NOTIMPL;
  Value f = user_special_named(t, name_of(cmp_names[op]));
  if (f == V_NONE) return V_NOTIMPL;
  if (f) return call_special(f, self, &other, 1);
  if (is_user_sub(self)) return V_NOTIMPL;
  // A failed identity test answers V_NOTIMPL rather than false, so that the other operand still
  // gets to compare.
  if (op == CMP_EQ) return self == other ? V_TRUE : V_NOTIMPL;
  if (op != CMP_NE) return V_NOTIMPL;
  // Goes one level deep only, since the CMP_EQ call returns before this point. V_NOTIMPL and 0
  // must leave before the negation: V_NOTIMPL is no truth value to invert, and 0 means an
  // exception is pending.
  Value r = side_compare(CMP_EQ, self, other);
  if (!r || r == V_NOTIMPL) return r;
  int truth = obj_truth(r);
  return truth < 0 ? 0 : make_bool(!truth);
}

// The order of Python's rich comparison: the right operand's reflected
// method first only when its class is a subclass of the left's, then the
// left's, then the right's; == and != fall back to identity.
Value instance_compare(int op, Value a, Value b) {
  // Both tables hold six entries, so a larger op has to turn back before it indexes them.
  if (op > CMP_GE) return V_NOTIMPL;
  Value ta = type_of(a), tb = type_of(b);
  bool b_first = user_obj(b) && ta != tb && is_subtype(tb, ta);
  if (b_first) {
    Value r = side_compare(cmp_swapped[op], b, a);
    if (r != V_NOTIMPL) return r;
  }
  if (user_obj(a)) {
    Value r = side_compare(op, a, b);
    if (r != V_NOTIMPL) return r;
  }
  // Unlike instance_binop, this has no test for different classes: for a < b within one class, a's
  // __lt__ may decline and b's __gt__ is still asked.
  if (!b_first && user_obj(b)) {
    Value r = side_compare(cmp_swapped[op], b, a);
    if (r != V_NOTIMPL) return r;
  }
  if (is_user_sub(a) || is_user_sub(b)) return V_NOTIMPL;  // the list's or dict's own comparison
  // Reached when no side answered. Equality then always has a result, while an ordering returns
  // V_NOTIMPL.
  if (op == CMP_EQ) return make_bool(a == b);
  if (op == CMP_NE) return make_bool(a != b);
  return V_NOTIMPL;
}

// Lets a 0 through untouched, so the exception the method raised is not replaced by the TypeError.
static Value checked_str(Value r, const char* what) {
  if (!r) return 0;
  if (kind_of(r) != K_STR) return raise(TYPE_V(TypeError), "%s returned non-string (type %s)", what, type_name(r));
  return r;
}

// 0 here means no usable module name, not an error: a class can hold anything under __module__,
// and the repr functions then leave out the prefix.
static Value module_of(Value t) {
  Value d = as<TypeObj>(t)->dict;
  Value m = d ? dict_lookup_str(d, "__module__") : 0;
  return m && kind_of(m) == K_STR ? m : 0;
}

Value default_repr(Value v) {
  Value t = type_of(v);
  Value mod = is_heap_type(t) ? module_of(t) : 0;
  Value addr = str_fmt("%D", (int64_t)0);
  (void)addr;
  StrBuf sb;
  sb_init(&sb);
  sb_add_char(&sb, '<');
  if (mod && !str_eq_c(mod, "builtins")) { sb_add_str(&sb, mod); sb_add_char(&sb, '.'); }
  if (is_heap_type(t)) sb_add_str(&sb, as<TypeObj>(t)->qualname);
  else sb_add_c(&sb, type_cname(t));
  sb_add_c(&sb, " object at 0x");
  char hex[20];
  int n = 0;
  // v is an offset into the heap block, so the number shown is made from it and is not the native
  // address.
  uint64_t x = (uint64_t)v + 0x7f0000000000ull;
  // Digits come out lowest first and are written back to front: 0x2f is stored as 'f', '2' and
  // added as "2f". A 64-bit number has at most 16 digits, which fits the buffer.
  do { hex[n++] = "0123456789abcdef"[x & 15]; x >>= 4; } while (x);
  while (n) sb_add_char(&sb, hex[--n]);
  sb_add_char(&sb, '>');
  return sb_finish(&sb);
}

Value class_repr(Value t) {
  Value mod = module_of(t);
  if (mod && !str_eq_c(mod, "builtins")) return str_fmt("<class '%S.%S'>", mod, as<TypeObj>(t)->qualname);
  return str_fmt("<class '%S'>", as<TypeObj>(t)->qualname);
}

Value instance_repr(Value v) {
  Value f = user_special(v, NM_repr);
  if (f) return checked_str(call_special(f, v, nullptr, 0), "__repr__");
  // Exceptions and container subclasses have a base form of their own, so V_NOTIMPL is returned in
  // place of the "object at" text.
  if (kind_of(v) == K_EXC || is_user_sub(v)) return V_NOTIMPL;
  return default_repr(v);
}

Value instance_str(Value v) {
  Value f = user_special(v, NM_str);
  if (f) return checked_str(call_special(f, v, nullptr, 0), "__str__");
  if (kind_of(v) == K_EXC) return exc_message(v);
  // Goes through obj_repr, so a class that defines only __repr__ has its text used for str() as
  // well.
  return obj_repr(v);
}

// False always comes with an exception: TypeError for a non-integer, OverflowError for one beyond
// 64 bits, such as a __len__ that returns 1 << 70.
static bool int_result(Value r, int64_t* out) {
  if (!is_int(r)) {
    raise(TYPE_V(TypeError), "'%s' object cannot be interpreted as an integer", type_name(r));
    return false;
  }
  if (!int_to_i64(int_normalize(r), out)) {
    raise(TYPE_V(OverflowError), "cannot fit 'int' into an index-sized integer");
    return false;
  }
  return true;
}

// 1 true, 0 false, -1 with an exception. __bool__ decides before __len__, then the size of a list
// or dict subclass; an object with none of these is true.
int instance_truth(Value v) {
  Value f = user_special(v, NM_bool);
  if (f) {
    Value r = call_special(f, v, nullptr, 0);
    if (!r) return -1;
    // The int 1 is refused too: only a real bool passes.
    if (kind_of(r) != K_BOOL) {
      raise(TYPE_V(TypeError), "__bool__ should return bool, returned %s", type_name(r));
      return -1;
    }
    return r == V_TRUE;
  }
  if (user_special(v, NM_len)) {
    int64_t n = instance_len(v);
    // instance_len repeats the lookup but brings its checks along, so a negative or oversized
    // length is an error here as well.
    return n < 0 ? -1 : n != 0;
  }
  if (kind_of(v) == K_LIST) return list_len(v) != 0;
  if (kind_of(v) == K_DICT) return dict_len(v) != 0;
  return 1;
}

int64_t instance_hash(Value v, bool* ok) {
  *ok = true;
  Value f = user_special(v, NM_hash);
  // A class that sets __hash__ to None declares its objects unhashable. This has to be tested
  // before the call below, as V_NONE is a nonzero value.
  if (f == V_NONE) {
    *ok = false;
    raise(TYPE_V(TypeError), "unhashable type: '%s'", type_name(v));
    return 0;
  }
  if (f) {
    Value r = call_special(f, v, nullptr, 0);
    // The hash itself may be any number, 0 included, so failure is told through ok alone.
    if (!r) { *ok = false; return 0; }
    if (!is_int(r)) {
      *ok = false;
      raise(TYPE_V(TypeError), "__hash__ method should return an integer");
      return 0;
    }
    // Hashed like the int it is, so an object whose __hash__ returns n hashes the same as n.
    return int_hash(int_normalize(r));
  }
  if (is_user_sub(v)) {
    *ok = false;
    raise(TYPE_V(TypeError), "unhashable type: '%s'", type_name(v));
    return 0;
  }
  // Identity hash: blocks are 8-byte aligned, so the low three bits are always 0 and are dropped.
  // Offset 64 hashes to 8, offset 72 to 9.
  return (int64_t)(v >> 3);
}

int64_t instance_len(Value v) {
  Value f = user_special(v, NM_len);
  if (!f) {
    if (kind_of(v) == K_LIST) return list_len(v);
    if (kind_of(v) == K_DICT) return dict_len(v);
    raise(TYPE_V(TypeError), "object of type '%s' has no len()", type_name(v));
    // -1 can stand for failure because a negative answer from __len__ is itself turned into an
    // error below.
    return -1;
  }
  Value r = call_special(f, v, nullptr, 0);
  if (!r) return -1;
  int64_t n;
  if (!int_result(r, &n)) return -1;
  if (n < 0) {
    raise(TYPE_V(ValueError), "__len__() should return >= 0");
    return -1;
  }
  return n;
}

Value instance_getitem(Value o, Value k) {
  Value f = user_special(o, NM_getitem);
  if (f) return call_special(f, o, &k, 1);
  // The base container does its own indexing when the subclass defines no __getitem__.
  if (is_user_sub(o)) return V_NOTIMPL;
  return raise(TYPE_V(TypeError), "'%s' object is not subscriptable", type_name(o));
}

bool instance_setitem(Value o, Value k, Value v) {
  Value f = user_special(o, NM_setitem);
  if (f) {
    Value args[2] = {k, v};
    // The method's return value is dropped; only 0, an exception, counts as failure.
    return call_special(f, o, args, 2) != 0;
  }
  raise(TYPE_V(TypeError), "'%s' object does not support item assignment", type_name(o));
  return false;
}

bool instance_delitem(Value o, Value k) {
  Value f = user_special(o, NM_delitem);
  if (f) return call_special(f, o, &k, 1) != 0;
  raise(TYPE_V(TypeError), "'%s' object doesn't support item deletion", type_name(o));
  return false;
}

// 2 means the class has no __contains__ and nothing was raised, leaving the caller to search
// another way; otherwise 1, 0, or -1 with an exception.
int instance_contains(Value o, Value v) {
  Value f = user_special(o, NM_contains);
  if (!f) return 2;
  Value r = call_special(f, o, &v, 1);
  if (!r) return -1;
  return obj_truth(r);
}

Value instance_iter(Value v) {
  Value f = user_special(v, NM_iter);
  if (!f) {
    // Must come before the __getitem__ test: a list or dict subclass that overrides only
    // __getitem__ still iterates as its base does.
    if (kind_of(v) == K_LIST || kind_of(v) == K_DICT) return V_NOTIMPL;
    if (user_special(v, NM_getitem)) return getitem_iter(v);
    return raise(TYPE_V(TypeError), "'%s' object is not iterable", type_name(v));
  }
  Value it = call_special(f, v, nullptr, 0);
  if (!it) return 0;
  Kind k = kind_of(it);
  // The range test relies on the iterator kinds standing together in the Kind enum, from
  // K_ITER_SEQ to K_ITER_SET. A kind added outside it would be rejected here.
  bool iterator = (k >= K_ITER_SEQ && k <= K_ITER_SET) || k == K_GENERATOR || (k == K_INSTANCE && user_special(it, NM_next));
  if (!iterator) return raise(TYPE_V(TypeError), "iter() returned non-iterator of type '%s'", type_name(it));
  return it;
}

Value instance_next(Value v) {
  Value f = user_special(v, NM_next);
  if (!f) return raise(TYPE_V(TypeError), "'%s' object is not an iterator", type_name(v));
  Value r = call_special(f, v, nullptr, 0);
  // Turns StopIteration into the quiet end of iteration: 0 with no exception pending, the value
  // left in g_rt.stop_value. StopIteration(5) leaves 5, one without arguments leaves None. Any
  // other exception stays pending beside the 0.
  if (!r && exc_pending_is(TYPE_V(StopIteration))) {
    // Taken before exc_clear, since the arguments are still read from the exception afterwards.
    Value e = g_rt.exc;
    exc_clear();
    Value a = as<Exc>(e)->args;
    g_rt.stop_value = tuple_len(a) ? tuple_items(a)[0] : V_NONE;
    return 0;
  }
  return r;
}

Value instance_call(Value o, Value* args, int n, Value kw) {
  Value f = user_special(o, NM_call);
  if (!f) return raise(TYPE_V(TypeError), "'%s' object is not callable", type_name(o));
  // Binding puts o in as self, so args and the keywords pass on unchanged without a copied
  // argument array.
  Value b = bind_attr(f, o, type_of(o));
  if (!b) return 0;
  return call_object(b, args, n, kw);
}

// Returns 0 both for a missing method, with nothing raised, and for a failure. Callers look the
// method up first, so for them a 0 means an exception.
static Value number_special(Value v, NameId id, const char* what, bool want_int) {
  Value f = user_special(v, id);
  if (!f) return 0;
  Value r = call_special(f, v, nullptr, 0);
  if (!r) return 0;
  if (want_int && !is_int(r)) return raise(TYPE_V(TypeError), "%s returned non-int (type %s)", what, type_name(r));
  if (!want_int && kind_of(r) != K_FLOAT)
    return raise(TYPE_V(TypeError), "%s.%s returned non-float (type %s)", type_name(v), what, type_name(r));
  return want_int ? int_normalize(r) : r;
}

// __int__ is preferred and __index__ is the fallback; number_special_int asks in the opposite
// order.
Value number_int(Value v) {
  if (user_special(v, NM_int)) return number_special(v, NM_int, "__int__", true);
  if (user_special(v, NM_index)) return number_special(v, NM_index, "__index__", true);
  return raise(TYPE_V(TypeError), "int() argument must be a string, a bytes-like object or a real number, not '%s'", type_name(v));
}

Value number_float(Value v) {
  if (user_special(v, NM_float)) return number_special(v, NM_float, "__float__", false);
  if (user_special(v, NM_index)) {
    Value i = number_special(v, NM_index, "__index__", true);
    double d;
    // An integer can be too large for a double, so the conversion may fail even after __index__
    // succeeded. An __index__ that returns 3 gives 3.0.
    if (!i || !to_double(i, &d)) return 0;
    return float_new(d);
  }
  return raise(TYPE_V(TypeError), "float() argument must be a string or a real number, not '%s'", type_name(v));
}

// 1 with out filled, 0 when v is no real number and nothing was raised, -1 with an exception. The
// 0 lets a caller try another meaning or raise its own message.
int real_value(Value v, double* out) {
  Kind k = kind_of(v);
  if (k == K_INT || k == K_BOOL || k == K_FLOAT) return to_double(v, out) ? 1 : -1;
  if (!user_special(v, NM_float) && !user_special(v, NM_index)) return 0;
  Value f = number_float(v);
  if (!f) return -1;
  *out = float_val(f);
  return 1;
}

// A 0 may mean no suitable method or a failed call; only a pending exception tells them apart.
Value number_special_int(Value v, bool index_only) {
  if (user_special(v, NM_index)) return number_special(v, NM_index, "__index__", true);
  if (!index_only && user_special(v, NM_int)) return number_special(v, NM_int, "__int__", true);
  return 0;
}

Value number_abs(Value v) {
  if (kind_of(v) == K_COMPLEX) return complex_abs(v);
  Value f = user_special(v, NM_abs);
  if (f) return call_special(f, v, nullptr, 0);
  return raise(TYPE_V(TypeError), "bad operand type for abs(): '%s'", type_name(v));
}

// Both methods are looked up and __exit__ is bound before __enter__ runs, so a manager lacking
// either one is refused before its code has any effect. exit_out is already set if __enter__ then
// raises.
Value with_enter(Value mgr, Value* exit_out) {
  Value enter = user_special(mgr, NM_enter);
  Value exit = user_special(mgr, NM_exit);
  if (!enter || !exit) {
    return raise(TYPE_V(TypeError), "'%s' object does not support the context manager protocol", type_name(mgr));
  }
  Value b = bind_attr(exit, mgr, type_of(mgr));
  if (!b) return 0;
  *exit_out = b;
  return call_special(enter, mgr, nullptr, 0);
}

// ---- attribute access by kind

static Value bound_builtin(Value o, Value name) {
  // 0 without an exception means the name is not found, so the caller has to look at g_rt.exc
  // before it reports a missing attribute.
  Value m = lookup_method(type_of(o), name);
  if (!m) return 0;
  return bind_attr(m, o, type_of(o));
}

static Value no_attr(Value o, Value name) {
  return raise(TYPE_V(AttributeError), "'%s' object has no attribute '%S'", type_name(o), name);
}

// Kinds with a complete lookup of their own return from the switch. The others answer their
// special names and break to the shared end, which tries __class__, then the methods of the type,
// then raises.
Value generic_getattr(Value o, Value name) {
  Kind k = kind_of(o);
  switch (k) {
    case K_INSTANCE: case K_EXC: return instance_getattr(o, name);
    case K_TYPE: return class_getattr(o, name);
    case K_SUPER: return super_getattr(o, name);
    case K_MODULE: {
      bool found;
      Value v = dict_lookup(as<Module>(o)->dict, name, &found);
      if (found) return v;
      // A failed lookup, for instance one whose comparison raised, also leaves found false; its
      // exception must not be overwritten by the AttributeError.
      if (g_rt.exc) return 0;
      return raise(TYPE_V(AttributeError), "module '%S' has no attribute '%S'", as<Module>(o)->name, name);
    }
    case K_FUNCTION: {
      Function* f = as<Function>(o);
      if (str_eq(name, name_of(NM_name))) return f->name;
      if (str_eq(name, name_of(NM_qualname))) return f->qualname;
      if (str_eq(name, name_of(NM_module))) {
        // Not stored in the function: the module's name is read from the globals it was defined
        // in, None when they have no __name__.
        Value m = dict_lookup_str(f->globals, "__name__");
        return m ? m : V_NONE;
      }
      Value d = instance_dict(o);
      if (d) {
        bool found;
        Value v = dict_lookup(d, name, &found);
        if (found) return v;
      }
      // Asked after the function's dict, so a __doc__ that was assigned wins over this default.
      if (str_eq(name, name_of(NM_doc))) return V_NONE;
      if (str_eq(name, name_of(NM_dict)) && d) return d;
      break;
    }
    case K_BOUND:
      if (str_eq(name, name_of(NM_self))) return as<Bound>(o)->self;
      if (str_eq(name, name_of(NM_func))) return as<Bound>(o)->func;
      // The underlying callable need not be a Python function, so its own kind decides how the
      // name is found.
      if (str_eq(name, name_of(NM_name))) return obj_getattr(as<Bound>(o)->func, name);
      break;
    case K_PROPERTY:
      if (str_eq_c(name, "fget")) return as<Property>(o)->fget;
      if (str_eq_c(name, "fset")) return as<Property>(o)->fset;
      if (str_eq_c(name, "fdel")) return as<Property>(o)->fdel;
      if (str_eq(name, name_of(NM_doc))) return as<Property>(o)->doc;
      break;
    case K_CLASSMETHOD: case K_STATICMETHOD:
      if (str_eq(name, name_of(NM_func))) return as<Wrapper>(o)->fn;
      break;
    case K_SLICE:
      if (str_eq_c(name, "start")) return as<Slice>(o)->start;
      if (str_eq_c(name, "stop")) return as<Slice>(o)->stop;
      if (str_eq_c(name, "step")) return as<Slice>(o)->step;
      break;
    case K_RANGE:
      // Range bounds are kept as raw 64-bit numbers, so each read makes an int from them; a slice
      // holds Values and returns them as they are.
      if (str_eq_c(name, "start")) return int_from_i64(as<Range>(o)->start);
      if (str_eq_c(name, "stop")) return int_from_i64(as<Range>(o)->stop);
      if (str_eq_c(name, "step")) return int_from_i64(as<Range>(o)->step);
      break;
    case K_COMPLEX:
      if (str_eq_c(name, "real")) return float_new(as<Complex>(o)->re);
      if (str_eq_c(name, "imag")) return float_new(as<Complex>(o)->im);
      break;
    case K_INT: case K_BOOL:
      // Normalizing makes a plain int of a bool: True.real is 1.
      if (str_eq_c(name, "real")) return int_normalize(o);
      if (str_eq_c(name, "imag")) return make_small(0);
      break;
    case K_FLOAT:
      if (str_eq_c(name, "real")) return o;
      if (str_eq_c(name, "imag")) return float_new(0.0);
      break;
    case K_GENERATOR:
      if (str_eq(name, name_of(NM_name))) return as<Generator>(o)->name;
      if (str_eq(name, name_of(NM_qualname))) return as<Generator>(o)->qualname;
      break;
    case K_LIST: case K_DICT:
      // Only subclasses have attributes of their own; a plain list or dict goes on to the methods
      // of its type.
      if (is_user_sub(o)) return instance_getattr(o, name);
      break;
    default: break;
  }
  if (is_small(o) && str_eq_c(name, "real")) return o;
  if (is_small(o) && str_eq_c(name, "imag")) return make_small(0);
  if (str_eq(name, name_of(NM_class))) return type_of(o);
  Value m = bound_builtin(o, name);
  if (m) return m;
  if (g_rt.exc) return 0;
  return no_attr(o, name);
}

bool generic_setattr(Value o, Value name, Value v) {
  Kind k = kind_of(o);
  if (k == K_TYPE) {
    if (!is_heap_type(o)) {
      raise(TYPE_V(TypeError), "cannot set '%S' attribute of immutable type '%s'", name, type_cname(o));
      return false;
    }
    return dict_set(as<TypeObj>(o)->dict, name, v);
  }
  // Has to precede the general module case, which would write into the core module's dict.
  if (k == K_MODULE && core_module_is(o)) return core_module_refuse(name);
  if (k == K_MODULE) return dict_set(as<Module>(o)->dict, name, v);
  if (k == K_FUNCTION) {
    Value d = instance_dict(o);
    // raise_memory returns 0, so the comparison yields false with MemoryError set.
    if (!d) return raise_memory() != 0;
    return dict_set(d, name, v);
  }
  if (k == K_INSTANCE || k == K_EXC || is_user_sub(o)) return instance_setattr(o, name, v, true);
  // Both branches fail; the lookup only picks the message, read-only for a name the type has and
  // missing for one it lacks.
  if (lookup_method(type_of(o), name))
    raise(TYPE_V(AttributeError), "'%s' object attribute '%S' is read-only", type_name(o), name);
  else
    raise(TYPE_V(AttributeError), "'%s' object has no attribute '%S'", type_name(o), name);
  return false;
}

bool obj_delattr(Value o, Value name) {
  Kind k = kind_of(o);
  if (k == K_INSTANCE || k == K_EXC || is_user_sub(o)) return instance_delattr(o, name, true);
  if (k == K_MODULE && core_module_is(o)) return core_module_refuse(name);
  Value d = 0;
  // A built-in type leaves d at 0 and so ends in the AttributeError below, its dict untouched.
  if (k == K_TYPE && is_heap_type(o)) d = as<TypeObj>(o)->dict;
  else if (k == K_MODULE) d = as<Module>(o)->dict;
  else if (k == K_FUNCTION) d = instance_dict(o);
  if (d) {
    // Negative is an error already raised, positive is done, and 0 means the name was not there,
    // which falls through to the AttributeError.
    int r = dict_del(d, name);
    if (r < 0) return false;
    if (r) return true;
  }
  if (k == K_TYPE) raise(TYPE_V(AttributeError), "type object '%s' has no attribute '%S'", type_cname(o), name);
  else raise(TYPE_V(AttributeError), "'%s' object has no attribute '%S'", type_name(o), name);
  return false;
}

}  // namespace pyc
