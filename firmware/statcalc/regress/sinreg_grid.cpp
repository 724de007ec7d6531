#include "firmware/statcalc/regress/sinreg_grid.h"

#include <cstdio>
#include <initializer_list>

#include "firmware/number/workblock/work_blocks.h"
#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"

namespace {

using Wide = __int128;
constexpr int64_t kOne = 100000000000000000;  // 1E17, the fixed point's unit
constexpr int32_t kReseed = 64;
constexpr uint16_t kRadians = 1, kFnSin = 15, kFnCos = 16;

// A plain stored real of magnitude at most 1 in fixed point (sign and
// exponent + 100 in the first three nibbles, then 15 digits); anything
// larger, which only an error value can be here, counts as 0.
int64_t fixed(const BcdReal& v) {
  const uint8_t* b = v.bytes;
  auto nibble = [&](int k) { return (k & 1) ? (b[k >> 1] & 15) : (b[k >> 1] >> 4); };
  int64_t digits = 0;
  for (int k = 3; k < 18; ++k) digits = digits * 10 + nibble(k);
  if (digits == 0) return 0;
  const int sign = nibble(0);
  const int shift = (sign % 5) * 100 + nibble(1) * 10 + nibble(2) - 100 + 3;  // D1.D2.. x 10^e in units of 1E-17
  int64_t r = digits;
  if (shift > 3) return 0;
  if (shift >= 0) {
    for (int k = 0; k < shift; ++k) r *= 10;
  } else if (shift < -18) {
    r = 0;
  } else {
    int64_t unit = 1;
    for (int k = 0; k < -shift; ++k) unit *= 10;
    r = (digits + unit / 2) / unit;
  }
  return sign >= 5 ? -r : r;
}

// A wide integer times 10^-exp10 in the kernel's long form.
BcdExt long_of(Wide v, int exp10) {
  char text[64];
  const bool negative = v < 0;
  unsigned __int128 u = negative ? static_cast<unsigned __int128>(-v) : static_cast<unsigned __int128>(v);
  char digits[48];
  int len = 0;
  do {
    digits[len++] = static_cast<char>('0' + static_cast<int>(u % 10));
    u /= 10;
  } while (u);
  int at = 0;
  if (negative) text[at++] = '-';
  while (len) text[at++] = digits[--len];
  std::snprintf(text + at, sizeof text - at, "E-%d", exp10);
  BcdWork w;
  num_parse_text(text, &w);
  return fine::of(w);
}

struct Blocks {
  uint32_t h[5] = {};  // v = (y - mean) / spread, cos and sin of b x, of h x
  int64_t* at(int k) const { return static_cast<int64_t*>(var_work_block_ptr(h[k])); }
  ~Blocks() {
    for (uint32_t handle : h)
      if (handle) var_free(handle);
  }
};

void seed(uint32_t hx, uint32_t n, const BcdReal& b, int64_t* c, int64_t* s) {
  for (uint32_t i = 0; i < n; ++i) {
    const BcdReal bx = reg::mul(b, static_cast<const BcdReal*>(var_work_block_ptr(hx))[i]);
    BcdReal cv, sv;
    num_func_angle(kFnCos, &bx, kRadians, &cv);
    num_func_angle(kFnSin, &bx, kRadians, &sv);
    c[i] = fixed(cv), s[i] = fixed(sv);
  }
}

int64_t scaled(Wide a, Wide b) {
  const Wide p = a * b;
  return static_cast<int64_t>((p >= 0 ? p + kOne / 2 : p - kOne / 2) / kOne);
}

// The sum of squares at the b whose sines and cosines stand in the blocks
// (of v, in units of its spread squared); false where the fit has no
// single solution.
bool grid_sse(const Blocks& g, uint32_t n, Wide svv, Wide sv, BcdExt* sse) {
  const int64_t *v = g.at(0), *c = g.at(1), *s = g.at(2);
  Wide sc = 0, ss = 0, scc = 0, scs = 0, sss = 0, svc = 0, svs = 0;
  for (uint32_t i = 0; i < n; ++i) {
    sc += c[i], ss += s[i];
    scc += static_cast<Wide>(c[i]) * c[i], scs += static_cast<Wide>(c[i]) * s[i], sss += static_cast<Wide>(s[i]) * s[i];
    svc += static_cast<Wide>(v[i]) * c[i], svs += static_cast<Wide>(v[i]) * s[i];
  }
  const BcdExt one = long_of(static_cast<Wide>(n), 0), lc = long_of(sc, 17), ls = long_of(ss, 17);
  const BcdExt lcc = long_of(scc, 34), lcs = long_of(scs, 34), lss = long_of(sss, 34);
  BcdExt m[9] = {one, lc, ls, lc, lcc, lcs, ls, lcs, lss};
  const BcdExt r0[3] = {long_of(sv, 17), long_of(svc, 34), long_of(svs, 34)};
  BcdExt r[3] = {r0[0], r0[1], r0[2]}, p[3];
  if (!fine::solve_small(3, m, r, p)) return false;
  using fine::add, fine::mul;
  *sse = fine::sub(long_of(svv, 34), add(mul(p[0], r0[0]), add(mul(p[1], r0[1]), mul(p[2], r0[2]))));
  return fine::finite(*sse);
}

// Keeps the `max` least minima, least first.
void offer(int32_t* best, BcdExt* sses, int* count, int max, int32_t j, const BcdExt& sse) {
  int at = *count;
  while (at > 0 && fine::less(sse, sses[at - 1])) --at;
  if (at >= max) return;
  if (*count < max) ++*count;
  for (int k = *count - 1; k > at; --k) best[k] = best[k - 1], sses[k] = sses[k - 1];
  best[at] = j, sses[at] = sse;
}

}  // namespace

int reg_sin_grid_minima(uint32_t hx, uint32_t hy, uint32_t n, const BcdReal& h, int32_t last, int32_t* best, int max) {
  Blocks g;
  for (uint32_t& handle : g.h)
    if (!(handle = var_alloc(8 * n))) return -4;
  // v = (y - mean) / its largest magnitude, so that every value lies in [-1, 1]
  const auto y = [&](uint32_t i) { return static_cast<const BcdReal*>(var_work_block_ptr(hy))[i]; };
  BcdReal mean{}, spread{};
  for (uint32_t i = 0; i < n; ++i) mean = reg::add(mean, y(i));
  mean = reg::div(mean, reg::integer(static_cast<int32_t>(n)));
  for (uint32_t i = 0; i < n; ++i) {
    const BcdReal d = reg::fn(reg::kFnAbs, reg::sub(y(i), mean));
    if (reg::holds(d, reg::kRelGt, spread)) spread = d;
  }
  Wide sv = 0, svv = 0;
  for (uint32_t i = 0; i < n; ++i) {
    g.at(0)[i] = fixed(reg::div(reg::sub(y(i), mean), spread));
    sv += g.at(0)[i], svv += static_cast<Wide>(g.at(0)[i]) * g.at(0)[i];
  }
  seed(hx, n, h, g.at(3), g.at(4));
  BcdExt sses[16];
  int count = 0;
  BcdExt prev2{}, prev1{};
  int32_t filled = 0;
  for (int32_t j = 1; j <= last; ++j) {
    int64_t *c = g.at(1), *s = g.at(2);
    if ((j - 1) % kReseed == 0) {
      seed(hx, n, reg::mul(reg::integer(j), h), c, s);
    } else {
      const int64_t *ch = g.at(3), *sh = g.at(4);
      for (uint32_t i = 0; i < n; ++i) {
        const int64_t cn = scaled(c[i], ch[i]) - scaled(s[i], sh[i]);
        s[i] = scaled(s[i], ch[i]) + scaled(c[i], sh[i]), c[i] = cn;
      }
    }
    if (reg_poll()) return -1;
    BcdExt sse;
    if (!grid_sse(g, n, svv, sv, &sse)) {
      filled = 0;  // no fit at this b: the points beside it are no minima
      continue;
    }
    if (filled == 1 && j == 2 && !fine::greater(prev1, sse)) offer(best, sses, &count, max, 1, prev1);
    if (filled >= 2 && !fine::greater(prev1, prev2) && !fine::greater(prev1, sse))
      offer(best, sses, &count, max, j - 1, prev1);
    prev2 = prev1, prev1 = sse, ++filled;
  }
  return count;
}
