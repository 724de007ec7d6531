// Instances of classes and of the exception types: special-method dispatch
// and attribute access.
#include "pycore/runtime.h"

namespace pyc {

Value instance_binop(int, Value, Value, bool) { return V_NOTIMPL; }
Value instance_unary(int, Value) { return V_NOTIMPL; }
Value instance_compare(int, Value, Value) { return V_NOTIMPL; }

Value instance_repr(Value v) {
  if (kind_of(v) == K_EXC) return V_NOTIMPL;
  return str_fmt("<%s object>", type_name(v));
}

Value instance_str(Value v) {
  if (kind_of(v) == K_EXC) return exc_message(v);
  return obj_repr(v);
}

int instance_truth(Value) { return 1; }
int64_t instance_hash(Value v, bool* ok) { *ok = true; return (int64_t)(v >> 3); }
int64_t instance_len(Value v) {
  raise(TYPE_V(TypeError), "object of type '%s' has no len()", type_name(v));
  return -1;
}
Value instance_getitem(Value o, Value) { return raise(TYPE_V(TypeError), "'%s' object is not subscriptable", type_name(o)); }
bool instance_setitem(Value o, Value, Value) {
  raise(TYPE_V(TypeError), "'%s' object does not support item assignment", type_name(o));
  return false;
}
bool instance_delitem(Value o, Value) {
  raise(TYPE_V(TypeError), "'%s' object doesn't support item deletion", type_name(o));
  return false;
}
int instance_contains(Value, Value) { return 2; }

Value generic_getattr(Value o, Value name) {
  Kind k = kind_of(o);
  if (k == K_EXC && str_eq_c(name, "args")) return as<Exc>(o)->args;
  if (k == K_MODULE) {
    Value v = dict_lookup_str(as<Module>(o)->dict, str_data(name));
    if (v) return v;
    return raise(TYPE_V(AttributeError), "module '%S' has no attribute '%S'", as<Module>(o)->name, name);
  }
  if (k == K_FUNCTION) {
    if (str_eq_c(name, "__name__")) return as<Function>(o)->name;
    if (str_eq_c(name, "__qualname__")) return as<Function>(o)->qualname;
  }
  if (k == K_TYPE) {
    if (str_eq_c(name, "__name__")) return str_from_c(type_cname(o));
    Value m = lookup_method(o, name);
    if (m && (as<Builtin>(m)->flags & BF_CLASS)) {
      Value b = heap_alloc(K_BOUND, sizeof(Bound));
      if (!b) return raise_memory();
      as<Bound>(b)->self = o;
      as<Bound>(b)->func = m;
      return b;
    }
    if (m) return m;
    return raise(TYPE_V(AttributeError), "type object '%s' has no attribute '%S'", type_cname(o), name);
  }
  Value m = lookup_method(type_of(o), name);
  if (m) {
    Value b = heap_alloc(K_BOUND, sizeof(Bound));
    if (!b) return raise_memory();
    as<Bound>(b)->self = o;
    as<Bound>(b)->func = m;
    return b;
  }
  return raise(TYPE_V(AttributeError), "'%s' object has no attribute '%S'", type_name(o), name);
}

bool generic_setattr(Value o, Value name, Value) {
  raise(TYPE_V(AttributeError), "'%s' object has no attribute '%S'", type_name(o), name);
  return false;
}

}  // namespace pyc
namespace pyc {
Value instance_iter(Value v) { return raise(TYPE_V(TypeError), "'%s' object is not iterable", type_name(v)); }
Value instance_next(Value v) { return raise(TYPE_V(TypeError), "'%s' object is not an iterator", type_name(v)); }
Value generator_next(Value) { return 0; }
Value builtin_iter_next(Value) { return V_NOTIMPL; }
}
