// Construction and iteration of map, filter and reversed.
#pragma once
#include "pycore/runtime.h"

namespace pyc {

// Calls one of those types; V_NOTIMPL (nothing raised) for any other type.
Value library_type_call(Value type, Value* args, int n, Value kw);

// The next item of a map, filter or reversed iterator: 0 when exhausted or
// failed; V_NOTIMPL for other objects.
Value library_iter_next(Value it);

}  // namespace pyc
