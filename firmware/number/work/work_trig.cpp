// Trigonometric functions in three angle units, their inverses, the angle of
// a point and the conversion of angles between units.
#include "firmware/number/work/work_frame.h"
#include "registry/error_codes.h"

namespace {

constexpr uint16_t kUnitDeg = 0, kUnitRad = 1, kUnitGrad = 2;

// |x| limits of the forward functions, the same angle in each unit.
const BcdWork kLimitDeg = {{0x09, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x09, 0x10}};    // 9E9
const BcdWork kLimitRad = {{0x01, 0x57, 0x07, 0x96, 0x32, 0x67, 0x94, 0x89, 0, 0, 0x08, 0x10}};
const BcdWork kLimitGrad = {{0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x10}};   // 1E10
// A quarter of the stored pi, the angle of (1, 1) in radians.
const BcdWork kQuarterPiStored = {{0x07, 0x85, 0x39, 0x81, 0x63, 0x39, 0x74, 0x50, 0, 0, 0x99, 0x09}};

enum class Fn { Sin, Cos, Tan };

uint16_t forward(BcdWork* x, uint16_t unit, Fn fn) {
  if (work_is_error(x)) return bcd_exp_word(x);
  const BcdWork* limit = unit == kUnitDeg ? &kLimitDeg : unit == kUnitRad ? &kLimitRad
                         : unit == kUnitGrad ? &kLimitGrad : nullptr;
  if (!limit) return num_work_set_error(x, ERR_ARGUMENT);
  if (work_cmp_abs(x, limit) != kNumCmpLess) return num_work_set_error(x, ERR_OUT_OF_DOMAIN);
  BcdExt e;
  bcd_unpack(x, &e);
  int u = unit;
  switch (fn) {
    case Fn::Sin: bcd_sin(&e, u); break;
    case Fn::Cos: bcd_cos(&e, u); break;
    case Fn::Tan: bcd_tan(&e, u); break;
  }
  return work_finish(&e, x, true);
}

// An angle in grads, expressed in the unit (any other unit stays grads).
void scale_grads(BcdExt* x, uint16_t unit) {
  if (unit == kUnitRad) bcd_mul(x, &kExtPiOver200);
  else if (unit == kUnitDeg) bcd_mul(x, &bcd_const_0_9);
}

enum class InvFn { Asin, Acos };

uint16_t inverse(BcdWork* x, uint16_t unit, InvFn fn) {
  if (work_is_error(x)) return bcd_exp_word(x);
  if (work_cmp_abs(x, &kWorkOne) == kNumCmpGreater) return num_work_set_error(x, ERR_NON_REAL);
  BcdExt e;
  bcd_unpack(x, &e);
  if (fn == InvFn::Asin) bcd_asin(&e);
  else bcd_acos(&e);
  scale_grads(&e, unit);
  return work_finish(&e, x, true);
}

BcdExt ext_int(int16_t n) {
  BcdWork w;
  bcd_from_int16(n, &w);
  BcdExt e;
  bcd_unpack(&w, &e);
  return e;
}

// Factor from unit `from` to unit `to`, as a quotient of two constants.
void conversion_factor(uint16_t from, uint16_t to, BcdExt* f) {
  // A half turn in each unit: 180, pi, 200.
  auto half = [](uint16_t u) { return u == kUnitDeg ? ext_int(180) : u == kUnitRad ? kExtPi23 : ext_int(200); };
  *f = half(to);
  BcdExt den = half(from);
  if (from != kUnitRad && to != kUnitRad) {
    // degrees and grads: 10 / 9 and 9 / 10 rather than 200 / 180
    *f = ext_int(to == kUnitGrad ? 10 : 9);
    den = ext_int(from == kUnitGrad ? 10 : 9);
  }
  bcd_div(f, &den);
}

uint16_t convert(BcdWork* x, uint16_t unit, uint16_t from) {
  if (work_is_error(x)) return bcd_exp_word(x);
  if (unit == from) return 0;
  if (unit > kUnitGrad) return num_work_set_error(x, ERR_ARGUMENT);
  BcdExt f, e;
  conversion_factor(from, unit, &f);
  bcd_unpack(x, &e);
  bcd_mul(&e, &f);
  return work_finish(&e, x, true);
}

}  // namespace

uint16_t num_work_sin(BcdWork* x, uint16_t unit) { return forward(x, unit, Fn::Sin); }
uint16_t num_work_cos(BcdWork* x, uint16_t unit) { return forward(x, unit, Fn::Cos); }
uint16_t num_work_tan(BcdWork* x, uint16_t unit) { return forward(x, unit, Fn::Tan); }
uint16_t num_work_asin(BcdWork* x, uint16_t unit) { return inverse(x, unit, InvFn::Asin); }
uint16_t num_work_acos(BcdWork* x, uint16_t unit) { return inverse(x, unit, InvFn::Acos); }

uint16_t num_work_atan(BcdWork* x, uint16_t unit) {
  if (work_is_error(x)) return bcd_exp_word(x);
  BcdExt e;
  bcd_unpack(x, &e);
  num_atan_scale_unit(unit, &e);
  return work_finish(&e, x, true);
}

uint16_t num_atan_scale_unit(uint16_t unit, BcdExt* x) {
  if (bcd_classify_ext(x) == kBcdClassError) return bcd_exp_word(x);
  bcd_atan(x);
  scale_grads(x, unit);
  return 0;
}

uint16_t num_work_from_deg(BcdWork* x, uint16_t unit) { return convert(x, unit, kUnitDeg); }
uint16_t num_work_from_rad(BcdWork* x, uint16_t unit) { return convert(x, unit, kUnitRad); }
uint16_t num_work_from_grad(BcdWork* x, uint16_t unit) { return convert(x, unit, kUnitGrad); }

uint16_t num_work_angle(BcdWork* x, BcdWork* y, uint16_t unit) {
  uint16_t code;
  if (work_pass_errors(x, y, &code)) return code;
  if (work_is_zero(x) && work_is_zero(y)) return num_work_set_error(x, ERR_MATH);
  BcdWork half;
  if (unit == kUnitDeg) bcd_from_int16(180, &half);
  else if (unit == kUnitRad) half = kWorkPiStored;
  else bcd_from_int16(200, &half);
  if (work_is_zero(y)) {
    if (work_is_negative(x)) *x = half;
    else work_set_zero(x);
    return 0;
  }
  if (work_is_zero(x)) {
    // On the vertical axis: sign(y) times a quarter turn.
    BcdExt q, two = ext_int(2), s;
    bcd_unpack(&half, &q);
    bcd_div(&q, &two);
    num_work_signum(y);
    bcd_unpack(y, &s);
    bcd_mul(&s, &q);
    return work_finish(&s, x, true);
  }
  BcdExt t, den;
  bcd_unpack(y, &t);
  bcd_unpack(x, &den);
  bcd_div(&t, &den);
  BcdWork turn;
  num_atan_scale_unit(unit, &t);
  code = work_finish(&t, &turn, true);
  if (code) return num_work_set_error(x, code);
  if (unit == kUnitRad) {
    BcdWork ay = *y, ax = *x;
    num_work_abs(&ay);
    num_work_abs(&ax);
    if (bcd_compare(&ay, &ax) == kNumCmpEqual) {
      // |quotient| = 1: a quarter of the stored pi with the quotient's sign
      turn = kQuarterPiStored;
      if (work_is_negative(x) != work_is_negative(y)) bcd_negate(bcd_exp_ptr(&turn));
    }
  }
  if (!work_is_negative(x)) {
    *x = turn;
    return 0;
  }
  num_work_signum(y);
  code = num_work_mul(y, &half);
  if (code) return num_work_set_error(x, code);
  *x = *y;
  return num_work_add(x, &turn);
}
