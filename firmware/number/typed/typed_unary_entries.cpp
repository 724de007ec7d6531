// The one-operand entries: each a row of its family.
#include <cstring>

#include "firmware/number/complex/complex.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_unary.h"
#include "firmware/number/workblock/work_blocks.h"

namespace {

// The function code is a template argument because UnaryRow::real is a bare function pointer: each
// code used in a row gets its own instance with the same signature. The element arguments go
// unused here.
template <uint16_t C>
void plain(const BcdReal* x, BcdReal* out, const ElemArgs&) { num_func(C, x, out); }
// As plain, but through num_func_exact. Which of the two a row names decides how its real operands
// are computed.
template <uint16_t C>
void exact(const BcdReal* x, BcdReal* out, const ElemArgs&) { num_func_exact(C, x, out); }
template <uint16_t C>
void angle(const BcdReal* x, BcdReal* out, const ElemArgs& a) {
  // The angle unit reaches the element functions in a.extra, an int that val_sin and its
  // neighbours fill through run; it is narrowed here to 16 bits.
  num_func_angle(C, x, static_cast<uint16_t>(a.extra), out);
}
void from_deg(const BcdReal* x, BcdReal* out, const ElemArgs& a) { num_from_degrees(x, uint16_t(a.extra), out); }
void from_rad(const BcdReal* x, BcdReal* out, const ElemArgs& a) { num_from_radians(x, uint16_t(a.extra), out); }
void from_grad(const BcdReal* x, BcdReal* out, const ElemArgs& a) { num_from_grads(x, uint16_t(a.extra), out); }
// A real x is taken as the point (x, 0), so real and complex operands get their angle from the
// same num_arg_xy.
void arg_real(const BcdReal* x, BcdReal* out, const ElemArgs& a) {
  const BcdReal zero = {};
  num_arg_xy(x, &zero, uint16_t(a.extra), out);
}
void same(const BcdReal* x, BcdReal* out, const ElemArgs&) { *out = *x; }
// The operand is not read: whatever x holds, even an error value, the result is zero.
void zero(const BcdReal*, BcdReal* out, const ElemArgs&) { *out = BcdReal{}; }
// The tidy's carry may take a number just below 1E100 out of range: such a
// number, in range as computed, stays as computed.
void trim_digits(const BcdReal* x, BcdReal* out, const ElemArgs&) {
  // out must be a different record from x, because the fallback copies x after out has been
  // written. An x that is already an error value is not restored, so the result of num_func_exact
  // stands.
  num_func_exact(44, x, out);
  if (num_is_error_value(out) && !num_is_error_value(x)) *out = *x;
}
// The setting is narrowed to a signed 16-bit number, unlike the angle units, so a small negative n
// keeps its sign.
void round_setting(const BcdReal* x, BcdReal* out, const ElemArgs& a) {
  num_round_setting(x, static_cast<int16_t>(a.extra), out);
}

// Writes only the first 12 bytes. Bytes 12 to 23 of r keep what they held, so a caller that needs
// a zero imaginary half must clear it, as val_arg does.
void put(const BcdReal& x, CalcValue* r) { std::memcpy(r->b, x.bytes, 12); }

void abs_cplx(const CalcValue* x, CalcValue* r, const ElemArgs&) {
  CplxSplit z, out;
  cplx_split(x, &z);
  cplx_func(&z, 27, &out);
  put(out.re, r);  // the modulus, a real
}
void arg_cplx(const CalcValue* x, CalcValue* r, const ElemArgs& a) {
  CplxSplit z;
  cplx_split(x, &z);
  BcdReal out;
  num_arg_xy(&z.re, &z.im, uint16_t(a.extra), &out);
  put(out, r);
}
void real_part(const CalcValue* x, CalcValue* r, const ElemArgs&) {
  CplxSplit z;
  // cplx_split clears the complex mark, so z.re can be stored as a plain real. Copying the first
  // 12 bytes of x directly would leave bit 7 set, and the result would still read as complex.
  cplx_split(x, &z);
  put(z.re, r);
}
void imag_part(const CalcValue* x, CalcValue* r, const ElemArgs&) {
  CplxSplit z;
  cplx_split(x, &z);
  put(z.im, r);
}
void conj_cplx(const CalcValue* x, CalcValue* r, const ElemArgs&) {
  CplxSplit z;
  cplx_split(x, &z);
  BcdReal im;
  // Only the imaginary part is negated, with the same code 50 as kNegate: 3+4i becomes 3-4i.
  num_func_exact(50, &z.im, &im);
  cplx_make(&z.re, &im, r);
}
// Both parts through the row's real function, joined again.
template <void (*F)(const BcdReal*, BcdReal*, const ElemArgs&)>
void by_parts(const CalcValue* x, CalcValue* r, const ElemArgs& a) {
  // F gets its input and output in separate records, which trim_digits relies on. Each part is
  // handled as a real of its own, without regard to the other.
  CplxSplit z, out;
  cplx_split(x, &z);
  F(&z.re, &out.re, a);
  F(&z.im, &out.im, a);
  cplx_make(&out.re, &out.im, r);
}

using L = UnList;
using C = UnCplx;
using Lim = UnLimit;

// code, lists, matrices, complex, limit, limit goes complex, real, custom
constexpr UnaryRow kSqrt{11, L::Domain, false, C::Func, Lim::BelowZero, true, exact<11>, nullptr};
// A negative real is outside the limit and takes the complex way, so ln(-1) is not left to
// plain<13>.
constexpr UnaryRow kLn{13, L::Domain, false, C::Func, Lim::BelowZero, true, plain<13>, nullptr};
constexpr UnaryRow kLog{14, L::Domain, false, C::Func, Lim::BelowZero, true, plain<14>, nullptr};
// Without a limit no real operand is sent the complex way; the complex function serves operands
// that are complex already.
constexpr UnaryRow kExp{12, L::Source, false, C::Func, Lim::None, false, plain<12>, nullptr};
constexpr UnaryRow kPow10{33, L::Source, false, C::Func, Lim::None, false, plain<33>, nullptr};
// Intg, Int and Frac are the Source rows with the matrices flag set, so the list worker takes a
// matrix for them as well as a list.
constexpr UnaryRow kIntg{29, L::Source, true, C::Func, Lim::None, false, plain<29>, nullptr};
constexpr UnaryRow kInt{30, L::Source, true, C::Func, Lim::None, false, plain<30>, nullptr};
constexpr UnaryRow kFrac{31, L::Source, true, C::Func, Lim::None, false, plain<31>, nullptr};
// The trigonometric and hyperbolic rows answer a complex operand with error 17, so they need no
// custom function.
constexpr UnaryRow kSin{15, L::Source, false, C::Err17, Lim::None, false, angle<15>, nullptr};
constexpr UnaryRow kCos{16, L::Source, false, C::Err17, Lim::None, false, angle<16>, nullptr};
constexpr UnaryRow kTan{17, L::Source, false, C::Err17, Lim::None, false, angle<17>, nullptr};
// Here the limit leads to error 17 and not to the complex way: asin(2) has a magnitude above one
// and fails.
constexpr UnaryRow kAsin{18, L::Domain, false, C::Err17, Lim::MagAboveOne, false, angle<18>, nullptr};
constexpr UnaryRow kAcos{19, L::Domain, false, C::Err17, Lim::MagAboveOne, false, angle<19>, nullptr};
constexpr UnaryRow kAtan{20, L::Source, false, C::Err17, Lim::None, false, angle<20>, nullptr};
constexpr UnaryRow kSinh{21, L::Source, false, C::Err17, Lim::None, false, plain<21>, nullptr};
constexpr UnaryRow kCosh{22, L::Source, false, C::Err17, Lim::None, false, plain<22>, nullptr};
constexpr UnaryRow kTanh{23, L::Source, false, C::Err17, Lim::None, false, plain<23>, nullptr};
constexpr UnaryRow kAsinh{24, L::Source, false, C::Err17, Lim::None, false, plain<24>, nullptr};
// acosh is real only from 1 up, so acosh(0.5) lies below the limit and gives error 17.
constexpr UnaryRow kAcosh{25, L::Domain, false, C::Err17, Lim::BelowOne, false, plain<25>, nullptr};
constexpr UnaryRow kAtanh{26, L::Domain, false, C::Err17, Lim::MagAboveOne, false, plain<26>, nullptr};
// The Real25 rows work on reals only: a complex list gives error 25 and a complex scalar error 67.
constexpr UnaryRow kFactorial{35, L::Real25, false, C::Err67, Lim::None, false, plain<35>, nullptr};
constexpr UnaryRow kNot{43, L::Real25, false, C::Err67, Lim::None, false, plain<43>, nullptr};
// The unit of the operand is fixed by the row's function, while a.extra carries the unit handed in
// by the caller. The three mark rows differ only in their code and that function.
constexpr UnaryRow kDeg{38, L::Real25, false, C::Err67, Lim::None, false, from_deg, nullptr};
constexpr UnaryRow kRad{39, L::Real25, false, C::Err67, Lim::None, false, from_rad, nullptr};
constexpr UnaryRow kGrad{40, L::Real25, false, C::Err67, Lim::None, false, from_grad, nullptr};
// UnCplx::Custom needs the last column filled: reals go through function 27 directly, complex
// scalars through abs_cplx. RealOut makes the results real even for a complex list.
constexpr UnaryRow kAbs{27, L::RealOut, true, C::Custom, Lim::None, false, exact<27>, abs_cplx};
constexpr UnaryRow kArg{52, L::RealOut, true, C::Custom, Lim::None, false, arg_real, arg_cplx};
constexpr UnaryRow kReal{53, L::RealOut, true, C::Custom, Lim::None, false, same, real_part};
constexpr UnaryRow kImag{54, L::RealOut, true, C::Custom, Lim::None, false, zero, imag_part};
// A real is its own conjugate, hence the plain copy for reals; only the complex path changes
// anything.
constexpr UnaryRow kConj{55, L::Exact, true, C::Custom, Lim::None, false, same, conj_cplx};
// Negation is the one Exact row without a custom function: complex operands go by UnCplx::Func.
constexpr UnaryRow kNegate{50, L::Exact, true, C::Func, Lim::None, false, exact<50>, nullptr};
// Drops the element arguments so that num_reduce_fraction fits the row's pointer type and can be
// the template argument of by_parts.
void reduce(const BcdReal* x, BcdReal* out, const ElemArgs&) { num_reduce_fraction(x, out); }
// The same function stands twice in this and the following rows, once for reals and once inside
// by_parts. Change both together, or complex values will be treated differently from reals.
constexpr UnaryRow kToPlain{51, L::Exact, true, C::Custom, Lim::None, false, exact<51>, by_parts<exact<51>>};
constexpr UnaryRow kSurdToPlain{69, L::Exact, true, C::Custom, Lim::None, false, exact<69>, by_parts<exact<69>>};
constexpr UnaryRow kReduce{71, L::Exact, true, C::Custom, Lim::None, false, reduce, by_parts<reduce>};
constexpr UnaryRow kToFraction{63, L::Exact, true, C::Custom, Lim::None, false, exact<63>, by_parts<exact<63>>};
constexpr UnaryRow kTrim{44, L::Exact, true, C::Custom, Lim::None, false, trim_digits, by_parts<trim_digits>};
constexpr UnaryRow kRoundSetting{62, L::Exact, true, C::Custom, Lim::None, false, round_setting,
                                 by_parts<round_setting>};

// The braces follow the order mode, extra, row. The row is passed twice, as a parameter and as a
// pointer in the element arguments; the rows are namespace constants, so that pointer does not
// dangle.
CalcValue* run(const CalcValue* x, CalcValue* r, int mode, int extra, const UnaryRow& row) {
  return val_unary(x, r, {mode, extra, &row}, row);
}

}  // namespace

CalcValue* val_sqrt(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kSqrt); }
CalcValue* val_ln(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kLn); }
CalcValue* val_log(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kLog); }
CalcValue* val_exp(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kExp); }
CalcValue* val_pow10(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kPow10); }
CalcValue* val_intg(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kIntg); }
CalcValue* val_int(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kInt); }
CalcValue* val_frac(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kFrac); }
// The entries with a unit take it before the mode, while run takes the mode first and the unit as
// extra. Both are ints, so the compiler would not notice a swap.
CalcValue* val_sin(const CalcValue* x, CalcValue* r, int unit, int mode) { return run(x, r, mode, unit, kSin); }
CalcValue* val_cos(const CalcValue* x, CalcValue* r, int unit, int mode) { return run(x, r, mode, unit, kCos); }
CalcValue* val_tan(const CalcValue* x, CalcValue* r, int unit, int mode) { return run(x, r, mode, unit, kTan); }
CalcValue* val_asin(const CalcValue* x, CalcValue* r, int unit, int mode) { return run(x, r, mode, unit, kAsin); }
CalcValue* val_acos(const CalcValue* x, CalcValue* r, int unit, int mode) { return run(x, r, mode, unit, kAcos); }
CalcValue* val_atan(const CalcValue* x, CalcValue* r, int unit, int mode) { return run(x, r, mode, unit, kAtan); }
CalcValue* val_sinh(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kSinh); }
CalcValue* val_cosh(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kCosh); }
CalcValue* val_tanh(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kTanh); }
CalcValue* val_asinh(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kAsinh); }
CalcValue* val_acosh(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kAcosh); }
CalcValue* val_atanh(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kAtanh); }
CalcValue* val_factorial(const CalcValue* x, CalcValue* r) { return run(x, r, 0, 0, kFactorial); }
CalcValue* val_not(const CalcValue* x, CalcValue* r) { return run(x, r, 0, 0, kNot); }
CalcValue* val_degree_mark(const CalcValue* x, CalcValue* r, int unit) { return run(x, r, 0, unit, kDeg); }
CalcValue* val_radian_mark(const CalcValue* x, CalcValue* r, int unit) { return run(x, r, 0, unit, kRad); }
CalcValue* val_grad_mark(const CalcValue* x, CalcValue* r, int unit) { return run(x, r, 0, unit, kGrad); }
CalcValue* val_abs(const CalcValue* x, CalcValue* r, int mode) { return run(x, r, mode, 0, kAbs); }
CalcValue* val_arg(const CalcValue* x, CalcValue* r, int unit, int mode) {
  run(x, r, mode, unit, kArg);
  // arg_cplx stores only 12 bytes, so the imaginary half of a scalar result is zeroed here.
  // Errors, lists and matrices are left as run made them.
  if (val_kind(r) == ValKind::Scalar) std::memset(r->b + 12, 0, 12);
  return r;
}
// Mode and extra are fixed at 1; the row's functions, same and real_part, ignore the element
// arguments.
CalcValue* val_real_part(const CalcValue* x, CalcValue* r) { return run(x, r, 1, 1, kReal); }
CalcValue* val_imag_part(const CalcValue* x, CalcValue* r) { return run(x, r, 1, 1, kImag); }
// The parameter named extra is handed on as the mode; the extra field of the element arguments is
// 0.
CalcValue* val_negate(const CalcValue* x, CalcValue* r, int extra) { return run(x, r, extra, 0, kNegate); }
CalcValue* val_to_fraction(const CalcValue* x, CalcValue* r) { return run(x, r, 0, 0, kToFraction); }
CalcValue* val_trim_digits(const CalcValue* x, CalcValue* r) { return run(x, r, 0, 0, kTrim); }
CalcValue* val_round_setting(const CalcValue* x, CalcValue* r, int n) { return run(x, r, 0, n, kRoundSetting); }

CalcValue* val_to_plain(const CalcValue* x, CalcValue* r) { return run(x, r, 0, 0, kToPlain); }
// Works in place, with the operand as its own result record. The return value is the code in byte
// 1 of an error value, so {0xF0, 17} returns 17, and 0 for any other value.
uint16_t val_surd_to_plain(CalcValue* value) {
  run(value, value, 0, 0, kSurdToPlain);
  return val_kind(value) == ValKind::Error ? value->b[1] : 0;
}
uint16_t val_reduce_fractions(CalcValue* value, CalcValue* result) {
  // The code is read from result, not from value, so an error that arises in the reduction is
  // reported too.
  run(value, result, 0, 0, kReduce);
  return val_kind(result) == ValKind::Error ? result->b[1] : 0;
}

// Conjugates a value, with a shortcut for lists and matrices without complex elements, which are
// their own conjugates. Everything else, scalars included, goes through the kConj row.
CalcValue* val_conj(const CalcValue* x, CalcValue* r) {
  // A real list or matrix keeps its block only where that is safe: the
  // result record is the operand, or the block lies in main memory.
  if (val_is_aggregate(x) && !val_is_complex(x->b) && (x == r || var_pointer_kind(val_handle(x)) == 1)) {
    // A list or matrix record is 12 bytes, so this copies the whole reference. Both records then
    // name the same element block; no element is copied.
    if (x != r) std::memcpy(r->b, x->b, 12);
    return r;
  }
  return run(x, r, 0, 0, kConj);
}
