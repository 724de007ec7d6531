// bytes (filled in with the bytes type).
#include "pycore/runtime.h"

namespace pyc {

Value bytes_repeat(Value b, int64_t) { return b; }
Value bytes_concat(Value a, Value) { return a; }
Value bytes_repr(Value) { return str_from_c("b''"); }
Value bytes_getitem(Value, Value) { return raise(TYPE_V(TypeError), "bytes"); }
int bytes_contains(Value, Value) { return 0; }
int bytes_cmp(Value, Value) { return 0; }
int64_t bytes_hash(Value) { return 0; }

}  // namespace pyc
namespace pyc {
Value bytes_from_buf(const uint8_t* data, uint32_t n) {
  Value v = heap_alloc(K_BYTES, sizeof(Bytes) + n);
  if (!v) return raise_memory();
  as<Bytes>(v)->len = n;
  for (uint32_t i = 0; i < n; i++) as<Bytes>(v)->data[i] = data[i];
  return v;
}
}
