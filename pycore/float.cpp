// Floats: boxed doubles, CPython's repr (shortest round-trip digits) and
// arithmetic rules (floor division and modulo by divmod, errors on **).
#include "pycore/runtime.h"
#include <charconv>
#include <cmath>
#include <cstring>

namespace pyc {

// Converts doubles to text and back, hashes them and applies the binary float operators. The
// functions share no state. The repr side takes the shortest round-trip digits from to_chars and
// lays them out in Python's style, writing to the caller's buffer without a terminating NUL and
// returning the length. The parser checks the grammar itself before from_chars computes the value.
// Operators return a new float object, or raise the Python error for a zero divisor or an
// overflowing power.
uint32_t float_repr_buf(double d, char* out) {
  char* o = out;
  if (std::isnan(d)) { memcpy(out, "nan", 3); return 3; }
  // Testing the sign bit instead of d < 0 keeps the minus of -0.0, which prints as "-0.0".
  if (std::signbit(d)) { *o++ = '-'; d = -d; }
  if (std::isinf(d)) { memcpy(o, "inf", 3); return (uint32_t)(o - out) + 3; }
  if (d == 0) { memcpy(o, "0.0", 3); return (uint32_t)(o - out) + 3; }
  char sci[40];
  auto res = std::to_chars(sci, sci + sizeof sci, d, std::chars_format::scientific);
  // sci = D[.DDD]e(+|-)XX
  char digits[24];
  int nd = 0;
  const char* p = sci;
  while (p < res.ptr && *p != 'e') { if (*p != '.') digits[nd++] = *p; p++; }
  int exp = 0;
  bool eneg = false;
  if (p < res.ptr) {
    p++;
    if (*p == '-') { eneg = true; p++; } else if (*p == '+') p++;
    while (p < res.ptr) exp = exp * 10 + (*p++ - '0');
  }
  if (eneg) exp = -exp;
  // 1e15 prints as "1000000000000000.0" but 1e16 as "1e+16"; 0.0001 stays fixed while 0.00001
  // becomes "1e-05".
  if (exp >= -4 && exp < 16) {
    if (exp >= 0) {
      // Positions past the last digit are filled with zeros: 1500.0 has digits "15" and exp 3,
      // giving "1500" and then ".0".
      for (int i = 0; i <= exp; i++) *o++ = i < nd ? digits[i] : '0';
      *o++ = '.';
      if (nd > exp + 1) for (int i = exp + 1; i < nd; i++) *o++ = digits[i];
      else *o++ = '0';
    } else {
      *o++ = '0';
      *o++ = '.';
      // 0.00123 has exp -3, so two zeros go between the point and "123".
      for (int i = 0; i < -exp - 1; i++) *o++ = '0';
      for (int i = 0; i < nd; i++) *o++ = digits[i];
    }
  } else {
    *o++ = digits[0];
    if (nd > 1) { *o++ = '.'; for (int i = 1; i < nd; i++) *o++ = digits[i]; }
    *o++ = 'e';
    *o++ = exp < 0 ? '-' : '+';
    int a = exp < 0 ? -exp : exp;
    // The exponent has at least two digits, and a third only from 100 up: "e-05", "e+300".
    if (a >= 100) *o++ = (char)('0' + a / 100);
    *o++ = (char)('0' + (a / 10) % 10);
    *o++ = (char)('0' + a % 10);
  }
  return (uint32_t)(o - out);
}

Value float_repr(double d) {
  char buf[40];
  uint32_t n = float_repr_buf(d, buf);
  return str_new(buf, n);
}

static bool ci_eq(const char* s, uint32_t n, const char* word) {
  uint32_t k = (uint32_t)strlen(word);
  if (n != k) return false;
  for (uint32_t i = 0; i < n; i++) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = (char)(c + 32);
    if (c != word[i]) return false;
  }
  return true;
}

// Python float syntax: [sign] (digits [. digits] | . digits) [e [sign] digits] | inf | infinity | nan
bool float_parse(const char* s, uint32_t n, double* out) {
  while (n && (*s == ' ' || (*s >= 9 && *s <= 13))) { s++; n--; }
  while (n && (s[n - 1] == ' ' || (s[n - 1] >= 9 && s[n - 1] <= 13))) n--;
  bool neg = false;
  // The sign is removed here because from_chars accepts no '+'. A second sign, as in "+-1", then
  // fails the digit count below.
  if (n && (*s == '+' || *s == '-')) { neg = *s == '-'; s++; n--; }
  if (ci_eq(s, n, "inf") || ci_eq(s, n, "infinity")) { *out = neg ? -HUGE_VAL : HUGE_VAL; return true; }
  if (ci_eq(s, n, "nan")) { *out = neg ? -NAN : NAN; return true; }
  uint32_t i = 0, intd = 0, fracd = 0;
  int lead = 0;       // decimal position of the first non-zero digit
  bool seen_nz = false;
  // lead counts integer digits from the first non-zero one, so "00120" gives 3. With no such
  // digit, the fraction loop sets it to minus the zeros after the point: "0.0012" gives -2.
  while (i < n && s[i] >= '0' && s[i] <= '9') { if (s[i] != '0' || seen_nz) { if (!seen_nz) lead = 0; seen_nz = true; lead++; } i++; intd++; }
  if (i < n && s[i] == '.') {
    i++;
    int zeros = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
      if (!seen_nz) { if (s[i] == '0') zeros++; else { seen_nz = true; lead = -zeros; } }
      i++;
      fracd++;
    }
  }
  // Rejects text without a mantissa digit, such as "", "." and "e5".
  if (intd + fracd == 0) return false;
  int64_t ex = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    i++;
    bool eneg = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) { eneg = s[i] == '-'; i++; }
    if (i >= n) return false;
    // The exponent stops growing once it reaches 100000000, so a long run of digits cannot
    // overflow it. The digits are still consumed.
    while (i < n && s[i] >= '0' && s[i] <= '9') { if (ex < 100000000) ex = ex * 10 + (s[i] - '0'); i++; }
    if (eneg) ex = -ex;
  }
  if (i != n) return false;
  double v = 0;
  auto r = std::from_chars(s, s + n, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // An out-of-range result does not tell overflow from underflow, so the decimal magnitude
    // decides: "1e400" has lead + ex = 401 and becomes infinity, "1e-400" has -399 and becomes
    // zero.
    v = (seen_nz && lead + ex > 0) ? HUGE_VAL : 0.0;
  } else if (r.ec != std::errc() || r.ptr != s + n) {
    return false;
  }
  *out = neg ? -v : v;
  return true;
}

// Reduces the value modulo the prime 2^61 - 1, the scheme CPython uses so that equal numbers of
// different types can hash alike.
int64_t float_hash(double v) {
  const uint64_t P = ((uint64_t)1 << 61) - 1;
  if (std::isinf(v)) return v > 0 ? 314159 : -314159;
  if (std::isnan(v)) return 0;
  int e;
  double m = frexp(v, &e);
  int sign = 1;
  if (m < 0) { sign = -1; m = -m; }
  uint64_t x = 0;
  while (m) {
    // Rotating a 61-bit number left by 28 multiplies it by 2^28 modulo P. Each round moves 28
    // mantissa bits into x, so a 53-bit mantissa needs at most two rounds.
    x = ((x << 28) & P) | x >> (61 - 28);
    m *= 268435456.0;
    e -= 28;
    uint64_t y = (uint64_t)m;
    m -= (double)y;
    x += y;
    if (x >= P) x -= P;
  }
  // 2^61 is 1 modulo P, so the exponent only matters modulo 61, and negative ones map into 0..60.
  // For 1.0 the loop leaves x = 2^27 and e = -27, which becomes 34; rotating by 34 gives 1.
  e = e >= 0 ? e % 61 : 61 - 1 - ((-1 - e) % 61);
  x = ((x << e) & P) | x >> (61 - e);
  int64_t r = (int64_t)x * sign;
  // -1 is not used as a hash, as in CPython, where it signals an error.
  return r == -1 ? -2 : r;
}

// A false result has two meanings: an int too large for a double leaves OverflowError raised,
// while a kind that is not handled here raises nothing. Small ints must be tested first, before
// hdr reads a header.
bool to_double(Value v, double* out) {
  if (is_small(v)) { *out = small_val(v); return true; }
  switch (hdr(v)->kind) {
    case K_FLOAT: *out = float_val(v); return true;
    case K_BOOL: *out = v == V_TRUE; return true;
    case K_INT: {
      bool ovf;
      *out = int_to_double(v, &ovf);
      if (ovf) { raise(TYPE_V(OverflowError), "int too large to convert to float"); return false; }
      return true;
    }
    default: return false;
  }
}

static bool is_odd_integer(double w) { return fmod(fabs(w), 2.0) == 1.0; }

static Value float_pow(double iv, double iw) {
  // This test comes before the NaN tests because anything to the power 0 is 1.0, NaN included.
  if (iw == 0) return float_new(1.0);
  if (std::isnan(iv)) return float_new(iv);
  if (std::isnan(iw)) return float_new(iv == 1.0 ? 1.0 : iw);
  if (std::isinf(iw)) {
    double a = fabs(iv);
    if (a == 1.0) return float_new(1.0);
    // The result is infinite when base and exponent pull the same way: 2.0 ** inf and 0.5 ** -inf
    // give inf, 0.5 ** inf gives 0.0.
    return float_new((iw > 0.0) == (a > 1.0) ? fabs(iw) : 0.0);
  }
  if (std::isinf(iv)) {
    bool odd = is_odd_integer(iw);
    if (iw > 0) return float_new(odd ? iv : fabs(iv));
    // An odd exponent keeps the sign of the base even in a zero: (-inf) ** -3.0 is -0.0.
    return float_new(odd ? copysign(0.0, iv) : 0.0);
  }
  if (iv == 0.0) {
    bool odd = is_odd_integer(iw);
    if (iw < 0) return raise(TYPE_V(ZeroDivisionError), "0.0 cannot be raised to a negative power");
    return float_new(odd ? iv : 0.0);
  }
  bool negate = false;
  if (iv < 0.0) {
    // A negative base with a fractional exponent has no real result, so the complex power takes
    // over. Otherwise pow works on the absolute value and the sign is put back for odd exponents.
    if (iw != floor(iw)) return complex_pow_real(iv, iw);
    iv = -iv;
    negate = is_odd_integer(iw);
  }
  if (iv == 1.0) return float_new(negate ? -1.0 : 1.0);
  double ix = pow(iv, iw);
  // Both operands are finite here, so an infinite result can only be overflow.
  if (std::isinf(ix)) return raise(TYPE_V(OverflowError), "(34, 'Numerical result out of range')");
  return float_new(negate ? -ix : ix);
}

Value float_binop(int op, double a, double b) {
  switch (op) {
    case OP_ADD: return float_new(a + b);
    case OP_SUB: return float_new(a - b);
    case OP_MUL: return float_new(a * b);
    case OP_TRUEDIV:
      if (b == 0) return raise(TYPE_V(ZeroDivisionError), "float division by zero");
      return float_new(a / b);
    case OP_POW: return float_pow(a, b);
    case OP_FLOORDIV: case OP_MOD: case OP_DIVMOD: {
      if (b == 0) {
        return raise(TYPE_V(ZeroDivisionError), op == OP_FLOORDIV ? "float floor division by zero"
                                                : op == OP_MOD ? "float modulo" : "float divmod()");
      }
      double mod = fmod(a, b);
      double div = (a - mod) / b;
      if (mod) {
        // fmod takes the sign of a, Python's modulo that of b. For -7.0 and 2.0, mod is -1 and div
        // -3; the adjustment makes them 1 and -4.
        if ((b < 0) != (mod < 0)) { mod += b; div -= 1.0; }
      } else {
        mod = copysign(0.0, b);
      }
      double floordiv;
      if (div) {
        floordiv = floor(div);
        // div should be whole but may land just below an integer through rounding, so floor is
        // corrected to the nearest one.
        if (div - floordiv > 0.5) floordiv += 1.0;
      } else {
        // A zero quotient keeps the sign of a / b: -0.0 // 3.0 is -0.0.
        floordiv = copysign(0.0, a / b);
      }
      if (op == OP_MOD) return float_new(mod);
      if (op == OP_FLOORDIV) return float_new(floordiv);
      Value q = float_new(floordiv);
      if (!q) return 0;
      Value r = float_new(mod);
      if (!r) return 0;
      Value t = tuple_new(2);
      if (!t) return 0;
      tuple_items(t)[0] = q;
      tuple_items(t)[1] = r;
      return t;
    }
    default: return 0;
  }
}

}  // namespace pyc
