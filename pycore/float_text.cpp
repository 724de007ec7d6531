// Decimal text of doubles from their exact value: a small decimal big
// number (base 10^9 limbs) holds m * 2^e or m * 5^-e, so every digit is
// known and rounding is half to even on the true value, never printf's.
#include "pycore/float_text.h"
#include <cmath>
#include <cstring>

namespace pyc {

namespace {

constexpr uint32_t BASE = 1000000000u;
constexpr int MAX_LIMBS = 100;  // 5^1074 * 2^53 has under 800 digits

struct Dec {
  uint32_t limb[MAX_LIMBS];  // little-endian base 10^9
  int n;
};

void dec_set(Dec* x, uint64_t v) {
  x->n = 0;
  while (v) { x->limb[x->n++] = (uint32_t)(v % BASE); v /= BASE; }
}

void dec_mul_small(Dec* x, uint32_t m) {
  uint64_t carry = 0;
  for (int i = 0; i < x->n; i++) {
    uint64_t t = (uint64_t)x->limb[i] * m + carry;
    x->limb[i] = (uint32_t)(t % BASE);
    carry = t / BASE;
  }
  while (carry) { x->limb[x->n++] = (uint32_t)(carry % BASE); carry /= BASE; }
}

// Decimal digits of x, most significant first; returns their count.
int dec_digits(const Dec* x, char* out) {
  int k = 0;
  if (!x->n) return 0;
  char tmp[10];
  uint32_t top = x->limb[x->n - 1];
  int t = 0;
  do { tmp[t++] = (char)('0' + top % 10); top /= 10; } while (top);
  while (t) out[k++] = tmp[--t];
  for (int i = x->n - 2; i >= 0; i--) {
    uint32_t v = x->limb[i];
    for (int j = 8; j >= 0; j--) { out[k + j] = (char)('0' + v % 10); v /= 10; }
    k += 9;
  }
  return k;
}

}  // namespace

void float_digits(double a, FloatDigits* out) {
  a = fabs(a);
  out->n = 0;
  out->exp = 0;
  if (a == 0) return;
  int e2;
  double m = frexp(a, &e2);            // a = m * 2^e2, 0.5 <= m < 1
  uint64_t mant = (uint64_t)ldexp(m, 53);
  e2 -= 53;
  while (!(mant & 1)) { mant >>= 1; e2++; }
  Dec x;
  dec_set(&x, mant);
  int shift = 0;  // value = x * 10^shift
  if (e2 > 0) {
    int k = e2;
    while (k >= 29) { dec_mul_small(&x, 1u << 29); k -= 29; }
    if (k) dec_mul_small(&x, 1u << k);
  } else if (e2 < 0) {
    // m * 2^-k = m * 5^k / 10^k
    int k = -e2;
    shift = e2;
    while (k >= 13) { dec_mul_small(&x, 1220703125u); k -= 13; }
    uint32_t p = 1;
    while (k--) p *= 5;
    if (p > 1) dec_mul_small(&x, p);
  }
  int nd = dec_digits(&x, out->d);
  while (nd > 0 && out->d[nd - 1] == '0') { nd--; shift++; }
  out->n = nd;
  out->exp = nd + shift + 0;
  // value = D * 10^shift where D has nd digits = 0.D * 10^(nd + shift)
}

void float_digits_round(FloatDigits* f, int keep) {
  if (keep >= f->n) return;
  if (keep < 0) { f->n = 0; return; }
  char next = f->d[keep];
  bool more = keep + 1 < f->n;  // digits are trimmed: anything after is nonzero
  bool up = next > '5' || (next == '5' && (more || (keep > 0 && ((f->d[keep - 1] - '0') & 1))));
  f->n = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && f->d[i] == '9') i--;
    if (i < 0) {
      f->d[0] = '1';
      f->n = 1;
      f->exp++;
    } else {
      f->d[i]++;
      f->n = i + 1;
    }
  }
  while (f->n > 0 && f->d[f->n - 1] == '0') f->n--;
}

static inline char digit_at(const FloatDigits* f, int i) { return i >= 0 && i < f->n ? f->d[i] : '0'; }

static bool put_exp(StrBuf* sb, int x, bool upper) {
  char b[8];
  int k = 0;
  b[k++] = upper ? 'E' : 'e';
  b[k++] = x < 0 ? '-' : '+';
  int a = x < 0 ? -x : x;
  if (a >= 100) b[k++] = (char)('0' + a / 100);
  b[k++] = (char)('0' + (a / 10) % 10);
  b[k++] = (char)('0' + a % 10);
  return sb_add(sb, b, (uint32_t)k);
}

static bool put_zeros(StrBuf* sb, int64_t n) {
  static const char z[32] = {'0','0','0','0','0','0','0','0','0','0','0','0','0','0','0','0',
                             '0','0','0','0','0','0','0','0','0','0','0','0','0','0','0','0'};
  while (n > 0) {
    uint32_t k = n > 32 ? 32 : (uint32_t)n;
    if (!sb_add(sb, z, k)) return false;
    n -= k;
  }
  return true;
}

// Fixed notation of already rounded digits with `prec` places.
static bool put_fixed(StrBuf* sb, const FloatDigits* f, int prec, bool dot) {
  if (f->n == 0 || f->exp <= 0) {
    sb_add_char(sb, '0');
  } else {
    for (int i = 0; i < f->exp; i++) sb_add_char(sb, digit_at(f, i));
  }
  if (prec > 0 || dot) sb_add_char(sb, '.');
  // fractional digits: positions exp .. exp + prec - 1
  int i = 0;
  for (; i < prec; i++) {
    int pos = f->exp + i;
    if (pos >= f->n) break;
    if (!sb_add_char(sb, f->n ? digit_at(f, pos) : '0')) return false;
  }
  return put_zeros(sb, prec - i);
}

static bool put_sci(StrBuf* sb, const FloatDigits* f, int prec, bool dot, bool upper) {
  sb_add_char(sb, f->n ? f->d[0] : '0');
  if (prec > 0 || dot) sb_add_char(sb, '.');
  int i = 0;
  for (; i < prec && i + 1 < f->n; i++) sb_add_char(sb, f->d[i + 1]);
  if (!put_zeros(sb, prec - i)) return false;
  return put_exp(sb, f->n ? f->exp - 1 : 0, upper);
}

bool float_text(StrBuf* sb, double d, char type, int prec, bool alt, bool upper) {
  if (std::isnan(d)) return sb_add_c(sb, upper ? "NAN" : "nan");
  if (std::isinf(d)) return sb_add_c(sb, upper ? "INF" : "inf");
  FloatDigits f;
  float_digits(d, &f);
  if (type == 'f') {
    if (prec < 0) prec = 6;
    float_digits_round(&f, f.exp + prec);
    return put_fixed(sb, &f, prec, alt);
  }
  if (type == 'e') {
    if (prec < 0) prec = 6;
    float_digits_round(&f, prec + 1);
    return put_sci(sb, &f, prec, alt, upper);
  }
  // 'g' and 'r'
  bool add_dot0 = type == 'r';
  if (prec < 0) prec = 6;
  if (prec == 0) prec = 1;
  float_digits_round(&f, prec);
  int x = f.n ? f.exp - 1 : 0;
  bool use_exp = x < -4 || x >= (add_dot0 ? prec - 1 : prec);
  // the digits to show: all `prec` when alt, else the significant ones
  if (use_exp) {
    int p = alt ? prec - 1 : (f.n ? f.n - 1 : 0);
    if (!put_sci(sb, &f, p, alt, upper)) return false;
    return true;
  }
  int p = alt ? prec - 1 - x : (f.n - f.exp > 0 ? f.n - f.exp : 0);
  if (add_dot0 && p == 0) return put_fixed(sb, &f, 0, false) && sb_add_c(sb, ".0");
  return put_fixed(sb, &f, p, alt);
}

double float_round(double x, int64_t nd) {
  if (!std::isfinite(x) || x == 0) return x;
  if (nd > 323) return x;
  if (nd < -308) return copysign(0.0, x);
  FloatDigits f;
  float_digits(x, &f);
  int64_t keep = f.exp + nd;
  if (keep >= f.n) return x;
  float_digits_round(&f, keep < 0 ? -1 : (int)keep);
  if (f.n == 0) return copysign(0.0, x);
  // text 0.DDD e EXP back to a double (correctly rounded by the parser)
  char buf[840];
  int k = 0;
  buf[k++] = '0';
  buf[k++] = '.';
  memcpy(buf + k, f.d, (size_t)f.n);
  k += f.n;
  buf[k++] = 'e';
  int e = f.exp;
  if (e < 0) { buf[k++] = '-'; e = -e; }
  char t[8];
  int tn = 0;
  do { t[tn++] = (char)('0' + e % 10); e /= 10; } while (e);
  while (tn) buf[k++] = t[--tn];
  double v = 0;
  float_parse(buf, (uint32_t)k, &v);
  return copysign(v, x);
}

}  // namespace pyc
