// `from M import *`: binds the public names of a module in a namespace.
#include "pycore/core_modules.h"

namespace pyc {

// from M import *: the names in M.__all__, or every name not starting with '_'.
bool import_star(Value module, Value into) {
  if (kind_of(module) != K_MODULE) {
    raise(TYPE_V(ImportError), "import * is not available");
    return false;
  }
  Value d = as<Module>(module)->dict;
  Value all = dict_lookup_str(d, "__all__");
  if (all) {
    Value it = get_iter(all);
    if (!it) return false;
    for (;;) {
      Value name = iter_next(it);
      if (!name) return !g_rt.exc;
      Value v = obj_getattr(module, name);
      if (!v || !obj_setitem(into, name, v)) return false;
    }
  }
  uint32_t pos = 0;
  Value k, v;
  while (dict_next(d, &pos, &k, &v)) {
    if (kind_of(k) == K_STR && str_len_bytes(k) && str_data(k)[0] == '_') continue;
    if (!obj_setitem(into, k, v)) return false;
  }
  return true;
}

}  // namespace pyc
