// Integers of any size: small ints are tagged words, the rest BigInt objects
// of 32-bit limbs with a sign. Every result is normalised: a value that fits
// a small int is one.
#include "pycore/runtime.h"
#include <cstring>
#include <cmath>

namespace pyc {

namespace {

// A read-only view of any int's magnitude and sign.
struct Mag {
  // Limbs run from the least significant up. d points at buf for small ints and bools and into the
  // BigInt itself otherwise, so a Mag must not be copied or outlive the value it views.
  const uint32_t* d;
  uint32_t n;
  bool neg;
  uint32_t buf[2];
};

// A small int has no header to read, so is_small is tested first. In a BigInt the sign of n is the
// sign of the number and its absolute value the limb count. For small ints and bools the leading
// zero limbs are left out, so zero gives n = 0 with neg false.
void view(Value v, Mag* m) {
  int64_t x;
  if (is_small(v)) x = small_val(v);
  else if (hdr(v)->kind == K_BOOL) x = (v == V_TRUE);
  else {
    BigInt* b = as<BigInt>(v);
    m->neg = b->n < 0;
    m->n = (uint32_t)(b->n < 0 ? -b->n : b->n);
    m->d = b->d;
    return;
  }
  m->neg = x < 0;
  uint64_t u = x < 0 ? (uint64_t)(-x) : (uint64_t)x;
  m->buf[0] = (uint32_t)u;
  m->buf[1] = (uint32_t)(u >> 32);
  m->n = m->buf[1] ? 2 : (m->buf[0] ? 1 : 0);
  m->d = m->buf;
}

// Scratch limbs: on the stack when small, else a raw heap block.
struct Scratch {
  uint32_t local[64];
  Value raw = 0;
  uint32_t* p = nullptr;
  // Call it once per object, since a second heap block would replace the first in raw and the
  // first would not be freed. The n limbs start at zero because mag_mul, mag_shl and the quotient
  // of mag_qr build on that. After false the caller just returns 0.
  bool get(uint64_t n) {
    if (n <= 64) { p = local; memset(p, 0, n * 4 + 4); return true; }
    // The cap keeps n * 4 at 2^30 or less, so the byte count fits the 32-bit size below.
    if (n > 0x10000000) { raise_memory(); return false; }
    raw = raw_new((uint32_t)(n * 4));
    if (!raw) return false;
    p = (uint32_t*)raw_data(raw);
    memset(p, 0, n * 4);
    return true;
  }
  // Frees the heap block on every return path, so p must not be used after the Scratch goes out of
  // scope.
  ~Scratch() { if (raw) heap_free(raw); }
};

// Gives the length without leading zero limbs: {5, 0, 0} has 1, and an all-zero number has 0.
uint32_t strip(const uint32_t* d, uint32_t n) {
  while (n && d[n - 1] == 0) n--;
  return n;
}

// The common exit for computed magnitudes: it strips, picks the small form when the value fits,
// and otherwise copies d, so callers may pass scratch limbs of generous length. A zero magnitude
// ignores neg, so there is no negative zero.
Value make_int(bool neg, const uint32_t* d, uint32_t n) {
  n = strip(d, n);
  if (n == 0) return make_small(0);
  if (n <= 2) {
    uint64_t u = d[0] | (n == 2 ? (uint64_t)d[1] << 32 : 0);
    // The negative side reaches one further than SMALL_MAX, as in two's complement, hence the
    // extra 1 when neg is set.
    if (u <= (uint64_t)SMALL_MAX + (neg ? 1 : 0)) return make_small(neg ? -(int32_t)(int64_t)u : (int32_t)u);
  }
  // Keeps n * 4 below 2^31, so the size passed to heap_alloc cannot wrap and n fits the signed
  // count.
  if (n > 0x1FFFFFF0) return raise_memory();
  Value v = heap_alloc(K_INT, sizeof(BigInt) + n * 4);
  if (!v) return raise_memory();
  BigInt* b = as<BigInt>(v);
  b->n = neg ? -(int32_t)n : (int32_t)n;
  memcpy(b->d, d, n * 4);
  return v;
}

// Both numbers must come without leading zero limbs, because a different length settles the answer
// before a limb is looked at.
int mag_cmp(const uint32_t* a, uint32_t an, const uint32_t* b, uint32_t bn) {
  if (an != bn) return an < bn ? -1 : 1;
  for (uint32_t i = an; i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// out has max(an, bn) + 1 limbs.
void mag_add(const uint32_t* a, uint32_t an, const uint32_t* b, uint32_t bn, uint32_t* out) {
  // With the longer number in a, only b needs the bounds test, and the last carry lands in
  // out[an].
  if (an < bn) { const uint32_t* t = a; a = b; b = t; uint32_t tn = an; an = bn; bn = tn; }
  uint64_t carry = 0;
  for (uint32_t i = 0; i < an; i++) {
    carry += (uint64_t)a[i] + (i < bn ? b[i] : 0);
    out[i] = (uint32_t)carry;
    carry >>= 32;
  }
  out[an] = (uint32_t)carry;
}

// a >= b; out has an limbs.
void mag_sub(const uint32_t* a, uint32_t an, const uint32_t* b, uint32_t bn, uint32_t* out) {
  int64_t borrow = 0;
  for (uint32_t i = 0; i < an; i++) {
    // 0 - 1 gives t = -1, so 2^32 is added back and the next limb pays a borrow of 1. No borrow is
    // left at the end because a >= b.
    int64_t t = (int64_t)a[i] - (i < bn ? b[i] : 0) - borrow;
    borrow = t < 0;
    out[i] = (uint32_t)(t + (borrow ? ((int64_t)1 << 32) : 0));
  }
}

// out has an + bn limbs, zeroed by the caller.
// Long products ask the port every 51 rows whether to stop (the result is
// then garbage and the caller raises).
void mag_mul(const uint32_t* a, uint32_t an, const uint32_t* b, uint32_t bn, uint32_t* out) {
  for (uint32_t i = 0; i < an; i++) {
    // The first poll comes at i = 50, and a short b skips polling because its rows are cheap.
    // int_mul looks at interrupt_pending() afterwards and drops the partial product.
    if (i % 51 == 50 && bn > 50 && poll_break("mul")) return;
    uint64_t carry = 0, ai = a[i];
    if (!ai) continue;
    for (uint32_t j = 0; j < bn; j++) {
      // The largest sum is (2^32 - 1)^2 + 2 * (2^32 - 1) = 2^64 - 1, so carry cannot overflow.
      carry += ai * b[j] + out[i + j];
      out[i + j] = (uint32_t)carry;
      carry >>= 32;
    }
    out[i + bn] = (uint32_t)carry;
  }
}

// q = a / d (an limbs), returns the remainder.
uint32_t mag_div_small(const uint32_t* a, uint32_t an, uint32_t d, uint32_t* q) {
  uint64_t r = 0;
  for (uint32_t i = an; i-- > 0;) {
    // r stays below d, so each quotient digit fits 32 bits. a[i] is read before q[i] is written,
    // which lets int_to_str pass the same array for both.
    uint64_t cur = (r << 32) | a[i];
    q[i] = (uint32_t)(cur / d);
    r = cur % d;
  }
  return (uint32_t)r;
}

// Knuth's algorithm D: q (m - n + 1 limbs) and r (n limbs) of u / v, n >= 2, m >= n.
bool mag_divmod(const uint32_t* u, uint32_t m, const uint32_t* v, uint32_t n, uint32_t* q, uint32_t* r) {
  Scratch sv, su;
  if (!sv.get(n) || !su.get(m + 1)) return false;
  uint32_t* vn = sv.p;
  uint32_t* un = su.p;
  // Shifting both numbers left until the divisor's top bit is set keeps the digit estimates below
  // close. The quotient is unchanged and only the remainder has to be shifted back. A shift of 0
  // is handled apart, since shifting a 32-bit limb by 32 is undefined.
  int s = __builtin_clz(v[n - 1]);
  for (uint32_t i = n - 1; i > 0; i--) vn[i] = (v[i] << s) | (s ? v[i - 1] >> (32 - s) : 0);
  vn[0] = v[0] << s;
  un[m] = s ? u[m - 1] >> (32 - s) : 0;
  for (uint32_t i = m - 1; i > 0; i--) un[i] = (u[i] << s) | (s ? u[i - 1] >> (32 - s) : 0);
  un[0] = u[0] << s;
  const uint64_t b = (uint64_t)1 << 32;
  for (int64_t j = (int64_t)m - n; j >= 0; j--) {
    // Estimates one quotient digit from the top two limbs of the running remainder and the top
    // limb of the divisor.
    uint64_t num = ((uint64_t)un[j + n] << 32) | un[j + n - 1];
    uint64_t qhat = num / vn[n - 1];
    uint64_t rhat = num % vn[n - 1];
    // The second divisor limb corrects an estimate that is too high. Once rhat reaches 2^32 the
    // test could no longer succeed, and rhat << 32 would lose bits.
    while (qhat >= b || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
      qhat--;
      rhat += vn[n - 1];
      if (rhat >= b) break;
    }
    int64_t k = 0, t;
    for (uint32_t i = 0; i < n; i++) {
      uint64_t p = qhat * vn[i];
      t = (int64_t)un[i + j] - k - (int64_t)(p & 0xFFFFFFFFu);
      un[i + j] = (uint32_t)t;
      // k carries both the high half of the product and the borrow; t >> 32 is negative when the
      // subtraction went below zero, so subtracting it raises k.
      k = (int64_t)(p >> 32) - (t >> 32);
    }
    t = (int64_t)un[j + n] - k;
    un[j + n] = (uint32_t)t;
    q[j] = (uint32_t)qhat;
    // A negative t means the digit was still one too high, so one divisor is added back and the
    // final carry cancels the borrow in the top limb.
    if (t < 0) {
      q[j]--;
      uint64_t c = 0;
      for (uint32_t i = 0; i < n; i++) {
        c += (uint64_t)un[i + j] + vn[i];
        un[i + j] = (uint32_t)c;
        c >>= 32;
      }
      un[j + n] += (uint32_t)c;
    }
  }
  // Undoes the normalising shift; un[n] exists because un was given m + 1 limbs and m >= n.
  for (uint32_t i = 0; i < n; i++) r[i] = (un[i] >> s) | (s ? un[i + 1] << (32 - s) : 0);
  return true;
}

// Two limbs {0, 1} stand for 2^32 and give 32 + 1 = 33 bits. Zero is answered early, as
// __builtin_clz(0) is undefined.
uint32_t mag_bitlen(const uint32_t* d, uint32_t n) {
  n = strip(d, n);
  if (!n) return 0;
  return (n - 1) * 32 + (32 - __builtin_clz(d[n - 1]));
}

// out = a << s (out has an + s/32 + 1 limbs, zeroed).
void mag_shl(const uint32_t* a, uint32_t an, uint64_t s, uint32_t* out) {
  // A shift of 33 moves one whole limb and one bit. Each source limb may touch two output limbs,
  // so the pieces are ORed in and out must start zeroed.
  uint32_t w = (uint32_t)(s / 32), bits = (uint32_t)(s % 32);
  for (uint32_t i = 0; i < an; i++) {
    out[i + w] |= a[i] << bits;
    if (bits) out[i + w + 1] |= a[i] >> (32 - bits);
  }
}

// out = a >> s (out has an limbs).
void mag_shr(const uint32_t* a, uint32_t an, uint64_t s, uint32_t* out) {
  uint64_t w = s / 32;
  uint32_t bits = (uint32_t)(s % 32);
  for (uint32_t i = 0; i < an; i++) {
    // Source limbs past the end count as zero, so the upper part of out is filled with zeros and
    // make_int strips it later.
    uint64_t src = i + w;
    uint32_t lo = src < an ? a[src] : 0;
    uint32_t hi = src + 1 < an ? a[src + 1] : 0;
    out[i] = bits ? (lo >> bits) | (hi << (32 - bits)) : lo;
  }
}

// The sign of b comes in as bneg rather than from b.neg, which lets int_sub reuse this by passing
// the opposite sign. Equal signs add the magnitudes; otherwise the smaller is taken from the
// larger, whose sign the result keeps.
Value add_signed(Mag& a, Mag& b, bool bneg) {
  Scratch s;
  uint32_t n = (a.n > b.n ? a.n : b.n) + 1;
  if (!s.get(n)) return 0;
  if (a.neg == bneg) {
    mag_add(a.d, a.n, b.d, b.n, s.p);
    return make_int(a.neg, s.p, n);
  }
  int c = mag_cmp(a.d, a.n, b.d, b.n);
  if (c == 0) return make_small(0);
  if (c > 0) { mag_sub(a.d, a.n, b.d, b.n, s.p); return make_int(a.neg, s.p, a.n); }
  mag_sub(b.d, b.n, a.d, a.n, s.p);
  return make_int(bneg, s.p, b.n);
}

// Truncating quotient and remainder of magnitudes; q and r are scratch outputs.
bool mag_qr(Mag& a, Mag& b, Scratch& q, Scratch& r) {
  // b must be nonzero. When a is smaller than b the quotient is 0, which q already holds from
  // get(), and the remainder is a itself. mag_divmod needs two divisor limbs, so a single limb
  // goes to mag_div_small.
  uint32_t qn = a.n >= b.n ? a.n - b.n + 1 : 1;
  if (!q.get(qn) || !r.get(b.n)) return false;
  if (a.n < b.n || mag_cmp(a.d, a.n, b.d, b.n) < 0) {
    memcpy(r.p, a.d, a.n * 4);
    return true;
  }
  if (b.n == 1) { r.p[0] = mag_div_small(a.d, a.n, b.d[0], q.p); return true; }
  return mag_divmod(a.d, a.n, b.d, b.n, q.p, r.p);
}

// (value) = (q + sticky) * 2^e, q > 0: the nearest double, ties to even.
double round_to_double(uint64_t q, bool sticky, int64_t e, bool* overflow) {
  *overflow = false;
  // q must be nonzero for the bit count. k is the exponent of the lowest bit kept: 53 bits below
  // the top, but no lower than -1074, the smallest subnormal.
  int bl = 64 - __builtin_clzll(q);
  int64_t top = bl + e;
  int64_t k = top - 53;
  if (k < -1074) k = -1074;
  int64_t drop = k - e;
  uint64_t m;
  if (drop <= 0) {
    m = q << (-drop);
  } else if (drop > 64) {
    // More than 64 dropped bits leave less than half of the smallest step, so the result rounds to
    // zero.
    return 0.0;
  } else if (drop == 64) {
    uint64_t half = (uint64_t)1 << 63;
    m = (q > half || (q == half && sticky)) ? 1 : 0;
  } else {
    // For 2^53 + 1, drop is 1, m is 2^52 and rem equals half; m is even, so it stays and the
    // result is 2^53. With sticky set the value lies above the tie and m goes up.
    m = q >> drop;
    uint64_t rem = q & (((uint64_t)1 << drop) - 1);
    uint64_t half = (uint64_t)1 << (drop - 1);
    if (rem > half || (rem == half && (sticky || (m & 1)))) m++;
  }
  if (!m) return 0.0;
  // Tested after rounding, because rounding up can carry into one more bit and push the value past
  // the largest double.
  if ((64 - __builtin_clzll(m)) + k > 1024) { *overflow = true; return HUGE_VAL; }
  return ldexp((double)m, (int)k);
}

// Takes three limbs so that 64 bits remain after a shift of up to 31. The sticky flag covers both
// the cut part of limb w and the whole limbs below it, which round_to_double needs to tell a true
// tie from a value just above it.
uint64_t top64(const uint32_t* d, uint32_t n, uint32_t bl, bool* sticky) {
  // The top 64 bits of the magnitude (bl > 64); sticky = any bit below them.
  uint64_t shift = bl - 64;
  uint32_t w = (uint32_t)(shift / 32), bits = (uint32_t)(shift % 32);
  unsigned __int128 wide = ((unsigned __int128)(w + 2 < n ? d[w + 2] : 0) << 64) |
                           ((unsigned __int128)(w + 1 < n ? d[w + 1] : 0) << 32) | d[w];
  uint64_t out = (uint64_t)(wide >> bits);
  bool st = bits && (d[w] & ((1u << bits) - 1)) != 0;
  for (uint32_t i = 0; i < w && !st; i++) st = d[i] != 0;
  *sticky = st;
  return out;
}

double mag_to_double(const uint32_t* d, uint32_t n, bool* overflow) {
  *overflow = false;
  n = strip(d, n);
  if (!n) return 0.0;
  uint32_t bl = mag_bitlen(d, n);
  if (bl <= 64) {
    uint64_t q = d[0] | (n > 1 ? (uint64_t)d[1] << 32 : 0);
    return round_to_double(q, false, 0, overflow);
  }
  bool sticky;
  uint64_t q = top64(d, n, bl, &sticky);
  return round_to_double(q, sticky, (int64_t)bl - 64, overflow);
}

}  // namespace

Value int_from_i64(int64_t i) {
  if (fits_small(i)) return make_small((int32_t)i);
  // one or two limbs, made without the general normalising
  uint64_t u = i < 0 ? (uint64_t)0 - (uint64_t)i : (uint64_t)i;
  bool two = u >> 32;
  // The size is a template argument, so one and two limbs need separate calls. Both set n to the
  // limb count with the number's sign.
  Value v = two ? heap_alloc_small<sizeof(BigInt) + 8>(K_INT) : heap_alloc_small<sizeof(BigInt) + 4>(K_INT);
  if (!v) return raise_memory();
  BigInt* b = as<BigInt>(v);
  b->n = (two ? 2 : 1) * (i < 0 ? -1 : 1);
  b->d[0] = (uint32_t)u;
  if (two) b->d[1] = (uint32_t)(u >> 32);
  return v;
}

Value int_from_u64(uint64_t u) {
  uint32_t d[2] = {(uint32_t)u, (uint32_t)(u >> 32)};
  return make_int(false, d, 2);
}

// x must be finite; int_cmp_double sorts out NaN and infinities before it calls this. The fraction
// is cut towards zero.
Value int_from_double(double x) {
  x = trunc(x);
  // 9.2e18 lies just under 2^63, so the cast is in range. Larger values have e >= 63, which keeps
  // the shift e - 53 below from going negative.
  if (x > -9.2e18 && x < 9.2e18) return int_from_i64((int64_t)x);
  int e;
  double m = frexp(fabs(x), &e);
  // Turns the fraction into a whole 53-bit number, so that |x| = mant * 2^(e - 53) exactly. For
  // 1e19, e is 64 and the shift is 11.
  uint64_t mant = (uint64_t)ldexp(m, 53);
  uint32_t d[2] = {(uint32_t)mant, (uint32_t)(mant >> 32)};
  Scratch s;
  if (!s.get((e - 53) / 32 + 4)) return 0;
  mag_shl(d, 2, (uint64_t)(e - 53), s.p);
  return make_int(x < 0, s.p, (e - 53) / 32 + 4);
}

Value int_normalize(Value v) {
  if (!is_small(v) && hdr(v)->kind == K_BOOL) return make_small(v == V_TRUE);
  return v;
}

// v must be a heap object, as its header is read at once. Bools and longer ints take the view()
// path. On false the value does not fit and *out is left alone.
bool int_to_i64_big(Value v, int64_t* out) {
  if (hdr(v)->kind == K_INT) {
    // one or two limbs: read directly
    const BigInt* b = as<BigInt>(v);
    if (b->n == 1 || b->n == -1) {
      *out = b->n < 0 ? -(int64_t)b->d[0] : (int64_t)b->d[0];
      return true;
    }
    if (b->n == 2 || b->n == -2) {
      uint64_t u = b->d[0] | (uint64_t)b->d[1] << 32;
      // The negative limit is one higher, so -2^63 is accepted while +2^63 is not.
      if (u > (b->n < 0 ? (uint64_t)1 << 63 : ((uint64_t)1 << 63) - 1)) return false;
      *out = b->n < 0 ? (int64_t)(0 - u) : (int64_t)u;
      return true;
    }
  }
  Mag m;
  view(v, &m);
  if (m.n > 2) return false;
  uint64_t u = m.n == 0 ? 0 : (m.d[0] | (m.n == 2 ? (uint64_t)m.d[1] << 32 : 0));
  if (m.neg) {
    if (u > (uint64_t)1 << 63) return false;
    *out = (int64_t)(0 - u);
  } else {
    if (u >= (uint64_t)1 << 63) return false;
    *out = (int64_t)u;
  }
  return true;
}

// When the magnitude is too large, *overflow is set and the result is an infinity with the sign of
// v, so callers must look at the flag.
double int_to_double(Value v, bool* overflow) {
  *overflow = false;
  if (is_small(v)) return (double)small_val(v);
  Mag m;
  view(v, &m);
  double d = mag_to_double(m.d, m.n, overflow);
  return m.neg ? -d : d;
}

int int_sign(Value v) {
  Mag m;
  view(v, &m);
  return m.n == 0 ? 0 : (m.neg ? -1 : 1);
}

int int_cmp(Value a, Value b) {
  if (is_small(a) && is_small(b)) {
    int32_t x = small_val(a), y = small_val(b);
    return x < y ? -1 : x > y;
  }
  Mag x, y;
  view(a, &x);
  view(b, &y);
  if (x.n == 0 && y.n == 0) return 0;
  bool xneg = x.n && x.neg, yneg = y.n && y.neg;
  if (xneg != yneg) return xneg ? -1 : 1;
  int c = mag_cmp(x.d, x.n, y.d, y.n);
  // Between two negatives the larger magnitude is the smaller number: for -5 and -3 the magnitudes
  // compare as 1 and the result is -1.
  return xneg ? -c : c;
}

int int_cmp_double(Value a, double d) {
  // 2 stands for unordered, so callers must test for it apart from -1, 0 and 1.
  if (std::isnan(d)) return 2;
  if (std::isinf(d)) return d > 0 ? -1 : 1;
  int64_t i;
  // Below 2^53 in magnitude the int converts to a double exactly. Larger ones are compared as
  // integers instead, since converting them could round two different values together.
  if (int_to_i64(a, &i) && i > -(1LL << 53) && i < (1LL << 53)) {
    double x = (double)i;
    return x < d ? -1 : x > d;
  }
  double t = trunc(d);
  Value ti = int_from_double(t);
  if (!ti) return 0;
  int c = int_cmp(a, ti);
  if (c) return c;
  double frac = d - t;
  return frac > 0 ? -1 : (frac < 0 ? 1 : 0);
}

Value int_add(Value a, Value b) {
  if (is_small(a) && is_small(b)) return int_from_i64((int64_t)small_val(a) + small_val(b));
  Mag x, y;
  view(a, &x);
  view(b, &y);
  return add_signed(x, y, y.neg);
}

Value int_sub(Value a, Value b) {
  if (is_small(a) && is_small(b)) return int_from_i64((int64_t)small_val(a) - small_val(b));
  Mag x, y;
  view(a, &x);
  view(b, &y);
  // Subtraction is addition with the sign of b turned round.
  return add_signed(x, y, !y.neg);
}

Value int_mul(Value a, Value b) {
  if (is_small(a) && is_small(b)) return int_from_i64((int64_t)small_val(a) * small_val(b));
  Mag x, y;
  view(a, &x);
  view(b, &y);
  if (!x.n || !y.n) return make_small(0);
  Scratch s;
  if (!s.get((uint64_t)x.n + y.n)) return 0;
  mag_mul(x.d, x.n, y.d, y.n, s.p);
  // Must come before make_int, because an interrupted mag_mul leaves a half-built product in the
  // scratch.
  if (interrupt_pending()) return raise_interrupt();
  return make_int(x.neg != y.neg, s.p, x.n + y.n);
}

// Quotient rounded down and remainder with the sign of b. b must not be zero. Either output
// pointer may be null when that half is not wanted, and the return value only tells success
// (nonzero) from failure (0).
Value int_divmod(Value a, Value b, Value* qo, Value* ro) {
  if (is_small(a) && is_small(b)) {
    int64_t x = small_val(a), y = small_val(b);
    int64_t q = x / y, r = x % y;
    // C++ division cuts towards zero: -7 / 2 gives q = -3, r = -1, which becomes q = -4, r = 1.
    if (r && ((r < 0) != (y < 0))) { q--; r += y; }
    if (qo) *qo = int_from_i64(q);
    if (ro) *ro = int_from_i64(r);
    return make_small(0) | 1;
  }
  Mag x, y;
  view(a, &x);
  view(b, &y);
  Scratch q, r;
  if (!mag_qr(x, y, q, r)) return 0;
  uint32_t qn = x.n >= y.n ? x.n - y.n + 1 : 1;
  bool qneg = x.neg != y.neg;
  bool rzero = strip(r.p, y.n) == 0;
  if (qneg && !rzero) {
    // floor: q = -(q + 1), r = |b| - r with b's sign
    Scratch q2, r2;
    // q + 1 can carry into a new limb, hence qn + 1.
    if (!q2.get(qn + 1) || !r2.get(y.n)) return 0;
    uint32_t one = 1;
    mag_add(q.p, qn, &one, 1, q2.p);
    mag_sub(y.d, y.n, r.p, y.n, r2.p);
    // The 1 stands in for an unwanted result, so the test below fires only on a failed allocation.
    Value qv = qo ? make_int(true, q2.p, qn + 1) : 1;
    if (!qv) return 0;
    Value rv = ro ? make_int(y.neg, r2.p, y.n) : 1;
    if (!rv) return 0;
    if (qo) *qo = qv;
    if (ro) *ro = rv;
    return 1;
  }
  Value qv = qo ? make_int(qneg, q.p, qn) : 1;
  if (!qv) return 0;
  // Here either the remainder is zero or both signs agree, so y.neg is the right sign for it.
  Value rv = ro ? make_int(y.neg, r.p, y.n) : 1;
  if (!rv) return 0;
  if (qo) *qo = qv;
  if (ro) *ro = rv;
  return 1;
}

Value int_floordiv(Value a, Value b) {
  Value q;
  if (!int_divmod(a, b, &q, nullptr)) return 0;
  return q;
}

Value int_mod(Value a, Value b) {
  Value r;
  if (!int_divmod(a, b, nullptr, &r)) return 0;
  return r;
}

uint32_t int_bitlen(Value v) {
  Mag m;
  view(v, &m);
  return mag_bitlen(m.d, m.n);
}

Value int_pow(Value a, Value b) {
  // b >= 0
  int64_t e;
  Mag x;
  view(a, &x);
  if (x.n == 0) return int_sign(b) == 0 ? make_small(1) : make_small(0);
  // Bases 1 and -1 are settled by the parity of the exponent, so even an exponent beyond 64 bits
  // works.
  if (x.n == 1 && x.d[0] == 1) {
    if (!x.neg) return make_small(1);
    Mag y;
    view(b, &y);
    return make_small((y.d[0] & 1) ? -1 : 1);
  }
  // Bit length times exponent estimates the result from above: 10**1000 is counted as 4 * 1000
  // bits. Refusing more bits than the heap holds avoids long work that must fail, and using double
  // keeps the estimate from wrapping.
  if (!int_to_i64(b, &e) || (double)mag_bitlen(x.d, x.n) * (double)e > 8.0 * heap_size()) return raise_memory();
  Value result = make_small(1), base = a;
  // Square and multiply. For 3**5 the result becomes 3, base goes to 9 and 81, then the result
  // becomes 243.
  while (e) {
    if (e & 1) { result = int_mul(result, base); if (!result) return 0; }
    e >>= 1;
    // The square is skipped once no exponent bits remain, as it would be the largest product and
    // go unused.
    if (e) { base = int_mul(base, base); if (!base) return 0; }
  }
  return result;
}

Value int_neg(Value a) {
  // Goes through 64 bits because the negated lowest small int does not fit the small range.
  if (is_small(a)) return int_from_i64(-(int64_t)small_val(a));
  Mag x;
  view(a, &x);
  return make_int(!x.neg, x.d, x.n);
}

Value int_abs(Value a) {
  if (is_small(a)) { int64_t v = small_val(a); return int_from_i64(v < 0 ? -v : v); }
  Mag x;
  view(a, &x);
  return make_int(false, x.d, x.n);
}

Value int_invert(Value a) {  // ~a = -(a + 1)
  Value t = int_add(a, make_small(1));
  return t ? int_neg(t) : 0;
}

Value int_lshift(Value a, Value b) {
  if (int_sign(b) < 0) return raise(TYPE_V(ValueError), "negative shift count");
  Mag x;
  view(a, &x);
  // Comes before the shift is converted, so zero shifted by an enormous count is still zero.
  if (x.n == 0) return make_small(0);
  int64_t s;
  if (!int_to_i64(b, &s)) return raise(TYPE_V(OverflowError), "too many digits in integer");
  if ((uint64_t)s / 8 > heap_size()) return raise_memory();
  // A 32-bit value times at most 2^31 fits 64 bits. Multiplying avoids left-shifting a negative
  // number.
  if (is_small(a) && s < 32) return int_from_i64((int64_t)small_val(a) * ((int64_t)1 << s));
  uint64_t n = x.n + (uint64_t)s / 32 + 1;
  Scratch out;
  if (!out.get(n)) return 0;
  mag_shl(x.d, x.n, (uint64_t)s, out.p);
  return make_int(x.neg, out.p, (uint32_t)n);
}

Value int_rshift(Value a, Value b) {
  if (int_sign(b) < 0) return raise(TYPE_V(ValueError), "negative shift count");
  Mag x;
  view(a, &x);
  int64_t s;
  // With all bits shifted out the floor is 0, or -1 for negatives. A count too large for 64 bits
  // ends here as well.
  if (!int_to_i64(b, &s) || (uint64_t)s >= (uint64_t)x.n * 32) return make_small(x.n && x.neg ? -1 : 0);
  if (is_small(a)) return make_small(small_val(a) >> (s > 31 ? 31 : s));
  Scratch out;
  if (!out.get(x.n)) return 0;
  if (!x.neg) {
    mag_shr(x.d, x.n, (uint64_t)s, out.p);
    return make_int(false, out.p, x.n);
  }
  // floor for negatives: -(((|a| - 1) >> s) + 1)
  Scratch t;
  if (!t.get(x.n + 1)) return 0;
  uint32_t one = 1;
  // For -5 >> 1: 5 - 1 = 4, shifted gives 2, plus 1 gives 3, so the result is -3, the floor of
  // -2.5.
  mag_sub(x.d, x.n, &one, 1, t.p);
  mag_shr(t.p, x.n, (uint64_t)s, out.p);
  Scratch u;
  if (!u.get(x.n + 1)) return 0;
  mag_add(out.p, x.n, &one, 1, u.p);
  return make_int(true, u.p, x.n + 1);
}

Value int_bitop(Value a, Value b, char op) {
  if (is_small(a) && is_small(b)) {
    int32_t x = small_val(a), y = small_val(b);
    return make_small(op == '&' ? (x & y) : op == '|' ? (x | y) : (x ^ y));
  }
  Mag x, y;
  view(a, &x);
  view(b, &y);
  // The extra limb holds the sign in two's complement, so a full top limb is not mistaken for a
  // negative number.
  uint32_t n = (x.n > y.n ? x.n : y.n) + 1;
  Scratch sa, sb;
  if (!sa.get(n) || !sb.get(n)) return 0;
  // two's complement of both in n limbs
  auto tc = [n](Mag& m, uint32_t* out) {
    for (uint32_t i = 0; i < n; i++) out[i] = i < m.n ? m.d[i] : 0;
    if (m.neg && m.n) {
      uint64_t c = 1;
      // Inverts and adds one, with c carrying the one upwards; the same step turns a negative
      // result back into a magnitude below.
      for (uint32_t i = 0; i < n; i++) { c += (uint32_t)~out[i]; out[i] = (uint32_t)c; c >>= 32; }
    }
  };
  tc(x, sa.p);
  tc(y, sb.p);
  for (uint32_t i = 0; i < n; i++)
    sa.p[i] = op == '&' ? (sa.p[i] & sb.p[i]) : op == '|' ? (sa.p[i] | sb.p[i]) : (sa.p[i] ^ sb.p[i]);
  bool neg = sa.p[n - 1] >> 31;
  if (neg) {
    uint64_t c = 1;
    for (uint32_t i = 0; i < n; i++) { c += (uint32_t)~sa.p[i]; sa.p[i] = (uint32_t)c; c >>= 32; }
  }
  return make_int(neg, sa.p, n);
}

Value int_truediv(Value a, Value b) {
  Mag x, y;
  view(a, &x);
  view(b, &y);
  if (y.n == 0) return raise(TYPE_V(ZeroDivisionError), "division by zero");
  bool neg = (x.n && x.neg) != y.neg;
  if (x.n == 0) return float_new(neg ? -0.0 : 0.0);
  uint32_t xb = mag_bitlen(x.d, x.n), yb = mag_bitlen(y.d, y.n);
  // Both convert to doubles exactly, so the single division is the only rounding.
  if (xb <= 53 && yb <= 53) {
    double p = (double)(x.d[0] | (x.n > 1 ? (uint64_t)x.d[1] << 32 : 0));
    double q = (double)(y.d[0] | (y.n > 1 ? (uint64_t)y.d[1] << 32 : 0));
    double r = p / q;
    return float_new(neg ? -r : r);
  }
  int64_t diff = (int64_t)xb - (int64_t)yb;
  // The quotient lies between 2^(diff - 1) and 2^(diff + 1), so these two exits catch only certain
  // overflow and certain zero. Closer cases are left to round_to_double.
  if (diff > 1025) return raise(TYPE_V(OverflowError), "integer division result too large for a float");
  if (diff < -1080) return float_new(neg ? -0.0 : 0.0);
  // Scaling by 2^s gives a quotient of 55 or 56 bits, enough for 53 bits plus rounding. A negative
  // s shifts the divisor up instead of cutting bits off x, so the remainder stays exact.
  int64_t s = 55 - diff;
  Scratch A, B;
  const uint32_t *ad = x.d, *bd = y.d;
  uint32_t an = x.n, bn = y.n;
  if (s > 0) {
    if (!A.get(x.n + s / 32 + 2)) return 0;
    mag_shl(x.d, x.n, (uint64_t)s, A.p);
    ad = A.p;
    an = strip(A.p, x.n + (uint32_t)(s / 32) + 2);
  } else if (s < 0) {
    if (!B.get(y.n + (-s) / 32 + 2)) return 0;
    mag_shl(y.d, y.n, (uint64_t)(-s), B.p);
    bd = B.p;
    bn = strip(B.p, y.n + (uint32_t)((-s) / 32) + 2);
  }
  Mag ma{ad, an, false, {0, 0}}, mb{bd, bn, false, {0, 0}};
  Scratch q, r;
  if (!mag_qr(ma, mb, q, r)) return 0;
  uint32_t qn = strip(q.p, an >= bn ? an - bn + 1 : 1);
  uint64_t qq = q.p[0] | (qn > 1 ? (uint64_t)q.p[1] << 32 : 0);
  // A nonzero remainder means the true quotient is slightly above qq, which matters when the
  // dropped bits look like a tie.
  bool sticky = strip(r.p, bn) != 0;
  bool ovf;
  double d = round_to_double(qq, sticky, -s, &ovf);
  if (ovf) return raise(TYPE_V(OverflowError), "integer division result too large for a float");
  return float_new(neg ? -d : d);
}

// "00".."99": two digits a step.
struct DigitPairs {
  // The pair for v starts at 2 * v: 7 is stored as "07" at position 14.
  char text[200];
  constexpr DigitPairs() : text() {
    for (int i = 0; i < 100; i++) {
      text[2 * i] = (char)('0' + i / 10);
      text[2 * i + 1] = (char)('0' + i % 10);
    }
  }
};
static constexpr DigitPairs kDigitPairs;

// Decimal text of a value that fits 64 bits (str(i) in loops): no scratch blocks.
static Value i64_to_str(int64_t i) {
  // The longest text, that of -2^63, has 20 characters.
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  uint64_t m = i < 0 ? 0 - (uint64_t)i : (uint64_t)i;
  // Fills the buffer from the end: 12345 writes 45, then 23, and the remaining 1 is written alone
  // so that no leading zero appears.
  while (m >= 100) {
    p -= 2;
    memcpy(p, kDigitPairs.text + 2 * (m % 100), 2);
    m /= 100;
  }
  if (m >= 10) {
    p -= 2;
    memcpy(p, kDigitPairs.text + 2 * m, 2);
  } else {
    *--p = (char)('0' + m);
  }
  if (i < 0) *--p = '-';
  uint32_t n = (uint32_t)(end - p);
  Value s = str_new(nullptr, n);  // ASCII: no character count, no copy of a copy
  if (s) memcpy(as<Str>(s)->data, p, n);
  return s;
}

Value int_to_str(Value v, int base) {
  int64_t small;
  if (base == 10 && int_to_i64(v, &small)) return i64_to_str(small);
  Mag x;
  view(v, &x);
  if (x.n == 0) return str_new("0", 1);
  if (base != 10) {
    // Any base other than 10, 16 and 8 is treated as binary. The text gets a minus sign but no
    // prefix.
    int bits = base == 16 ? 4 : base == 8 ? 3 : 1;
    uint32_t bl = mag_bitlen(x.d, x.n);
    uint32_t nd = (bl + bits - 1) / bits;
    Scratch s;
    if (!s.get(nd / 4 + 2)) return 0;
    char* out = (char*)s.p;
    uint32_t pos = 0;
    if (x.neg) out[pos++] = '-';
    for (uint32_t i = nd; i-- > 0;) {
      uint64_t bit = (uint64_t)i * bits;
      uint32_t w = (uint32_t)(bit / 32), o = (uint32_t)(bit % 32);
      uint64_t chunk = x.d[w] >> o;
      // An octal digit can straddle two limbs: digit 10 starts at bit 30 and takes its third bit
      // from the next limb.
      if (o + bits > 32 && w + 1 < x.n) chunk |= (uint64_t)x.d[w + 1] << (32 - o);
      out[pos++] = "0123456789abcdef"[chunk & (base - 1)];
    }
    return str_new(out, pos);
  }
  // Decimal: divide a copy by 10^9 repeatedly.
  Scratch work, chunks;
  // Each division by 10^9 removes more than 29 bits, so 32 / 29 chunks a limb are enough. The copy
  // is needed because the loop divides it down to zero.
  if (!work.get(x.n) || !chunks.get((uint64_t)x.n * 32 / 29 + 2)) return 0;
  memcpy(work.p, x.d, x.n * 4);
  uint32_t n = x.n, nc = 0;
  uint32_t rounds = 0;
  while (n) {
    chunks.p[nc++] = mag_div_small(work.p, n, 1000000000u, work.p);
    n = strip(work.p, n);
    // long numbers ask the port every 6 rounds; a break gives "" and the
    // next opcode raises KeyboardInterrupt
    if (++rounds % 6 == 0 && n > 64 && poll_break("text")) return g_rt.empty_str;
  }
  uint64_t len = (uint64_t)nc * 9 + 2;
  Scratch text;
  if (!text.get(len / 4 + 2)) return 0;
  char* out = (char*)text.p;
  uint32_t pos = 0;
  if (x.neg) out[pos++] = '-';
  char tmp[12];
  for (uint32_t i = nc; i-- > 0;) {
    uint32_t c = chunks.p[i];
    int k = 0;
    for (int j = 0; j < 9; j++) { tmp[k++] = (char)('0' + c % 10); c /= 10; }
    int start = 8;
    // Only the top chunk loses its leading zeros; the others keep nine digits. 10^20 gives the
    // chunks 0, 0, 100 and prints 100 followed by two groups of nine zeros.
    if (i == nc - 1) while (start > 0 && tmp[start] == '0') start--;
    for (int j = start; j >= 0; j--) out[pos++] = tmp[j];
  }
  return str_new(out, pos);
}

Value int_parse(const char* s, uint32_t n, int base, bool literal) {
  // s holds only digits (literal) or an optional sign, digits and spaces around.
  uint32_t i = 0;
  bool neg = false;
  if (!literal) {
    while (i < n && (s[i] == ' ' || (s[i] >= 9 && s[i] <= 13))) i++;
    while (n > i && (s[n - 1] == ' ' || (s[n - 1] >= 9 && s[n - 1] <= 13))) n--;
    if (i < n && (s[i] == '+' || s[i] == '-')) { neg = s[i] == '-'; i++; }
  }
  // Text without digits, like a bad digit below, returns 0 without raising here, so the caller has
  // to report it.
  if (i >= n) return 0;
  Scratch acc;
  uint64_t maxlimbs = (uint64_t)(n - i) * 6 / 32 + 2;  // up to base 36
  if (!acc.get(maxlimbs)) { return 0; }
  uint32_t len = 0;
  // Nine decimal digits go in at once, since 10^9 still fits 32 bits.
  uint32_t group = base == 10 ? 9 : 1;
  while (i < n) {
    uint32_t mul = 1, add = 0, k = 0;
    while (k < group && i < n) {
      char c = s[i];
      // 99 is above every base, so signs, inner spaces and underscores are rejected as digits.
      int dgt = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'z' ? c - 'a' + 10 : c >= 'A' && c <= 'Z' ? c - 'A' + 10 : 99;
      if (dgt >= base) return 0;
      add = add * base + dgt;
      mul *= base;
      i++;
      k++;
    }
    // Computes acc = acc * mul + add. For 1234567890123 the first group gives 123456789, then mul
    // = 10^4 and add = 123 complete it. mul follows the digits really read, so a short last group
    // works.
    uint64_t carry = add;
    for (uint32_t j = 0; j < len; j++) {
      carry += (uint64_t)acc.p[j] * mul;
      acc.p[j] = (uint32_t)carry;
      carry >>= 32;
    }
    // len grows only on a nonzero carry, so leading zeros take no limbs.
    if (carry) acc.p[len++] = (uint32_t)carry;
  }
  return make_int(neg, acc.p, len);
}

int64_t int_hash(Value v) {
  const uint64_t P = ((uint64_t)1 << 61) - 1;
  Mag x;
  view(v, &x);
  uint64_t h = 0;
  // The value modulo 2^61 - 1, from the top limb down. h << 32 can need 93 bits, hence the 128-bit
  // step. Since only the value counts, True and 1 hash alike.
  for (uint32_t i = x.n; i-- > 0;) h = (uint64_t)((((unsigned __int128)h << 32) | x.d[i]) % P);
  int64_t r = x.neg ? -(int64_t)h : (int64_t)h;
  // -1 is not returned as a hash; it becomes -2, so -1 and -2 share one.
  return r == -1 ? -2 : r;
}

Value int_from_byte_string(const uint8_t* p, uint32_t len, bool big, bool is_signed) {
  // Rounds up to whole limbs, in 64 bits so that len + 3 cannot wrap. An empty string gives n = 0
  // and the value 0.
  uint32_t n = (uint32_t)(((uint64_t)len + 3) / 4);
  Scratch s;
  if (!s.get(n)) return 0;
  // a negative value's magnitude is its bytes' two's complement
  bool neg = is_signed && len && (p[big ? 0 : len - 1] & 0x80);
  unsigned carry = 1;
  for (uint32_t k = 0; k < len; k++) {  // k counts from the least significant byte
    unsigned byte = p[big ? len - 1 - k : k];
    if (neg) {
      // Negates byte by byte, with the added one travelling in carry. Signed big-endian FF 00
      // gives 00 with carry 1, then 01: magnitude 256, value -256.
      byte = (uint8_t)~byte + carry;
      carry = byte >> 8;
    }
    s.p[k / 4] |= (uint32_t)(uint8_t)byte << (8 * (k % 4));
  }
  return make_int(neg, s.p, n);
}

}  // namespace pyc
