// Exact trigonometric values: the sines and tangents of multiples of 15
// degrees as one table of decimal keys and packed exact values, and the
// trigonometric entries and angle conversions that use it.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_trig.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/text/num_text.h"

namespace {

constexpr uint16_t kUnitRadians = 1;
constexpr int16_t kNearDigits = -12;

// A decimal key and the packed exact value (digits as text, exponent word).
struct ExactTrigRow {
  const char* key;
  const char* digits;
  uint16_t word;
};

// Sines of 15, 30, 45, 60, 75 degrees (the cosines are the same numbers).
const ExactTrigRow kSines[] = {
    {"0.258819045102521", "002010400060104", 0x60B1},  // (sqrt6 - sqrt2)/4
    {"0.5", "1:2", 0x10A2},                            // 1/2
    {"0.707106781186548", "000000100020102", 0x00B1},  // sqrt2/2
    {"0.866025403784439", "000000100030102", 0x00B1},  // sqrt3/2
    {"0.965925826289068", "002010400060104", 0x10B1},  // (sqrt2 + sqrt6)/4
};
// Tangents of 15, 30, 60, 75 degrees.
const ExactTrigRow kTangents[] = {
    {"0.267949192431123", "001020100030101", 0x10B6},  // 2 - sqrt3
    {"0.577350269189626", "000000100030103", 0x00B1},  // sqrt3/3
    {"1.73205080756888", "000000100030101", 0x00B1},   // sqrt3
    {"3.73205080756888", "001020100030101", 0x10B1},   // 2 + sqrt3
};

// pi/180 and pi/200 as pi forms.
BcdWork pi_over(const char* text) {
  BcdWork w;
  exact_write_digits(&w, text, 0x10C4);
  return w;
}

template <size_t N>
uint16_t table_value(BcdWork* x, const ExactTrigRow (&rows)[N]) {
  if (uint16_t code = num_work_error_code(x)) return code;
  BcdWork v = exact_plain_copy(x);
  bool negative = exact_is_negative(&v);
  num_work_abs(&v);
  for (const ExactTrigRow& row : rows) {
    BcdWork key;
    num_parse_text(row.key, &key);
    if (!num_work_nearly_equal(&v, &key)) continue;
    exact_write_digits(x, row.digits, row.word);
    if (!negative) return 0;
    BcdWork value = *x;
    *x = exact_const(kExact0);
    return num_exact_sub(x, &value);
  }
  return 0;
}

using WorkTrig = uint16_t (*)(BcdWork*, uint16_t);

uint16_t plain_then(BcdWork* x, uint16_t unit, WorkTrig fn, uint16_t (*exact)(BcdWork*, uint16_t)) {
  uint16_t code = num_work_to_plain(x);
  if (code == 0) code = fn(x, unit);
  if (exact_results_on()) code = exact(x, unit);
  return code;
}

uint16_t sin_value_unit(BcdWork* x, uint16_t) { return num_exact_sin_value(x); }

// x * (pi/180 or pi/200) in radians with exact results on, else the plain
// conversion.
uint16_t from_unit(BcdWork* x, uint16_t unit, const char* pi_text, WorkTrig plain) {
  if (exact_results_on() && unit == kUnitRadians) {
    BcdWork k = pi_over(pi_text);
    return num_exact_mul(x, &k);
  }
  if (uint16_t code = num_work_to_plain(x)) return code;
  return plain(x, unit);
}

}  // namespace

int num_work_nearly_equal(const BcdWork* a, const BcdWork* b) {
  BcdWork d = *a;
  if (num_work_sub(&d, b) != 0) return 0;
  if (exact_is_zero(&d)) return 1;
  int k = num_work_exponent(&d) - num_work_exponent(b);
  if (k != kNearDigits) return k < kNearDigits ? 1 : 0;
  return exact_digit(&d, 1) < 5 ? 1 : 0;
}

uint16_t num_exact_sin_value(BcdWork* x) { return table_value(x, kSines); }
uint16_t num_exact_tan_value(BcdWork* x) { return table_value(x, kTangents); }

uint16_t num_exact_sin(BcdWork* x, uint16_t unit) { return plain_then(x, unit, num_work_sin, sin_value_unit); }
uint16_t num_exact_cos(BcdWork* x, uint16_t unit) { return plain_then(x, unit, num_work_cos, sin_value_unit); }
uint16_t num_exact_atan(BcdWork* x, uint16_t unit) {
  return plain_then(x, unit, num_work_atan, num_exact_pi_recognize_angle);
}

uint16_t num_exact_angle_of(BcdWork* x, const BcdWork* y, uint16_t unit) {
  BcdWork py = exact_plain_copy(y);
  uint16_t code = num_work_to_plain(x);
  if (code == 0 && exact_is_error(&py)) {
    *x = py;
    code = num_work_error_code(&py);
  }
  if (code == 0) code = num_work_angle(x, &py, unit);
  if (exact_results_on()) code = num_exact_pi_recognize_angle(x, unit);
  return code;
}

uint16_t num_exact_from_deg(BcdWork* x, uint16_t unit) { return from_unit(x, unit, "1:180", num_work_from_deg); }
uint16_t num_exact_from_grad(BcdWork* x, uint16_t unit) { return from_unit(x, unit, "1:200", num_work_from_grad); }

uint16_t num_exact_from_rad(BcdWork* x, uint16_t unit) {
  if (exact_results_on() && unit == kUnitRadians) return num_exact_pi_recognize_angle(x, unit);
  if (uint16_t code = num_work_to_plain(x)) return code;
  return num_work_from_rad(x, unit);
}
