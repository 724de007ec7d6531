// complex: arithmetic by CPython's formulas (so results and reprs agree),
// comparison for equality, repr, parsing.
#include "pycore/runtime.h"
#include "pycore/classes.h"
#include "pycore/names.h"
#include <cmath>
#include <cstring>

namespace pyc {

// Operands are widened to pairs of doubles, the formulas pass those pairs by value, and
// complex_new puts the final pair on the heap. The division and power helpers raise nothing
// themselves: they return false for a zero divisor or an impossible power of zero, and their
// callers turn that into ZeroDivisionError. V_NOTIMPL marks an operation or operand not handled
// here, while 0 reports failure. Text and constructor arguments are reduced to the same pairs
// before make_complex combines them.
struct C2 { double re, im; };

// Both parts are stored unchanged, so -0.0, infinities and NaN survive.
Value complex_new(double re, double im) {
  Value v = heap_alloc(K_COMPLEX, sizeof(Complex));
  if (!v) return raise_memory();
  as<Complex>(v)->re = re;
  as<Complex>(v)->im = im;
  return v;
}

// Real kinds get an imaginary part of 0. False means either an unsupported kind or an int that
// to_double refused; to_c_special tells the two apart by looking at g_rt.exc.
static bool to_c(Value v, C2* out) {
  Kind k = kind_of(v);
  if (k == K_COMPLEX) { out->re = as<Complex>(v)->re; out->im = as<Complex>(v)->im; return true; }
  if (k == K_FLOAT) { out->re = float_val(v); out->im = 0; return true; }
  if (k == K_INT || k == K_BOOL) { out->im = 0; return to_double(v, &out->re); }
  return false;
}

static C2 c_prod(C2 a, C2 b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

// Scales by the larger part of b instead of squaring both parts, so a large divisor does not
// overflow on the way. For (1+2j)/(3+4j) the second branch runs: ratio 0.75, denom 6.25, result
// 0.44+0.08j.
static bool c_quot(C2 a, C2 b, C2* r) {
  double abs_br = std::fabs(b.re), abs_bi = std::fabs(b.im);
  // A NaN in either part of b makes both comparisons false, and the last branch then gives NaN for
  // both parts.
  if (abs_br >= abs_bi) {
    // abs_br is the larger part here, so zero means that b is zero as a whole. *r stays unset.
    if (abs_br == 0.0) return false;
    double ratio = b.im / b.re, denom = b.re + b.im * ratio;
    *r = {(a.re + a.im * ratio) / denom, (a.im - a.re * ratio) / denom};
  } else if (abs_bi >= abs_br) {
    double ratio = b.re / b.im, denom = b.re * ratio + b.im;
    *r = {(a.re * ratio + a.im) / denom, (a.im * ratio - a.re) / denom};
  } else {
    *r = {NAN, NAN};
  }
  return true;
}

// Works in polar form: the length is |a|**b.re, the angle is that of a times b.re, and an
// imaginary exponent then adjusts both.
static bool c_pow(C2 a, C2 b, C2* r) {
  // Tested before the zero base, so that 0**0 gives 1.
  if (b.re == 0 && b.im == 0) { *r = {1, 0}; return true; }
  // The logarithm of a zero length would be minus infinity, so a zero base is settled here: 0 for
  // a positive real exponent, false for a negative or complex one.
  if (a.re == 0 && a.im == 0) {
    if (b.im != 0 || b.re < 0) return false;
    *r = {0, 0};
    return true;
  }
  double vabs = std::hypot(a.re, a.im);
  double len = std::pow(vabs, b.re);
  double at = std::atan2(a.im, a.re);
  double phase = at * b.re;
  if (b.im != 0) {
    len /= std::exp(at * b.im);
    phase += b.im * std::log(vabs);
  }
  *r = {len * std::cos(phase), len * std::sin(phase)};
  return true;
}

// Square and multiply, for n >= 0. With n = 5 (binary 101) r takes in x, skips x**2 and takes in
// x**4. With n = 0 the loop does not run and r stays 1.
static C2 c_powu(C2 x, long n) {
  C2 r = {1, 0}, p = x;
  long mask = 1;
  while (mask > 0 && n >= mask) {
    if (n & mask) r = c_prod(r, p);
    mask <<= 1;
    p = c_prod(p, p);
  }
  return r;
}

// Small whole exponents use repeated multiplication, which keeps simple cases exact: 1j**2 gives
// -1+0j, where the polar form would leave a tiny imaginary part from sin(pi).
static Value pow_result(C2 a, C2 b) {
  C2 r;
  // NaN fails the floor test and infinity the size test, so the cast to long below sees only whole
  // numbers from -100 to 100.
  if (b.im == 0 && b.re == std::floor(b.re) && std::fabs(b.re) <= 100.0) {
    long n = (long)b.re;
    if (n >= 0) r = c_powu(a, n);
    else if (!c_quot({1, 0}, c_powu(a, -n), &r))
      return raise(TYPE_V(ZeroDivisionError), "0.0 to a negative or complex power");
  } else if (!c_pow(a, b, &r)) {
    return raise(TYPE_V(ZeroDivisionError), "0.0 to a negative or complex power");
  }
  // Infinity from finite operands is an overflow; with an infinite operand it is passed on as a
  // result.
  if (std::isinf(r.re) || std::isinf(r.im)) {
    if (!std::isinf(a.re) && !std::isinf(a.im) && !std::isinf(b.re) && !std::isinf(b.im))
      return raise(TYPE_V(OverflowError), "complex exponentiation");
  }
  return complex_new(r.re, r.im);
}

// Lets two reals have a complex power: -8.0 and 1.0/3 give about 1+1.732j.
Value complex_pow_real(double a, double b) { return pow_result({a, 0}, {b, 0}); }

Value complex_binop(int op, Value av, Value bv) {
  C2 a, b;
  if (!to_c(av, &a) || !to_c(bv, &b)) return V_NOTIMPL;
  switch (op) {
    case OP_ADD: return complex_new(a.re + b.re, a.im + b.im);
    case OP_SUB: return complex_new(a.re - b.re, a.im - b.im);
    case OP_MUL: { C2 r = c_prod(a, b); return complex_new(r.re, r.im); }
    case OP_TRUEDIV: {
      C2 r;
      if (!c_quot(a, b, &r)) return raise(TYPE_V(ZeroDivisionError), "complex division by zero");
      return complex_new(r.re, r.im);
    }
    case OP_POW: return pow_result(a, b);
    // Both operands are known to be numbers by now, so the TypeError is raised here instead of
    // returning V_NOTIMPL.
    case OP_FLOORDIV: case OP_MOD: case OP_DIVMOD:
      return raise(TYPE_V(TypeError), "unsupported operand type(s) for %s: '%s' and '%s'",
                   op == OP_FLOORDIV ? "//" : op == OP_MOD ? "%" : "divmod()", type_name(av), type_name(bv));
    default: return V_NOTIMPL;
  }
}

Value complex_unary(int op, Value a) {
  Complex* c = as<Complex>(a);
  if (op == UN_NEG) return complex_new(-c->re, -c->im);
  if (op == UN_POS) return complex_new(c->re, c->im);
  return V_NOTIMPL;
}

// Ordering operators give V_NOTIMPL. A non-number on either side is simply unequal, not an error.
Value complex_compare(int op, Value a, Value b) {
  if (op != CMP_EQ && op != CMP_NE) return V_NOTIMPL;
  C2 x, y;
  Kind ka = kind_of(a), kb = kind_of(b);
  bool na = ka == K_COMPLEX || ka == K_FLOAT || ka == K_INT || ka == K_BOOL;
  bool nb = kb == K_COMPLEX || kb == K_FLOAT || kb == K_INT || kb == K_BOOL;
  if (!na || !nb) return make_bool(op == CMP_NE);
  // an int compares exactly with the real part
  if ((ka == K_INT || ka == K_BOOL) && kb == K_COMPLEX) {
    Complex* c = as<Complex>(b);
    // Going through a double would round 2**53 + 1 to 2**53 and make it equal to complex(2**53).
    bool eq = c->im == 0 && int_cmp_double(int_normalize(a), c->re) == 0;
    return make_bool(op == CMP_EQ ? eq : !eq);
  }
  // Swapping is valid because == and != are symmetric, and the second call ends in the branch
  // above.
  if ((kb == K_INT || kb == K_BOOL) && ka == K_COMPLEX) return complex_compare(op, b, a);
  if (!to_c(a, &x) || !to_c(b, &y)) return 0;
  bool eq = x.re == y.re && x.im == y.im;
  return make_bool(op == CMP_EQ ? eq : !eq);
}

// A part as complex repr writes it: float repr without a trailing ".0".
static uint32_t part(double d, char* out) {
  uint32_t n = float_repr_buf(d, out);
  // "3.0" comes back with length 1. The buffer itself is not cut, so callers must use the returned
  // length.
  if (n >= 2 && out[n - 2] == '.' && out[n - 1] == '0') n -= 2;
  return n;
}

Value complex_repr(Value v) {
  Complex* c = as<Complex>(v);
  char re[40], im[40];
  uint32_t ni = part(c->im, im);
  StrBuf sb;
  sb_init(&sb);
  // Only a positive zero is dropped: complex(0, 2) prints as 2j, while a real part of -0.0 is
  // still written, in parentheses.
  if (c->re == 0 && !std::signbit(c->re)) {
    sb_add(&sb, im, ni);
    sb_add_char(&sb, 'j');
    return sb_finish(&sb);
  }
  uint32_t nr = part(c->re, re);
  sb_add_char(&sb, '(');
  sb_add(&sb, re, nr);
  // Negative text brings its own sign, so the plus is added only when there is none.
  if (im[0] != '-') sb_add_char(&sb, '+');
  sb_add(&sb, im, ni);
  sb_add(&sb, "j)", 2);
  return sb_finish(&sb);
}

int64_t complex_hash(Value v) {
  Complex* c = as<Complex>(v);
  // Unsigned arithmetic lets the product and sum wrap without undefined behaviour.
  uint64_t h = (uint64_t)float_hash(c->re) + 1000003ull * (uint64_t)float_hash(c->im);
  int64_t r = (int64_t)h;
  // -1 is never returned, as in CPython, where it signals an error.
  return r == -1 ? -2 : r;
}

// hypot avoids overflow in the intermediate squares, so an infinite result from finite parts means
// the length itself is too large.
Value complex_abs(Value v) {
  Complex* c = as<Complex>(v);
  double r = std::hypot(c->re, c->im);
  if (std::isinf(r) && !std::isinf(c->re) && !std::isinf(c->im)) return raise(TYPE_V(OverflowError), "absolute value too large");
  return float_new(r);
}

Value complex_conjugate(Value* a, int, Value) { return complex_new(as<Complex>(a[0])->re, -as<Complex>(a[0])->im); }

// Returns false for malformed text and leaves the raising to make_complex. One pair of parentheses
// is allowed, with spaces inside and white space outside.
static bool parse_complex(const char* s, uint32_t n, C2* out) {
  while (n && (*s == ' ' || *s == '\t' || *s == '\n')) { s++; n--; }
  while (n && (s[n - 1] == ' ' || s[n - 1] == '\t' || s[n - 1] == '\n')) n--;
  if (n >= 2 && s[0] == '(' && s[n - 1] == ')') {
    s++;
    n -= 2;
    while (n && *s == ' ') { s++; n--; }
    while (n && s[n - 1] == ' ') n--;
  }
  if (!n) return false;
  // Without a final j or J the text is a plain real number; the comma expression sets im and
  // yields true.
  if ((s[n - 1] | 0x20) != 'j') return float_parse(s, n, &out->re) && ((out->im = 0), true);
  // find where the imaginary part starts: the last sign not after an 'e'
  uint32_t split = 0;
  // Starting at 1 leaves a leading sign alone. In "1e-5+2e+3j" the exponent signs are skipped and
  // split is 4, giving "1e-5" and "+2e+3".
  for (uint32_t i = 1; i + 1 < n; i++)
    if ((s[i] == '+' || s[i] == '-') && (s[i - 1] | 0x20) != 'e') split = i;
  const char* is = s + split;
  uint32_t in = n - 1 - split;
  out->re = 0;
  if (split && !float_parse(s, split, &out->re)) return false;
  // A bare j or a lone sign before it stands for one: "1-j" has imaginary part -1.
  if (in == 0 || (in == 1 && (is[0] == '+' || is[0] == '-'))) {
    out->im = in == 1 && is[0] == '-' ? -1.0 : 1.0;
    return true;
  }
  return float_parse(is, in, &out->im);
}

// complex() also takes objects with __float__ or __index__, and as its first
// argument with __complex__:
// 1 done, 0 not a number, -1 error.
static int to_c_special(Value v, C2* out, bool* is_complex, bool first) {
  if (to_c(v, out)) return 1;
  // A pending exception means a number that failed to convert, so the other protocols are not
  // tried.
  if (g_rt.exc) return -1;
  if (Value f = first ? user_special(v, NM_complex) : 0) {
    Value r = call_object(f, &v, 1, 0);
    if (!r) return -1;
    if (kind_of(r) != K_COMPLEX) {
      raise(TYPE_V(TypeError), "__complex__ returned non-complex (type %s)", type_name(r));
      return -1;
    }
    *is_complex = true;
    return to_c(r, out) ? 1 : -1;
  }
  out->im = 0;
  return real_value(v, &out->re);
}

Value make_complex(Value* args, int n, Value kw) {
  static const char* const names[] = {"real", "imag"};
  Value opt[2];
  if (!kw_parse(kw, "complex", names, opt, 2)) return 0;
  if (n > 2) return raise(TYPE_V(TypeError), "complex() takes at most 2 arguments (%d given)", n);
  for (int i = 0; i < n; i++) opt[i] = args[i];
  if (!opt[0] && !opt[1]) return complex_new(0, 0);
  if (opt[0] && kind_of(opt[0]) == K_STR) {
    if (opt[1]) return raise(TYPE_V(TypeError), "complex() can't take second arg if first is a string");
    C2 c;
    if (!parse_complex(str_data(opt[0]), str_len_bytes(opt[0]), &c))
      return raise(TYPE_V(ValueError), "complex() arg is a malformed string");
    return complex_new(c.re, c.im);
  }
  C2 r = {0, 0}, i = {0, 0};
  bool r_complex = opt[0] && kind_of(opt[0]) == K_COMPLEX, i_complex = opt[1] && kind_of(opt[1]) == K_COMPLEX;
  int got = opt[0] ? to_c_special(opt[0], &r, &r_complex, true) : 1;
  if (got < 0) return 0;
  if (!got)
    return raise(TYPE_V(TypeError), "complex() first argument must be a string or a number, not '%s'", type_name(opt[0]));
  if (opt[1]) {
    if (kind_of(opt[1]) == K_STR) return raise(TYPE_V(TypeError), "complex() second arg can't be a string");
    got = to_c_special(opt[1], &i, &i_complex, false);
    if (got < 0) return 0;
    if (!got)
      return raise(TYPE_V(TypeError), "complex() second argument must be a number, not '%s'", type_name(opt[1]));
  }
  // as CPython: parts of complex arguments fold in, plain numbers stay as they are (-0.0 kept)
  double re = i_complex ? r.re - i.im : r.re;
  // The result is r + i*1j: complex(1+2j, 3+4j) has real part 1-4 = -3 and imaginary part 3+2 = 5.
  // Adding a plain 0.0 would turn an imaginary -0.0 into 0.0, hence the r_complex test.
  double im = opt[1] ? (r_complex ? i.re + r.im : i.re) : r.im;
  return complex_new(re, im);
}

}  // namespace pyc
