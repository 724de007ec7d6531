// The built-ins of numbers and character codes: bin, oct and hex, chr and
// ord, divmod, pow with a modulus, round, and int's bytes in and out.
#include "pycore/float_text.h"
#include "pycore/library_args.h"
#include <cmath>
#include <cstring>

namespace pyc {

namespace {

// Handles integer work that needs more than one operator call: text in a base, modular powers,
// rounding, and conversion to and from bytes. Arguments are checked and passed through
// int_normalize first, so the helpers can treat bools and ints alike and tell small ints from
// BigInt limbs with is_small. Here the sign is split off before the digits are made, because it
// must precede the prefix: -5 in base 2 becomes '101' and then '-0b101'. A result of 0 means an
// exception is pending.
Value prefixed(Value v, int base, const char* prefix) {
  if (!need_int(v)) return 0;
  Value x = int_normalize(v);
  bool neg = int_sign(x) < 0;
  Value digits = int_to_str(neg ? int_neg(x) : x, base);
  if (!digits) return 0;
  return str_fmt("%s%s%S", neg ? "-" : "", prefix, digits);
}

// Bits are numbered from the least significant, and those past the top read as 0. In a BigInt, bit
// 35 is bit 3 of limb 1; the sign of n is the number's sign and its size the limb count. Callers
// pass non-negative values, since small ints are shifted in two's complement but limbs hold a
// magnitude.
bool int_bit(Value x, uint32_t i) {
  if (is_small(x)) return i < 31 ? (small_val(x) >> i) & 1 : false;
  BigInt* b = as<BigInt>(x);
  uint32_t limb = i / 32;
  if (limb >= (uint32_t)(b->n < 0 ? -b->n : b->n)) return false;
  return (b->d[limb] >> (i % 32)) & 1;
}

// base ** e mod m for e >= 0, m > 0; result in [0, m).
Value mod_pow(Value base, Value e, Value m) {
  Value r = make_small(1);
  Value b = int_mod(base, m);
  if (!b) return 0;
  uint32_t bits = int_bitlen(e);
  // Square and multiply from the top bit down, reducing each time so r stays below m. For 3 ** 5
  // mod 7 the bits are 101, and r goes 1, 3, then 2, then 4 and 5.
  for (uint32_t i = bits; i-- > 0;) {
    r = int_mod(int_mul(r, r), m);
    if (!r) return 0;
    if (int_bit(e, i)) {
      r = int_mod(int_mul(r, b), m);
      if (!r) return 0;
    }
    // A long exponent can run for a while, so a break is polled for at every 64th bit.
    if ((i & 63) == 0 && poll_break("mul")) return raise_interrupt();
  }
  // Needed when e is 0: the loop never runs and r is still 1, which must become 0 for m = 1.
  return int_mod(r, m);
}

// The inverse of a modulo m (m > 0), or 0 with ValueError.
Value mod_inverse(Value a, Value m) {
  Value old_r = int_mod(a, m), r = m, old_s = make_small(1), s = make_small(0);
  if (!old_r) return 0;
  // Extended Euclid that tracks just the factor of a: old_s * a stays congruent to old_r modulo m.
  // For a = 3 and m = 7 it ends with old_r = 1 and old_s = -2, which the last int_mod turns into
  // 5, and 3 * 5 = 15 leaves 1.
  while (int_sign(r) != 0) {
    Value q = int_floordiv(old_r, r);
    if (!q) return 0;
    Value nr = int_sub(old_r, int_mul(q, r));
    Value ns = int_sub(old_s, int_mul(q, s));
    if (!nr || !ns) return 0;
    old_r = r;
    r = nr;
    old_s = s;
    s = ns;
  }
  // old_r is now the greatest common divisor, and an inverse exists just when it is 1.
  if (int_cmp(old_r, make_small(1)) != 0)
    return raise(TYPE_V(ValueError), "base is not invertible for the given modulus");
  return int_mod(old_s, m);
}

Value pow3(Value b, Value e, Value m) {
  if (!is_int(b) || !is_int(e) || !is_int(m))
    return raise(TYPE_V(TypeError), "pow() 3rd argument not allowed unless all arguments are integers");
  b = int_normalize(b);
  e = int_normalize(e);
  m = int_normalize(m);
  if (int_sign(m) == 0) return raise(TYPE_V(ValueError), "pow() 3rd argument cannot be 0");
  bool mneg = int_sign(m) < 0;
  Value am = mneg ? int_neg(m) : m;
  if (!am) return 0;
  // A negative exponent becomes a positive power of the inverse, so what reaches mod_pow is never
  // below 0.
  if (int_sign(e) < 0) {
    b = mod_inverse(b, am);
    if (!b) return 0;
    e = int_neg(e);
    if (!e) return 0;
  }
  Value r = mod_pow(b, e, am);
  if (!r) return 0;
  // The result takes the sign of the modulus: pow(3, 5, -7) computes 5 modulo 7 and returns 5 - 7
  // = -2. Zero is left alone.
  if (mneg && int_sign(r) != 0) r = int_sub(r, am);
  return r;
}

Value round_int(Value x, Value nd) {
  int64_t d;
  // A digit count too large for 64 bits is clamped by sign, which is enough to choose between the
  // cases below.
  if (!int_to_i64(nd, &d)) d = int_sign(nd) < 0 ? INT64_MIN : INT64_MAX;
  if (d >= 0) return x;
  // This cut-off also keeps INT64_MIN from reaching the negation on the next line, where it would
  // overflow.
  if (d < -100000) return make_small(0);
  Value p = int_pow(make_small(10), int_from_i64(-d));
  if (!p) return 0;
  Value q, r;
  if (!int_divmod(x, p, &q, &r)) return 0;
  Value twice = int_add(r, r);
  if (!twice) return 0;
  int c = int_cmp(twice, p);
  // q is the floor and r is never negative, so adding 1 rounds up for both signs. A tie goes to
  // the even q: 25 to tens has q = 2 and stays 20, 35 has q = 3 and becomes 40, and -25 has q = -3
  // and becomes -20.
  if (c > 0 || (c == 0 && int_bit(int_sign(q) < 0 ? int_neg(q) : q, 0))) {
    q = int_add(q, make_small(1));
    if (!q) return 0;
  }
  return int_mul(q, p);
}

}  // namespace

Value bi_bin(Value* args, int n, Value kw) {
  ARGS("bin", AS_ONE, 1, 1);
  return prefixed(args[0], 2, "0b");
}
Value bi_oct(Value* args, int n, Value kw) {
  ARGS("oct", AS_ONE, 1, 1);
  return prefixed(args[0], 8, "0o");
}
Value bi_hex(Value* args, int n, Value kw) {
  ARGS("hex", AS_ONE, 1, 1);
  return prefixed(args[0], 16, "0x");
}

Value bi_chr(Value* args, int n, Value kw) {
  ARGS("chr", AS_ONE, 1, 1);
  if (!need_int(args[0])) return 0;
  int64_t c;
  // Two ranges give two errors: 2**31 does not survive the cast to int32_t and is an
  // OverflowError, while 0x110000 fits and is a ValueError on the next check.
  if (!int_to_i64(int_normalize(args[0]), &c) || c != (int32_t)c)
    return raise(TYPE_V(OverflowError), "Python int too large to convert to C int");
  if (c < 0 || c > 0x10FFFF) return raise(TYPE_V(ValueError), "chr() arg not in range(0x110000)");
  char b[4];
  return str_new(b, utf8_encode((uint32_t)c, b));
}

Value bi_ord(Value* args, int n, Value kw) {
  ARGS("ord", AS_ONE, 1, 1);
  if (kind_of(args[0]) == K_BYTES) {
    uint32_t len = as<Bytes>(args[0])->len;
    if (len != 1)
      return raise(TYPE_V(TypeError), "ord() expected a character, but string of length %d found", (int)len);
    return make_small(as<Bytes>(args[0])->data[0]);
  }
  if (kind_of(args[0]) != K_STR)
    return raise(TYPE_V(TypeError), "ord() expected string of length 1, but %s found", type_name(args[0]));
  if (str_len_chars(args[0]) != 1)
    return raise(TYPE_V(TypeError), "ord() expected a character, but string of length %d found",
                 (int)str_len_chars(args[0]));
  uint32_t cp;
  utf8_decode((const uint8_t*)str_data(args[0]), &cp);
  return make_small((int32_t)cp);
}

Value bi_divmod(Value* args, int n, Value kw) {
  ARGS("divmod", AS_POS, 2, 2);
  return binary_op(OP_DIVMOD, args[0], args[1], false);
}

Value bi_pow(Value* args, int n, Value kw) {
  static const char* const names[] = {"base", "exp", "mod"};
  Value a[3];
  if (!bind_kw_args("pow", names, 3, 2, args, n, kw, a)) return 0;
  if (a[2] && a[2] != V_NONE) return pow3(a[0], a[1], a[2]);
  return binary_op(OP_POW, a[0], a[1], false);
}

Value bi_round(Value* args, int n, Value kw) {
  static const char* const names[] = {"number", "ndigits"};
  Value opt[2];
  if (!bind_kw_args("round", names, 2, 1, args, n, kw, opt)) return 0;
  Value x = opt[0];
  Value nd = opt[1];
  if (nd == V_NONE) nd = 0;
  if (nd && !need_int(nd)) return 0;
  if (is_int(x)) {
    x = int_normalize(x);
    return nd ? round_int(x, int_normalize(nd)) : x;
  }
  if (kind_of(x) != K_FLOAT) return raise(TYPE_V(TypeError), "type %s doesn't define __round__ method", type_name(x));
  double d = float_val(x);
  if (!nd) {
    if (std::isinf(d)) return raise(TYPE_V(OverflowError), "cannot convert float infinity to integer");
    if (std::isnan(d)) return raise(TYPE_V(ValueError), "cannot convert float NaN to integer");
    double r = round(d);
    // round() sends ties away from zero, so a difference of exactly 0.5 is redone to reach the
    // even neighbour: 2.5 first gives 3, then 2 * round(1.25) = 2.
    if (fabs(d - r) == 0.5) r = 2.0 * round(d / 2.0);
    return int_from_double(r);
  }
  int64_t k;
  if (!int_to_i64(int_normalize(nd), &k)) k = int_sign(nd) < 0 ? INT64_MIN : INT64_MAX;
  double r = float_round(d, k);
  // An infinite result is an error only if the input was finite; round(inf, 2) returns inf.
  if (std::isinf(r) && !std::isinf(d)) return raise(TYPE_V(OverflowError), "rounded value too large to represent");
  return float_new(r);
}

// The arguments of to_bytes and from_bytes: two positional or by name, then
// signed= by name only. false with TypeError or ValueError.
static bool bytes_args(const char* fname, const char* first, Value* args, int n, Value kw, Value* a, bool* big,
                       bool* is_signed) {
  // args[0] is the int or class the method was called on, so n may be 3 for two positional
  // arguments, and the message reports n - 1. The limit also keeps the copy into opt within its
  // bounds.
  if (n > 3) {
    raise(TYPE_V(TypeError), "%s() takes at most 2 positional arguments (%d given)", fname, n - 1);
    return false;
  }
  const char* const names[] = {first, "byteorder", "signed"};
  Value opt[3] = {0, 0, 0};
  for (int i = 1; i < n; i++) opt[i - 1] = args[i];
  Value named[3];
  if (!kw_parse(kw, fname, names, named, 3)) return false;
  for (int i = 0; i < 3; i++) {
    if (!named[i]) continue;
    if (opt[i]) {
      raise(TYPE_V(TypeError), "argument for %s() given by name ('%s') and position (%d)", fname, names[i], i + 1);
      return false;
    }
    opt[i] = named[i];
  }
  for (int i = 0; i < 2; i++) {
    if (!opt[i]) {
      raise(TYPE_V(TypeError), "%s() missing required argument '%s' (pos %d)", fname, names[i], i + 1);
      return false;
    }
  }
  Value order = opt[1];
  if (kind_of(order) != K_STR) {
    raise(TYPE_V(TypeError), "%s() argument 'byteorder' must be str, not %s", fname, type_name(order));
    return false;
  }
  *big = str_eq_c(order, "big");
  if (!*big && !str_eq_c(order, "little")) {
    raise(TYPE_V(ValueError), "byteorder must be either 'little' or 'big'");
    return false;
  }
  int t = opt[2] ? obj_truth(opt[2]) : 0;
  if (t < 0) return false;
  *is_signed = t;
  a[0] = opt[0];
  return true;
}

// int.to_bytes(length, byteorder, *, signed=False)
Value int_to_bytes(Value* args, int n, Value kw) {
  Value len_v;
  bool big, is_signed;
  if (!bytes_args("to_bytes", "length", args, n, kw, &len_v, &big, &is_signed)) return 0;
  int64_t len;
  if (!index_value(len_v, &len, "length")) return 0;
  if (len < 0) return raise(TYPE_V(ValueError), "length argument must be non-negative");
  Value x = int_normalize(args[0]);
  bool neg = int_sign(x) < 0;
  if (neg && !is_signed) return raise(TYPE_V(OverflowError), "can't convert negative int to unsigned");
  // the magnitude's bytes, least significant first, must fit the length
  uint32_t mag_limbs = is_small(x) ? 1 : (uint32_t)(as<BigInt>(x)->n < 0 ? -as<BigInt>(x)->n : as<BigInt>(x)->n);
  uint64_t mag_bytes = (uint64_t)mag_limbs * 4;
  Value out = make_bytes(&len_v, 1);
  if (!out) return 0;
  x = int_normalize(args[0]);
  uint8_t* d = as<Bytes>(out)->data;
  bool fits = true;
  for (uint64_t i = 0; i < mag_bytes; i++) {
    uint32_t limb =
        is_small(x) ? (uint32_t)(small_val(x) < 0 ? -(int64_t)small_val(x) : small_val(x)) : as<BigInt>(x)->d[i / 4];
    uint8_t byte = (uint8_t)(limb >> (8 * (i % 4)));
    // Bytes beyond the length may be dropped only if they are zero. Positions above the magnitude
    // are not written, so the loop counts on out starting zero-filled.
    if (i < (uint64_t)len)
      d[i] = byte;
    else if (byte)
      fits = false;
  }
  if (neg) {
    // two's complement over the length
    unsigned carry = 1;
    for (int64_t i = 0; i < len; i++) {
      // Inverts and adds one, carrying upward from the lowest byte: -2 in two bytes goes from 02
      // 00 to FE FF.
      unsigned b = (uint8_t)~d[i] + carry;
      d[i] = (uint8_t)b;
      carry = b >> 8;
    }
  }
  // The top bit must agree with the sign. In one signed byte, 200 is C8 with the bit set and -200
  // becomes 38 with it clear, so both are refused, while -128 is 80 and fits.
  if (fits && is_signed && len > 0) fits = ((d[len - 1] & 0x80) != 0) == neg;
  // With no bytes there is no sign bit to test, and just 0 can be stored.
  if (fits && len == 0) fits = int_sign(x) == 0;
  if (!fits) return raise(TYPE_V(OverflowError), "int too big to convert");
  // The work above is done in little-endian order, so big-endian output is a swap at the end; the
  // middle byte of an odd length stays put.
  if (big)
    for (int64_t i = 0; i < len / 2; i++) {
      uint8_t t = d[i];
      d[i] = d[len - 1 - i];
      d[len - 1 - i] = t;
    }
  return out;
}

// int.from_bytes(bytes, byteorder, *, signed=False), on the class or an int
Value int_from_bytes(Value* args, int n, Value kw) {
  Value src;
  bool big, is_signed;
  if (!bytes_args("from_bytes", "bytes", args, n, kw, &src, &big, &is_signed)) return 0;
  // Other sources go through make_bytes first, so the conversion below always reads a Bytes
  // object. args[0] plays no part in the result.
  Value b = kind_of(src) == K_BYTES ? src : make_bytes(&src, 1);
  if (!b) return 0;
  return int_from_byte_string(as<Bytes>(b)->data, as<Bytes>(b)->len, big, is_signed);
}

}  // namespace pyc
