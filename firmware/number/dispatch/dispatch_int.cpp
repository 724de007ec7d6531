// The base-n checks: an operand brought to a plain real integer in the
// mode's range, and the range check of a result.
#include <cstring>

#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/integer/num_integer.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/value/value_ops.h"

namespace {

constexpr uint16_t kRelFirstGreater = 7, kRelFirstSmaller = 8, kFuncInt = 30;

// Builds a range limit in decimal form. The magnitude is loaded first because the loader takes an
// unsigned number; a negative limit gets its sign afterwards, starting from zero. As a long long,
// -2147483648 can be negated to 2147483648, which still fits 32 unsigned bits.
BcdReal bound(long long n) {
  BcdWork w;
  num_work_from_uint32(&w, static_cast<uint32_t>(n < 0 ? -n : n));
  BcdReal r, zero;
  num_from_work(&w, &r);
  num_small_int(&zero, 0);
  if (n < 0) num_binop(&zero, &r, 49, &r);
  return r;
}

// Steps shared by both checks: the range (a comparison that fails counts as
// out of range) and Int.
void range_and_int(CalcValue* dest, int mode) {
  static const BcdReal hi16 = bound(32767), lo16 = bound(-32768);
  static const BcdReal hi32 = bound(2147483647LL), lo32 = bound(-2147483648LL);
  const BcdReal& hi = mode == 1 ? hi16 : hi32;
  const BcdReal& lo = mode == 1 ? lo16 : lo32;
  BcdReal x;
  std::memcpy(x.bytes, dest->b, 12);
  // The result check arrives here without a kind test, so a list, matrix or complex result ends as
  // error 75, not as 62 or 67.
  const bool real = val_kind(dest->b) == ValKind::Scalar && !val_is_complex(dest->b);
  if (!real || num_compare(&hi, &x, kRelFirstSmaller) != 0 || num_compare(&lo, &x, kRelFirstGreater) != 0) {
    val_set_error(dest->b, 75);
    return;
  }
  // Int comes after the range test, so in binary mode 32767.5 is out of range although its integer
  // part would fit.
  num_func(kFuncInt, &x, &x);
  std::memset(dest->b, 0, 24);
  std::memcpy(dest->b, x.bytes, 12);
}

}  // namespace

void val_int_operand(const CalcValue* source, CalcValue* dest, int mode) {
  CalcValue plain;
  val_to_plain(source, &plain);
  if (val_is_error(plain.b)) {
    std::memcpy(dest->b, plain.b, 24);
    return;
  }
  // The error value written to dest keeps no reference to the list or matrix, so that is given up
  // first.
  if (val_kind(plain.b) != ValKind::Scalar) {
    val_free_temp(&plain);
    val_set_error(dest->b, 62);
    return;
  }
  if (val_is_complex(plain.b)) {
    val_set_error(dest->b, 67);
    return;
  }
  std::memcpy(dest->b, plain.b, 24);
  range_and_int(dest, mode);
}

void val_int_range_check(const CalcValue* source, CalcValue* dest, int mode) {
  if (source != dest) std::memcpy(dest->b, source->b, 24);
  // An error leaves before the shared steps, which write 75 over whatever is not a real scalar in
  // range.
  if (val_is_error(dest->b)) return;
  range_and_int(dest, mode);
}

void ev_int_operand(const TupleValue* source, TupleValue* dest, int mode) {
  if (source->b[kTupleCountByte] != 0) {
    val_set_error(dest->b, 2);
  } else {
    // Working through a local lets source and dest be the same record.
    CalcValue d;
    val_int_operand(reinterpret_cast<const CalcValue*>(source->b), &d, mode);
    std::memcpy(dest->b, d.b, 24);
  }
  dest->b[kTupleCountByte] = 0;
}

void ev_int_range_check(const TupleValue* source, TupleValue* dest, int mode) {
  if (source->b[kTupleCountByte] != 0) {
    val_set_error(dest->b, 2);
  } else {
    CalcValue d;
    val_int_range_check(reinterpret_cast<const CalcValue*>(source->b), &d, mode);
    std::memcpy(dest->b, d.b, 24);
  }
  dest->b[kTupleCountByte] = 0;
}

int ev_is_complex(const TupleValue* v) {
  return v->b[kTupleCountByte] == 0 && !val_is_error(v->b) && (v->b[0] & 0x80) ? 1 : 0;
}

int ev_is_ref(const TupleValue* v) {
  // The mask leaves out the top bit: a first byte of 0x20 or 0xA0 passes the last test, 0x00 or
  // 0x60 does not.
  return v->b[kTupleCountByte] == 0 && !val_is_error(v->b) && (v->b[0] & 0x60) == 0x20 ? 1 : 0;
}
