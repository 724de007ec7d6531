// complex numbers (only what floats need until the type is complete).
#include "pycore/runtime.h"

namespace pyc {

Value complex_pow_real(double a, double b) {
  (void)a; (void)b;
  return raise(TYPE_V(ValueError), "math domain error");
}
Value complex_binop(int, Value, Value) { return V_NOTIMPL; }
Value complex_unary(int, Value) { return V_NOTIMPL; }
Value complex_compare(int, Value, Value) { return V_NOTIMPL; }
Value complex_repr(Value) { return str_from_c("complex"); }
int64_t complex_hash(Value) { return 0; }

}  // namespace pyc
namespace pyc {
Value complex_new(double re, double im) {
  Value v = heap_alloc(K_COMPLEX, sizeof(Complex));
  if (!v) return raise_memory();
  as<Complex>(v)->re = re;
  as<Complex>(v)->im = im;
  return v;
}
}
