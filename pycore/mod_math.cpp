// The math module: doubles through the platform's libm with CPython's
// special cases and errors ("math domain error", "math range error").
#include "pycore/library_args.h"
#include <cmath>

namespace pyc {

namespace {

// Implements the math module: each function turns its arguments into doubles, calls libm and sorts
// the result into a value, a domain error or a range error. math1 and math2 hold the rules shared
// by the simple functions, which tell a NaN or infinity that was passed in from one that the call
// produced. Logarithms, ceil and floor take ints on a path of their own, so that values beyond the
// double range still work.
enum MathErr { ME_NONE, ME_DOMAIN, ME_RANGE };

bool arg_double(Value v, double* out) {
  if (!is_small(v) && hdr(v)->kind == K_FLOAT) {  // the usual argument, without the calls
    *out = float_val(v);
    return true;
  }
  int got = real_value(v, out);
  // A negative result adds no exception here; it only makes the function return false.
  if (!got) raise(TYPE_V(TypeError), "must be real number, not %s", type_name(v));
  return got > 0;
}

// A range error whose result is tiny is an underflow, not an error.
Value result(double r, MathErr err) {
  if (err == ME_DOMAIN) return raise(TYPE_V(ValueError), "math domain error");
  // The callers pass ME_RANGE along with an infinite r, which is well past this limit.
  if (err == ME_RANGE && fabs(r) >= 1.5) return raise(TYPE_V(OverflowError), "math range error");
  return float_new(r);
}

Value math1(Value* args, int n, Value kw, const char* qual, double (*fn)(double), bool can_overflow) {
  // Built on each call because qual varies; the static spec of ARGS would keep the name of the
  // first caller.
  if (!check_args(ArgSpec{qual, AS_ONE, 1, 1}, n, kw)) return 0;
  double x;
  if (!arg_double(args[0], &x)) return 0;
  double r = fn(x);
  // A NaN argument passes through quietly, but a NaN made from a number is an error: sqrt(-1.0) or
  // sin(inf).
  if (std::isnan(r) && !std::isnan(x)) return result(r, ME_DOMAIN);
  // An infinity from a finite argument is an overflow for functions that grow without bound, as in
  // exp(1000.0), and otherwise a domain error. An infinite argument may give infinity: exp(inf) is
  // inf.
  if (std::isinf(r) && std::isfinite(x)) return result(r, can_overflow ? ME_RANGE : ME_DOMAIN);
  return float_new(r);
}

// Reads args[0] and args[1] unchecked, so the caller must have verified the count first.
Value math2(Value* args, double (*fn)(double, double)) {
  double x, y;
  if (!arg_double(args[0], &x) || !arg_double(args[1], &y)) return 0;
  double r = fn(x, y);
  MathErr err = ME_NONE;
  if (std::isnan(r)) err = (!std::isnan(x) && !std::isnan(y)) ? ME_DOMAIN : ME_NONE;
  else if (std::isinf(r)) err = (std::isfinite(x) && std::isfinite(y)) ? ME_RANGE : ME_NONE;
  return result(r, err);
}

// Settles the infinite and zero cases without libm. copysign(1., x) reads the sign bit, which a
// comparison with 0 cannot: atan2(0.0, -0.0) is pi, while atan2(0.0, 0.0) is 0.0.
double m_atan2_d(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return NAN;
  if (std::isinf(y)) {
    if (std::isinf(x)) return copysign(copysign(1., x) == 1. ? 0.25 * M_PI : 0.75 * M_PI, y);
    return copysign(0.5 * M_PI, y);
  }
  if (std::isinf(x) || y == 0.) return copysign(1., x) == 1. ? copysign(0., y) : copysign(M_PI, y);
  return atan2(y, x);
}

double m_log_d(double x) {
  if (std::isfinite(x)) return x > 0 ? log(x) : NAN;  // NAN: domain error below
  if (std::isnan(x)) return x;
  // Infinity is its own logarithm; negative infinity becomes NaN and so a domain error, like zero
  // and the negative numbers above.
  return x > 0 ? x : NAN;
}

double m_log10_d(double x) {
  if (std::isfinite(x)) return x > 0 ? log10(x) : NAN;
  if (std::isnan(x)) return x;
  return x > 0 ? x : NAN;
}

// x = m * 2^e, 0.5 <= m < 1, m rounded half to even to 53 bits (x > 0, huge).
double big_frexp(Value x, int64_t* e) {
  // For 2**1024, bits is 1025 and shift 972, so q is 2**52 with no remainder, and the result is
  // 0.5 with e = 1025. x must have more than 53 bits, or the shifts would go negative. A failure
  // returns -1, which no real mantissa can be.
  uint32_t bits = int_bitlen(x);
  int64_t shift = (int64_t)bits - 53;
  Value q = int_rshift(x, make_small((int32_t)shift));
  if (!q) return -1;
  Value back = int_lshift(q, make_small((int32_t)shift));
  if (!back) return -1;
  Value rem = int_sub(x, back);
  if (!rem) return -1;
  Value half = int_lshift(make_small(1), make_small((int32_t)(shift - 1)));
  if (!half) return -1;
  int64_t top;
  int_to_i64(q, &top);
  int c = int_cmp(rem, half);
  // Above half a unit rounds up; exactly half rounds up only when top is odd, which makes it even.
  if (c > 0 || (c == 0 && (top & 1))) top++;
  *e = bits;
  // Rounding up can carry into a 54th bit. For 2**1025 - 1, top goes from 2**53 - 1 to 2**53; it
  // is halved and e grows from 1025 to 1026.
  if (top == ((int64_t)1 << 53)) { top >>= 1; *e += 1; }
  return ldexp((double)top, -53);
}

// log and log10 of an int or float, ints past the double range included.
bool log_of(Value v, double (*fn)(double), double* out) {
  if (is_int(v)) {
    Value x = int_normalize(v);
    if (int_sign(x) <= 0) { raise(TYPE_V(ValueError), "math domain error"); return false; }
    bool ovf;
    double d = int_to_double(x, &ovf);
    if (!ovf) {
      *out = fn(d);
      if (std::isnan(*out)) { raise(TYPE_V(ValueError), "math domain error"); return false; }
      return true;
    }
    int64_t e;
    // Uses log(m * 2^e) = log(m) + e * log(2). For log10 of 2**2000, m is 0.5 and e is 2001, so
    // -0.30103 + 2001 * 0.30103 gives about 602.06.
    double m = big_frexp(x, &e);
    if (m < 0) return false;
    *out = fn(m) + fn(2.0) * (double)e;
    return true;
  }
  double d;
  if (!arg_double(v, &d)) return false;
  double r = fn(d);
  if (std::isnan(r) && !std::isnan(d)) { raise(TYPE_V(ValueError), "math domain error"); return false; }
  *out = r;
  return true;
}

Value round_to_int(Value v, bool up) {
  // An int never passes through a double, which would lose digits above 2**53.
  if (is_int(v)) return int_normalize(v);
  double x;
  if (!arg_double(v, &x)) return 0;
  if (std::isinf(x)) return raise(TYPE_V(OverflowError), "cannot convert float infinity to integer");
  if (std::isnan(x)) return raise(TYPE_V(ValueError), "cannot convert float NaN to integer");
  return int_from_double(up ? ceil(x) : floor(x));
}

// Accepts 0 for a failed allocation, so callers can nest float_new calls without testing each one.
Value pair(Value a, Value b) {
  if (!a || !b) return 0;
  Value t = tuple_new(2);
  if (!t) return 0;
  tuple_items(t)[0] = a;
  tuple_items(t)[1] = b;
  return t;
}

}  // namespace

Value m_sqrt(Value* a, int n, Value kw) { return math1(a, n, kw, "math.sqrt", [](double x) { return sqrt(x); }, false); }
// The final true marks exp, cosh and sinh as able to overflow, so math.exp(1000) raises
// OverflowError and not ValueError.
Value m_exp(Value* a, int n, Value kw) { return math1(a, n, kw, "math.exp", [](double x) { return exp(x); }, true); }
Value m_cosh(Value* a, int n, Value kw) { return math1(a, n, kw, "math.cosh", [](double x) { return cosh(x); }, true); }
Value m_sinh(Value* a, int n, Value kw) { return math1(a, n, kw, "math.sinh", [](double x) { return sinh(x); }, true); }
Value m_tanh(Value* a, int n, Value kw) { return math1(a, n, kw, "math.tanh", [](double x) { return tanh(x); }, false); }
Value m_cos(Value* a, int n, Value kw) { return math1(a, n, kw, "math.cos", [](double x) { return cos(x); }, false); }
Value m_sin(Value* a, int n, Value kw) { return math1(a, n, kw, "math.sin", [](double x) { return sin(x); }, false); }
Value m_tan(Value* a, int n, Value kw) { return math1(a, n, kw, "math.tan", [](double x) { return tan(x); }, false); }
Value m_acos(Value* a, int n, Value kw) { return math1(a, n, kw, "math.acos", [](double x) { return acos(x); }, false); }
Value m_asin(Value* a, int n, Value kw) { return math1(a, n, kw, "math.asin", [](double x) { return asin(x); }, false); }
Value m_atan(Value* a, int n, Value kw) { return math1(a, n, kw, "math.atan", [](double x) { return atan(x); }, false); }
Value m_fabs(Value* a, int n, Value kw) { return math1(a, n, kw, "math.fabs", [](double x) { return fabs(x); }, false); }
Value m_atan2(Value* a, int n, Value kw) {
  ARGS("math.atan2", AS_POS, 2, 2);
  return math2(a, m_atan2_d);
}

Value m_fmod(Value* a, int n, Value kw) {
  ARGS("math.fmod", AS_POS, 2, 2);
  double x, y;
  if (!arg_double(a[0], &x) || !arg_double(a[1], &y)) return 0;
  // A finite x is its own remainder for an infinite divisor, so the answer does not depend on
  // libm.
  if (std::isinf(y) && std::isfinite(x)) return float_new(x);
  double r = fmod(x, y);
  if (std::isnan(r) && !std::isnan(x) && !std::isnan(y)) return result(r, ME_DOMAIN);
  return float_new(r);
}

Value m_pow(Value* a, int n, Value kw) {
  ARGS("math.pow", AS_POS, 2, 2);
  double x, y, r;
  if (!arg_double(a[0], &x) || !arg_double(a[1], &y)) return 0;
  MathErr err = ME_NONE;
  // Infinite and NaN operands are settled by hand, and none of these cases is an error.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    // Anything to the power 0 is 1, even NaN, and below, 1 to any power is 1, even NaN.
    if (std::isnan(x)) r = y == 0. ? 1. : x;
    else if (std::isnan(y)) r = x == 1. ? 1. : y;
    else if (std::isinf(x)) {
      // Only an odd y keeps the sign of an infinite x: (-inf)**3 is -inf, (-inf)**2 is inf and
      // (-inf)**-3 is -0.0.
      bool odd_y = std::isfinite(y) && fmod(fabs(y), 2.0) == 1.0;
      if (y > 0.) r = odd_y ? x : fabs(x);
      else if (y == 0.) r = 1.;
      else r = odd_y ? copysign(0., x) : 0.;
    } else {
      // Here x is finite and y infinite. 2**inf and 0.5**-inf grow to inf, the opposite pairs
      // shrink to 0, and a base of 1 or -1 gives 1.
      if (fabs(x) == 1.0) r = 1.;
      else if (y > 0. && fabs(x) > 1.0) r = y;
      else if (y < 0. && fabs(x) < 1.0) r = -y;
      else r = 0.;
    }
  } else {
    r = pow(x, y);
    // A negative base with a fractional power gives NaN. Zero to a negative power gives infinity
    // but is a domain error; 10.0**400 is a range error.
    if (std::isnan(r)) err = ME_DOMAIN;
    else if (std::isinf(r)) err = x == 0. ? ME_DOMAIN : ME_RANGE;
  }
  return result(r, err);
}

Value m_log(Value* a, int n, Value kw) {
  ARGS("math.log", AS_LOG, 1, 2);
  double num, den;
  if (!log_of(a[0], m_log_d, &num)) return 0;
  if (n == 1) return float_new(num);
  if (!log_of(a[1], m_log_d, &den)) return 0;
  // A base of 1 has logarithm 0.
  if (den == 0) return raise(TYPE_V(ZeroDivisionError), "float division by zero");
  return float_new(num / den);
}

Value m_log10(Value* a, int n, Value kw) {
  ARGS("math.log10", AS_ONE, 1, 1);
  double r;
  if (!log_of(a[0], m_log10_d, &r)) return 0;
  return float_new(r);
}

Value m_ceil(Value* a, int n, Value kw) {
  ARGS("math.ceil", AS_ONE, 1, 1);
  return round_to_int(a[0], true);
}
Value m_floor(Value* a, int n, Value kw) {
  ARGS("math.floor", AS_ONE, 1, 1);
  return round_to_int(a[0], false);
}

Value m_frexp(Value* a, int n, Value kw) {
  ARGS("math.frexp", AS_ONE, 1, 1);
  double x;
  if (!arg_double(a[0], &x)) return 0;
  int e = 0;
  double m = x;
  // Zero, infinity and NaN stand as their own mantissa with exponent 0, as C leaves the exponent
  // of the last two unspecified. 8.0 gives (0.5, 4).
  if (std::isfinite(x) && x != 0) m = frexp(x, &e);
  return pair(float_new(m), make_small(e));
}

Value m_ldexp(Value* a, int n, Value kw) {
  ARGS("math.ldexp", AS_POS, 2, 2);
  double x;
  if (!arg_double(a[0], &x)) return 0;
  if (!is_int(a[1])) return raise(TYPE_V(TypeError), "Expected an int as second argument to ldexp.");
  int64_t e;
  Value iv = int_normalize(a[1]);
  // An exponent beyond 64 bits is clamped by its sign, and the range tests below then settle it.
  if (!int_to_i64(iv, &e)) e = int_sign(iv) < 0 ? INT64_MIN : INT64_MAX;
  double r;
  // Must precede the range tests: the exponent cannot change these values, so ldexp(0.0, 10**30)
  // is 0.0 and not an overflow.
  if (x == 0. || !std::isfinite(x)) return float_new(x);
  if (e > INT32_MAX) return result(copysign(HUGE_VAL, x), ME_RANGE);
  // Too small for any double, so the result is a zero with the sign of x. Both tests also keep the
  // cast to int within range.
  if (e < INT32_MIN) return float_new(copysign(0., x));
  r = ldexp(x, (int)e);
  return result(r, std::isinf(r) ? ME_RANGE : ME_NONE);
}

Value m_modf(Value* a, int n, Value kw) {
  ARGS("math.modf", AS_ONE, 1, 1);
  double x;
  if (!arg_double(a[0], &x)) return 0;
  // The fraction of an infinity is a zero of the same sign: -inf gives (-0.0, -inf), while -3.25
  // gives (-0.25, -3.0).
  if (std::isinf(x)) return pair(float_new(copysign(0., x)), float_new(x));
  if (std::isnan(x)) return pair(float_new(x), float_new(x));
  double ip;
  double fp = modf(x, &ip);
  return pair(float_new(fp), float_new(ip));
}

}  // namespace pyc
