// What kind of value a record holds, from bytes 0 and 1.
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/value_ops.h"

uint16_t val_error_code(const void* value) {
  return val_is_error(value) ? static_cast<const uint8_t*>(value)[1] : 0;
}

int val_complex_flag(const void* value) { return val_is_error(value) ? -1 : val_is_complex(value); }

int val_kind_code(const void* value) {
  switch (val_kind(value)) {
    case ValKind::Error: return -1;
    case ValKind::List: return 2;
    case ValKind::Matrix: return 3;
    default: return 1;
  }
}

int val_is_list_or_matrix(const void* value) {
  if (val_is_error(value)) return 0;
  // The mask leaves out bit 4, the difference between 0x20 and 0x30, and bit 7, so lists and
  // matrices match, complex or not.
  return (static_cast<const uint8_t*>(value)[0] & 0x60) == 0x20 ? 1 : 0;
}

int val_is_nonnegative_real(const CalcValue* value) {
  if (val_is_error(value->b) || val_is_complex(value->b)) return 0;
  BcdReal x;
  std::memcpy(x.bytes, value->b, 12);
  // FirstGreater is what num_sign answers for a negative x; zero counts as nonnegative.
  return num_sign(&x) == kNum3FirstGreater || num_sign(&x) == kNum3Error ? 0 : 1;
}

int val_has_exact_part(const CalcValue* value) {
  if (val_kind(value->b) != ValKind::Scalar) return 0;
  BcdReal re, im = {};
  std::memcpy(re.bytes, value->b, 12);
  // The complex mark is removed so that the real part is tested as a number of its own. For a real
  // value im stays zero, and only re can decide.
  re.bytes[0] &= 0x7F;
  if (val_is_complex(value->b)) std::memcpy(im.bytes, value->b + 12, 12);
  return num_is_exact(&re) || num_is_exact(&im) ? 1 : 0;
}
