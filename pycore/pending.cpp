// Pieces the language grows into: classes, closures, generators, with and
// import. Until they land each refuses plainly.
#include "pycore/core_modules.h"

namespace pyc {

Value import_name(Value name, Value, Value) {
  Value m = core_module(name);
  return m ? m : raise(TYPE_V(ImportError), "No module named '%S'", name);
}
bool import_star(Value, Value) { raise(TYPE_V(ImportError), "import * is not available"); return false; }
Value str_decode_call(Value*, int) { return raise(TYPE_V(TypeError), "str() takes at most 1 argument"); }

}  // namespace pyc
