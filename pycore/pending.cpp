// Pieces the language grows into: classes, closures, generators, with and
// import. Until they land each refuses plainly.
#include "pycore/runtime.h"

namespace pyc {

Value bi_build_class(Value*, int, Value) { return raise(TYPE_V(NotImplementedError), "classes are not available yet"); }
Value class_call(Value cls, Value*, int, Value) { return raise(TYPE_V(TypeError), "'%s' object is not callable", type_name(cls)); }
Value make_class(Value, Value, Value, Value) { return raise(TYPE_V(NotImplementedError), "classes are not available yet"); }
Value instance_call(Value o, Value*, int, Value) { return raise(TYPE_V(TypeError), "'%s' object is not callable", type_name(o)); }
bool setup_cells(Value, Value) { return true; }
void deref_error(Code*, uint32_t) { raise(TYPE_V(NameError), "free variable referenced before assignment"); }
Value generator_new(Value, Value) { return raise(TYPE_V(NotImplementedError), "generators are not available yet"); }
Value gen_delegate(Value, Value) { return raise(TYPE_V(NotImplementedError), "generators are not available yet"); }
Value with_enter(Value, Value*) { return raise(TYPE_V(NotImplementedError), "with is not available yet"); }
Value import_name(Value name, Value, Value) { return raise(TYPE_V(ImportError), "No module named '%S'", name); }
bool import_star(Value, Value) { raise(TYPE_V(ImportError), "import * is not available"); return false; }
Value number_int(Value v) {
  return raise(TYPE_V(TypeError), "int() argument must be a string, a bytes-like object or a real number, not '%s'", type_name(v));
}
Value number_float(Value v) {
  return raise(TYPE_V(TypeError), "float() argument must be a string or a real number, not '%s'", type_name(v));
}
Value number_abs(Value v) { return raise(TYPE_V(TypeError), "bad operand type for abs(): '%s'", type_name(v)); }
Value str_decode_call(Value*, int) { return raise(TYPE_V(TypeError), "str() takes at most 1 argument"); }
Value more_type_call(Value t, Value*, int, Value) { return raise(TYPE_V(TypeError), "cannot create '%s' instances", type_cname(t)); }
Value type_lookup(Value, const char*) { return 0; }
bool obj_delattr(Value o, Value name) {
  raise(TYPE_V(AttributeError), "'%s' object has no attribute '%S'", type_name(o), name);
  return false;
}

}  // namespace pyc
