// Method lookup for calls: a built-in method is called with its object
// without making a bound method first.
#include "pycore/runtime.h"
#include "pycore/classes.h"

namespace pyc {

bool is_iterable(Value v) {
  Value it = get_iter(v);
  if (it) return true;
  exc_clear();
  return false;
}

bool load_method(Value o, Value name, Value* method, Value* self) {
  Kind k = kind_of(o);
  if (k != K_INSTANCE && k != K_TYPE && k != K_MODULE && k != K_EXC && k != K_SUPER) {
    Value m = lookup_method(type_of(o), name);
    if (m) {
      *method = m;
      *self = o;
      return true;
    }
  }
  if (k == K_INSTANCE) {
    // a plain function of the class, not shadowed by the instance's dict:
    // called with the instance, no bound method made
    Value attr = type_lookup_name(type_of(o), name);
    if (attr && kind_of(attr) == K_FUNCTION) {
      Instance* in = as<Instance>(o);
      Value d = in->dict;
      bool found = false;
      if (d) dict_lookup(d, name, &found);
      else if (inst_has_values(in) && kind_of(name) == K_STR)
        found = inst_value_index(in, name) >= 0;
      if (g_rt.exc) return false;
      if (!found) {
        *method = attr;
        *self = o;
        return true;
      }
    }
  }
  Value v = obj_getattr(o, name);
  if (!v) return false;
  *method = v;
  *self = 0;
  return true;
}

Value set_new() {
  Value s = dict_new();
  if (s) hdr(s)->kind = K_SET;
  return s;
}

bool set_add(Value s, Value v) { return dict_set(s, v, V_NONE); }

}  // namespace pyc
