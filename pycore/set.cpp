// set (filled in with the set type).
#include "pycore/runtime.h"

namespace pyc {

Value set_binop(int, Value, Value, bool) { return V_NOTIMPL; }
Value set_compare(int, Value, Value) { return V_NOTIMPL; }
Value set_repr(Value) { return str_from_c("set()"); }

}  // namespace pyc
