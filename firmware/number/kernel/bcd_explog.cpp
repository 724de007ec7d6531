// Powers of ten, exponentials, logarithms and x^y on the extended form,
// built on the power-of-ten and logarithm engines.
#include <cstring>

#include "firmware/number/kernel/bcd_fixed.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

static bool is_zero_record(const BcdExt* x) {
  uint16_t w = bcd_exp_word(x);
  if (w == 0 || w == kBcdSignBit) return true;
  for (int i = 0; i < 12; ++i)
    if (x->bytes[i]) return false;
  return true;
}

static bool is_negative(const BcdExt* x) { return bcd_exp_word(x) >= kBcdSignBit; }

static void set_one(BcdExt* x, bool negative) {
  std::memset(x->bytes, 0, 16);
  x->bytes[0] = 0x01;
  bcd_set_exp_word(x, negative ? 0x6000 : kBcdExpOne);
}

static void set_int(BcdExt* x, long v) {
  bool neg = v < 0;
  BcdFixed m = static_cast<BcdFixed>(neg ? -v : v);
  bcd_ext_from_fixed(x, m, 0, neg);
}

static int exponent_of(const BcdExt* x) { return bcd_exponent_of(bcd_exp_ptr(x)); }

// ---- power-of-ten engine ----

// 10^f - 1 for the fraction part f of |x|, as a record (normalised);
// *int_part receives the integer part 0..999; returns false when |x| >= 1000.
static bool pow10_engine(const BcdExt* x, BcdExt* y, int* int_part) {
  int e = exponent_of(x);
  BcdFixed digits = bcd_fixed_of_digits(x->bytes);  // D1 at nibble 1, nibble 0 the units place
  digits %= bcd_fixed_pow10(23);                     // a tag or carry nibble has no place here
  int k0;
  *int_part = 0;
  BcdFixed a;
  if (e >= 0) {
    if (e >= 3) return false;
    // Integer digits D1..D(e+1) leave; the fraction keeps its place.
    BcdFixed scaled = digits * bcd_fixed_pow10(e + 1);
    BcdFixed unit = bcd_fixed_pow10(23);
    *int_part = static_cast<int>(scaled / unit);
    a = scaled % unit;
    k0 = 0;
  } else {
    // |x| * 10^k0 with D1 at the first decimal. The table index stops at
    // 23 but the start does not: capping it would shift f's digits out
    // and make 10^x - 1 of x below 1E-24 lose digits, below 1E-46 all.
    k0 = -1 - e;
    a = digits;
  }
  uint8_t* q = g_bcd.counts;
  bcd_pdiv_table(&a, false, k0, 23, q);
  BcdFixed p = bcd_pmul_product(q, k0, 23);
  bcd_ext_from_fixed(y, p, -kBcdFixedDecimals - k0, false);
  return true;
}

void bcd_pow10(BcdExt* x) {
  if (is_zero_record(x)) {
    set_one(x, false);
    return;
  }
  bool neg = is_negative(x);
  BcdExt* y = &g_bcd.scratch[0];
  int n;
  if (!pow10_engine(x, y, &n)) {
    if (neg) std::memset(x->bytes, 0, 16);
    else bcd_set_plus_inf(x);
    return;
  }
  bcd_add(y, &bcd_const_one);  // 10^f
  // Scale by the integer part.
  uint32_t w = bcd_word_add(bcd_exp_word(y), bcd_bin_to_bcd(static_cast<uint32_t>(n)));
  bcd_set_exp_word(y, static_cast<uint16_t>(w));
  if (neg) {
    BcdExt* d = &g_bcd.scratch[1];
    *d = *y;
    set_one(x, false);
    bcd_div(x, d);
  } else {
    *x = *y;
  }
}

void bcd_exp(BcdExt* x) {
  bcd_mul(x, &bcd_const_log10_e);
  if (bcd_classify_ext(x) != kBcdClassFinite) {
    bool neg = is_negative(x);
    if (neg) std::memset(x->bytes, 0, 16);
    else bcd_set_plus_inf(x);
    return;
  }
  bcd_pow10(x);
}

void bcd_pow10_minus1(BcdExt* x) {
  if (is_zero_record(x)) {
    std::memset(x->bytes, 0, 16);
    return;
  }
  bool neg = is_negative(x);
  if (exponent_of(x) >= 0) {
    bcd_pow10(x);
    if (bcd_tag(x) == kBcdTagNumber) {
      BcdExt m1;
      set_one(&m1, true);
      bcd_add(x, &m1);
    }
    return;
  }
  BcdExt* y = &g_bcd.scratch[0];
  int n;
  pow10_engine(x, y, &n);
  if (!neg) {
    *x = *y;
    return;
  }
  // 10^-a - 1 = -y / (1 + y), as -1 / (1 / y + 1).
  if (is_zero_record(y)) {
    std::memset(x->bytes, 0, 16);
    return;
  }
  BcdExt* t = &g_bcd.scratch[1];
  set_one(t, false);
  bcd_div(t, y);
  bcd_add(t, &bcd_const_one);
  set_one(x, true);
  bcd_div(x, t);
}

// ---- logarithm engine ----

// log10(target / b) from A = (target - b) * 10^k and B = b, as a fixed value
// scaled by 10^k (the table sum).
static BcdFixed log_engine(BcdFixed a, BcdFixed b, int k) {
  uint8_t* q = g_bcd.counts;
  bcd_pdiv_log(&a, &b, k, 23, q);
  return bcd_pmul_table(q, false, k, 23);
}

// log10(1 + u) into x from a = |u| * 10^k0 (first digit at the units place)
// and b = 1 + u, both with 23 decimals: the engine's ratio is (b + |u|) / b
// for a negative u, so that A starts at |u| itself and every digit of u
// counts, whatever survived of it in b.
static void log10_1p_engine(BcdExt* x, BcdFixed a, BcdFixed b, int k0, bool neg) {
  bcd_ext_from_fixed(x, log_engine(a, b, k0), -kBcdFixedDecimals - k0, neg);
}

// x within 1E-3 of 1: 1.000... (e = 0) or 0.999... (e = -1). There the ratio
// m - 1 or 10 - m taken to 23 decimals would leave the logarithm only as
// many significant digits as lie after its leading zeros.
static bool near_one(const BcdExt* x, int e) {
  const uint8_t* d = x->bytes;
  if (e == 0)
    return bcd_nibble(d, 1) == 1 && bcd_nibble(d, 2) == 0 && bcd_nibble(d, 3) == 0 && bcd_nibble(d, 4) == 0;
  return e == -1 && bcd_nibble(d, 1) == 9 && bcd_nibble(d, 2) == 9 && bcd_nibble(d, 3) == 9;
}

// Digits of a nonzero fixed value (1 for 1 .. 9).
static int digit_count(BcdFixed v) {
  int n = 1;
  while (n < 39 && v >= bcd_fixed_pow10(n)) ++n;
  return n;
}

// m = D1.D2... of a nonzero x with its units digit (D1) moved to the units
// place, 23 decimals.
static BcdFixed mantissa_of(const BcdExt* x) { return (bcd_fixed_of_digits(x->bytes) % bcd_fixed_pow10(23)) * 10u; }

// x - 1 = +-u of an x near_one, with 23 decimals: exact, since m has 22
// decimals and so x of e = -1 fits in 23.
static BcdFixed distance_from_one(BcdFixed mf, bool below) {
  return below ? (bcd_fixed_pow10(24) - mf) / 10u : mf - bcd_fixed_pow10(23);
}

// ln(1 + u) for u = -+w (w with 23 decimals, 0 < w <= 1E-3) by its series,
// rounded half up to 23 digits. log10 / log10(e) would end each of the two
// 23-digit steps with a cut, and the cuts show in the last digits.
static void ln_1p_series(BcdExt* x, BcdFixed w, bool below) {
  // p = w^n with its leading term scaled to 37 digits; each further power
  // is 3 digits smaller at least, so the sum keeps 14 or 15 guard digits.
  int scale = 37 - digit_count(w);
  BcdFixed p = w * bcd_fixed_pow10(scale);
  BcdFixed plus = p, minus = 0;
  for (unsigned n = 2; (p = bcd_fixed_mul_shr(p, w, kBcdFixedDecimals)) != 0; ++n) {
    // ln(1 + w) alternates; ln(1 - w) = -(w + w^2 / 2 + w^3 / 3 + ...).
    if (below || n % 2) plus += p / n;
    else minus += p / n;
  }
  BcdFixed sum = plus - minus;
  BcdFixed cut = bcd_fixed_pow10(digit_count(sum) - 23);
  sum = (sum + cut / 2) / cut;
  bcd_ext_from_fixed(x, sum * cut, -kBcdFixedDecimals - scale, below);
}

// log10 x, or ln x when natural: near 1 each takes its own path from the
// exact x - 1, elsewhere ln is log10 x / log10(e).
static void logarithm(BcdExt* x, bool natural) {
  if (is_zero_record(x)) {
    std::memset(x->bytes, 0, 16);
    bcd_set_minus_inf(x);
    return;
  }
  int e = exponent_of(x);
  BcdFixed mf = mantissa_of(x);
  BcdFixed one = bcd_fixed_pow10(23), ten = bcd_fixed_pow10(24);
  if (near_one(x, e)) {
    bool neg = e < 0;
    BcdFixed u = distance_from_one(mf, neg);
    if (u == 0) {
      std::memset(x->bytes, 0, 16);
    } else if (natural) {
      ln_1p_series(x, u, neg);
    } else {  // the path of log10(1 + u)
      int k0 = kBcdFixedDecimals + 1 - digit_count(u);
      log10_1p_engine(x, u * bcd_fixed_pow10(k0), neg ? mf / 10u : one, k0, neg);
    }
    return;
  }
  BcdFixed l;
  // An exact power of ten takes the ratio 1 on either side, so that its
  // logarithm is the exact integer e (the ratio 10 would leave the engine's
  // remainder in the last digit).
  if (e >= 0 || mf == one) {
    l = log_engine(mf - one, one, 0);
  } else {
    l = log_engine(ten - mf, mf, 0);
  }
  BcdExt* lr = &g_bcd.scratch[0];
  bcd_ext_from_fixed(lr, l, -kBcdFixedDecimals, false);
  if (e >= 0 || mf == one) {
    set_int(x, e);
    bcd_add(x, lr);
  } else {
    set_int(x, e + 1);
    bcd_sub(x, lr);
  }
  if (natural && bcd_tag(x) == kBcdTagNumber) bcd_div(x, &bcd_const_log10_e);
}

void bcd_log10(BcdExt* x) { logarithm(x, false); }

void bcd_ln(BcdExt* x) { logarithm(x, true); }

void bcd_log10_1p(BcdExt* x) {
  if (is_zero_record(x)) {
    std::memset(x->bytes, 0, 16);
    return;
  }
  int e = exponent_of(x);
  bool neg = is_negative(x);
  if (!neg && e >= 1) {  // x >= 10
    bcd_add(x, &bcd_const_one);
    bcd_log10(x);
    return;
  }
  if (neg) {
    // From x = -0.5 down the counts would grow without bound: take the
    // logarithm of 1 + x itself (-infinity at x = -1).
    BcdExt mag = *x, half;
    bcd_negate(bcd_exp_ptr(&mag));
    std::memset(half.bytes, 0, 16);
    half.bytes[0] = 0x05;
    bcd_set_exp_word(&half, 0x0999);
    if (bcd_compare_ext(&mag, &half) != 2) {
      bcd_add(x, &bcd_const_one);
      bcd_log10(x);
      return;
    }
  }
  BcdFixed digits = bcd_fixed_of_digits(x->bytes) % bcd_fixed_pow10(23);  // D1 at nibble 1
  int k0 = -e;  // the entry of x's first significant digit
  // A = |x| * 10^k0 with its first digit at the units place.
  BcdFixed a = digits * 10u;
  BcdFixed one = bcd_fixed_pow10(23);
  if (!neg) {
    log10_1p_engine(x, a, one, k0, false);
  } else {
    BcdExt* s = &g_bcd.scratch[1];
    *s = *x;
    bcd_add(s, &bcd_const_one);  // 1 + x, cut to 23 digits
    BcdFixed b = bcd_fixed_of_digits(s->bytes) % bcd_fixed_pow10(23);
    b = bcd_fixed_shr(b * 10u, -exponent_of(s));  // 1 + x with 23 decimals
    log10_1p_engine(x, a, b, k0, true);
  }
}

void bcd_ln_1p(BcdExt* x) {
  bcd_log10_1p(x);
  if (bcd_tag(x) == kBcdTagNumber) bcd_div(x, &bcd_const_log10_e);
}

// ---- powers ----

void bcd_pow(BcdExt* x, const BcdExt* y) {
  bool neg_result = false;
  if (is_negative(x)) {
    bcd_negate(bcd_exp_ptr(x));
    int ey = exponent_of(y);
    if (ey < 0) {
      x->bytes[0] = 0x80;
      return;
    }
    if (ey < 23) {
      // The last nonzero digit of y decides: a fraction is undefined, an odd
      // units digit makes the result negative.
      int last = 0;
      for (int i = 23; i >= 1; --i)
        if (bcd_nibble(y->bytes, i)) { last = i; break; }
      if (last > ey + 1) {
        x->bytes[0] = 0x80;
        return;
      }
      neg_result = (bcd_nibble(y->bytes, ey + 1) & 1) != 0;
    }
  }
  bcd_log10(x);
  if (bcd_tag(x) != kBcdTagNumber) return;
  if (is_zero_record(x)) {
    set_one(x, neg_result);
    return;
  }
  bcd_mul(x, y);
  if (bcd_tag(x) != kBcdTagNumber) {
    if (is_negative(x)) std::memset(x->bytes, 0, 16);
    else bcd_set_plus_inf(x);
    return;
  }
  bcd_pow10(x);
  uint16_t w = bcd_exp_word(x);
  if (neg_result && w != 0) bcd_set_exp_word(x, static_cast<uint16_t>(w + kBcdSignBit));
}
