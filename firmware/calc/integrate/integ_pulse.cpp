#include "firmware/calc/integrate/integ_pulse.h"

#include "firmware/calc/calc_num.h"
#include "firmware/calc/integrate/integ_work.h"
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

// What a point's value counts as: two neighbours of one kind hold no change
// between them.
struct Kind {
  BcdReal (*of)(const void* context, const BcdReal& x, const BcdReal& y);
  const void* context;
};

BcdReal as_value(const void*, const BcdReal&, const BcdReal& y) { return y; }

// The change of kind between (xa, ka) and xb, narrowed until the ends are
// neighbours in X: the first point past xa whose kind is not ka into *at.
// -1 when a probe stopped.
int locate(BcdReal xa, const BcdReal& ka, BcdReal xb, IntegProbe probe, void* context, const Kind& kind, BcdReal* at) {
  for (int k = 0; k < kLocateHalvings; ++k) {
    const BcdReal m = between(xa, xb, 1, 2);
    if (equal(m, xa) || equal(m, xb)) break;
    BcdReal fm;
    const int got = probe(context, m, &fm);
    if (got < 0) return -1;
    if (got == 1 && equal(kind.of(kind.context, m, fm), ka))
      xa = m;
    else
      xb = m;
  }
  *at = xb;
  return 1;
}

// The changes of kind on the grid of [a, b] between the outer nodes x0 and
// xn, whose kind is c: as integ_piece_changes.
int changes_on_grid(const BcdReal& a, const BcdReal& b, const BcdReal& x0, const BcdReal& xn, const BcdReal& c,
                    int intervals, IntegProbe probe, void* context, const Kind& kind, BcdReal* at, int* count) {
  *count = 0;
  if (intervals > kIntegPulseChanges) intervals = kIntegPulseChanges;
  BcdReal xs[kIntegPulseChanges + 1], ks[kIntegPulseChanges + 1];
  xs[0] = x0, ks[0] = c;
  bool changed = false;
  for (int k = 1; k < intervals; ++k) {
    xs[k] = between(a, b, k, intervals);
    BcdReal y;
    const int got = probe(context, xs[k], &y);
    if (got <= 0) return got;
    ks[k] = kind.of(kind.context, xs[k], y);
    changed = changed || !equal(ks[k], c);
  }
  if (!changed) return 0;
  xs[intervals] = xn, ks[intervals] = c;
  for (int k = 1; k <= intervals; ++k) {
    if (equal(ks[k], ks[k - 1])) continue;
    if (locate(xs[k - 1], ks[k - 1], xs[k], probe, context, kind, &at[*count]) < 0) return -1;
    ++*count;
  }
  return 1;
}

// Off the rule: f departs from it by more than the values' rounding, and
// by more than the piece may err over one grid interval.
struct Departure {
  const IntegNodeRule* rule;
  const IntegJumpTest* test;
  BcdWork grid, scale;  // a grid interval's width, the largest |f| at the nodes
};

BcdReal departs(const void* context, const BcdReal& x, const BcdReal& y) {
  using namespace integ_work;
  const auto* d = static_cast<const Departure*>(context);
  const BcdWork v = work(y);
  const BcdWork off = magnitude(sub(v, integ_node_rule_at(*d->rule, x)));
  const bool apart = !num_near_zero(off, num_scale_of(d->scale, v)) &&
                     !d->test->acceptable(d->test->acceptable_context, mul(off, d->grid));
  return calc_real_u32(apart ? 1 : 0);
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
  return changes_on_grid(a, b, x0, xn, c, intervals, probe, context, Kind{as_value, nullptr}, at, count);
}

int integ_piece_departures(const BcdReal& a, const BcdReal& b, const IntegNodeRule& rule, int intervals,
                           const IntegJumpTest& test, BcdReal* at, int* count) {
  using namespace integ_work;
  const IntegPieceNodes& n = *rule.nodes;
  Departure d{&rule, &test, div(sub(work(b), work(a)), integer(intervals)), BcdWork{}};
  for (const BcdReal& y : n.f)
    if (less(d.scale, magnitude(work(y)))) d.scale = magnitude(work(y));
  return changes_on_grid(a, b, n.x[0], n.x[kIntegPieceNodes - 1], calc_real_u32(0), intervals, test.probe,
                         test.probe_context, Kind{departs, &d}, at, count);
}
