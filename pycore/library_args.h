// Argument-count and keyword checks of the library functions, each in the
// words CPython uses for that kind of function.
#pragma once
#include "pycore/runtime.h"

namespace pyc {

enum ArgStyle : uint8_t {
  AS_ONE,    // "math.sqrt() takes exactly one argument (2 given)"
  AS_NONE,   // "str.upper() takes no arguments (1 given)"
  AS_POS,    // "pow expected 2 arguments, got 1", "center expected at most 2 arguments, got 3"
  AS_TUPLE,  // "find() takes at least 1 argument (0 given)"
  AS_LOG,    // "math.log requires 1 to 2 arguments"
};

struct ArgSpec {
  const char* qual;  // qualified name: "math.sqrt", "str.center", "chr"
  ArgStyle style;
  int8_t lo, hi;
};

// n positional arguments (self not counted); keywords refused. false + TypeError.
bool check_args_slow(const ArgSpec& spec, int n, Value kw);
inline bool check_args(const ArgSpec& spec, int n, Value kw) {
  return (!kw && n >= spec.lo && (spec.hi < 0 || n <= spec.hi)) || check_args_slow(spec, n, kw);
}

// Binding of a Python-level method of Random (self counted in the messages):
// names[0..count), the first `required` of them required. out[i] = 0 when absent.
bool bind_py_args(const char* qual, const char* const* names, int count, int required, Value* args, int n,
                  Value kw, Value* out);

// Keyword-capable built-ins: "round() missing required argument 'number' (pos 1)",
// "round() takes at most 2 arguments (3 given)". out[i] = 0 when absent.
bool bind_kw_args(const char* fname, const char* const* names, int count, int required, Value* args, int n,
                  Value kw, Value* out);

// true when v is an int; else false + TypeError "'x' object cannot be interpreted as an integer".
bool need_int(Value v);

}  // namespace pyc

// The check at the top of a native function (n, kw in scope); ARGS_SELF for
// a method, whose n counts self.
#define ARGS(...)                                             \
  do {                                                        \
    static const ::pyc::ArgSpec spec_ = {__VA_ARGS__};        \
    if (!::pyc::check_args(spec_, n, kw)) return 0;           \
  } while (0)
#define ARGS_SELF(...)                                        \
  do {                                                        \
    static const ::pyc::ArgSpec spec_ = {__VA_ARGS__};        \
    if (!::pyc::check_args(spec_, n - 1, kw)) return 0;       \
  } while (0)
