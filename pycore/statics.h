// Static read-only objects: None, the booleans, the built-in types and the
// built-in functions. Their values are static references (value.h).
#pragma once
#include "pycore/object.h"

namespace pyc {

enum StaticId : uint32_t {
  SID_NONE_OBJ = 0, SID_TRUE, SID_FALSE, SID_NOTIMPL, SID_ELLIPSIS,
#define PY_TYPE(id, name, base, kind, flags) SID_T_##id,
#include "pycore/types.def"
#undef PY_TYPE
#define PY_FN(id, name, fn, mn, mx, fl, owner) SID_F_##id,
#include "pycore/functions.def"
#undef PY_FN
  SID_COUNT
};

constexpr Value V_NONE = make_static(SID_NONE_OBJ);
constexpr Value V_TRUE = make_static(SID_TRUE);
constexpr Value V_FALSE = make_static(SID_FALSE);
constexpr Value V_NOTIMPL = make_static(SID_NOTIMPL);
constexpr Value V_ELLIPSIS = make_static(SID_ELLIPSIS);
#define TYPE_V(id) (::pyc::make_static(::pyc::SID_T_##id))
#define FN_V(id) (::pyc::make_static(::pyc::SID_F_##id))

inline Value make_bool(bool b) { return b ? V_TRUE : V_FALSE; }

#define PY_FN(id, name, fn, mn, mx, fl, owner) Value fn(Value* args, int n, Value kw);
#include "pycore/functions.def"
#undef PY_FN

}  // namespace pyc
