#include "firmware/calc/integrate/integ_pulse.h"

#include "firmware/calc/calc_num.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/work/num_work.h"

namespace {

constexpr uint8_t kTokRelations[] = {0x10, 0x11, 0x12, '<', '=', '>'};
constexpr uint8_t kTokInt = 0xA6, kTokIntg = 0xDE, kTokFrac = 0xB6, kTokAbs = 0x97;
constexpr uint8_t kQuote = 0x22, kColon = 0x3A, kNewLine = 0x0D;
// A change is narrowed by halving until the middle is one of its ends.
constexpr int kLocateHalvings = 64;

bool steps(uint16_t token) {
  if (token == kTokInt || token == kTokIntg || token == kTokFrac || token == kTokAbs) return true;
  for (uint8_t r : kTokRelations)
    if (token == r) return true;
  return false;
}

// The first byte of a two-byte token or character.
bool lead_byte(uint8_t b) { return b == 0x7F || b == 0xE5 || b == 0xE6 || b == 0xE7 || b == 0xF7 || b == 0xF9; }

bool equal(const BcdReal& a, const BcdReal& b) { return num_compare_exact(&a, &b, kRelEq) == 1; }

BcdReal between(const BcdReal& a, const BcdReal& b, int k, int n) {
  // a + (b - a) k / n
  BcdWork wa, wb, t, kk, nn;
  num_to_work(&a, &wa);
  num_to_work(&b, &wb);
  t = wb;
  num_work_sub(&t, &wa);
  bcd_from_int32(k, &kk);
  bcd_from_int32(n, &nn);
  num_work_mul(&t, &kk);
  num_work_div(&t, &nn);
  num_work_add(&t, &wa);
  BcdReal r;
  num_from_work(&t, &r);
  return r;
}

// The change of f between (xa, va) and (xb, vb), va != vb, narrowed until
// the ends are neighbours in X: the first point past xa whose value is
// not va into *at. -1 when a probe stopped.
int locate(BcdReal xa, const BcdReal& va, BcdReal xb, IntegProbe probe, void* context, BcdReal* at) {
  for (int k = 0; k < kLocateHalvings; ++k) {
    const BcdReal m = between(xa, xb, 1, 2);
    if (equal(m, xa) || equal(m, xb)) break;
    BcdReal fm;
    const int got = probe(context, m, &fm);
    if (got < 0) return -1;
    if (got == 1 && equal(fm, va))
      xa = m;
    else
      xb = m;
  }
  *at = xb;
  return 1;
}

}  // namespace

bool integ_text_may_step(const CalcExpr* expr) {
  if (steps(expr->token)) return true;
  bool in_string = expr->token == kQuote;
  for (const uint8_t* p = expr->at; p && *p && (!expr->end || p < expr->end);) {
    const uint8_t b = *p;
    if (b == kQuote) {
      in_string = !in_string;
    } else if (!in_string) {
      if (b == kColon || b == kNewLine) break;
      if (steps(b)) return true;
    }
    p += lead_byte(b) && p[1] && (!expr->end || p + 1 < expr->end) ? 2 : 1;
  }
  return false;
}

int integ_piece_changes(const BcdReal& a, const BcdReal& b, const BcdReal& x0, const BcdReal& xn, const BcdReal& c,
                        int intervals, IntegProbe probe, void* context, BcdReal* at, int* count) {
  *count = 0;
  if (intervals > kIntegPulseChanges) intervals = kIntegPulseChanges;
  BcdReal xs[kIntegPulseChanges + 1], fs[kIntegPulseChanges + 1];
  xs[0] = x0, fs[0] = c;
  bool changed = false;
  for (int k = 1; k < intervals; ++k) {
    xs[k] = between(a, b, k, intervals);
    const int got = probe(context, xs[k], &fs[k]);
    if (got <= 0) return got;
    changed = changed || !equal(fs[k], c);
  }
  if (!changed) return 0;
  xs[intervals] = xn, fs[intervals] = c;
  for (int k = 1; k <= intervals; ++k) {
    if (equal(fs[k], fs[k - 1])) continue;
    if (locate(xs[k - 1], fs[k - 1], xs[k], probe, context, &at[*count]) < 0) return -1;
    ++*count;
  }
  return 1;
}
