// Names the core looks up often (special methods, class attributes), made
// once per init so that lookups hash instead of comparing C text.
#pragma once
#include "pycore/runtime.h"

namespace pyc {

#define PY_NAMES(X) \
  X(init) X(new) X(repr) X(str) X(eq) X(ne) X(lt) X(le) X(gt) X(ge) X(hash) X(bool) X(len) X(contains) \
  X(iter) X(next) X(getitem) X(setitem) X(delitem) X(call) X(getattr) X(getattribute) X(setattr) X(delattr) \
  X(get) X(set) X(delete) X(int) X(float) X(index) X(enter) X(exit) X(neg) X(pos) X(invert) X(abs) \
  X(class) X(module) X(qualname) X(name) X(dict) X(doc) X(mro) X(bases) X(base) X(self) X(func) \
  X(cause) X(context) X(suppress_context) X(traceback) X(complex) X(round) X(reversed) X(missing) X(set_name)

enum NameId {
#define PY_NAME_ENUM(n) NM_##n,
  PY_NAMES(PY_NAME_ENUM)
#undef PY_NAME_ENUM
  NM_COUNT
};

// Binary operators: "__add__", "__radd__", "__iadd__" by BinOp.
Value binop_name(int op, int form);   // form 0 plain, 1 reflected, 2 in-place
Value name_of(NameId id);
bool names_init();

}  // namespace pyc
