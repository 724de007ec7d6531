#include "firmware/calc/integrate/integ_jump.h"

#include "firmware/calc/integrate/integ_work.h"

namespace {

using namespace integ_work;

constexpr int kGaps = kIntegPieceNodes - 1;
// Ten halvings leave a thousandth of a smooth f's departure in the gap;
// it falls below an eighth of its height after three.
constexpr int kNarrowings = 10;
// A jump beside a piece's end is narrowed down to X's last digit: where it
// lies is what its correction is made of.
constexpr int kEdgeHalvings = 64;
// A jump this many units of X's 15th digit from a limit lies on it.
constexpr uint32_t kOnEndUlps = 8;

// |change - slope width|: how far f departs over a width from a slope.
BcdWork departure(const BcdWork& change, const BcdWork& slope, const BcdWork& width) {
  return magnitude(sub(change, mul(slope, width)));
}

struct Gaps {
  BcdWork width[kGaps], change[kGaps], slope[kGaps], middle[kGaps];
  int count;
};

// The gaps between neighbouring points; false where a slope is no number
// (two points on one X).
bool gaps_of(const BcdReal* x, const BcdReal* f, int points, Gaps* g) {
  g->count = points - 1;
  for (int i = 0; i < g->count; ++i) {
    g->width[i] = sub(work(x[i + 1]), work(x[i]));
    g->change[i] = sub(work(f[i + 1]), work(f[i]));
    g->slope[i] = div(g->change[i], g->width[i]);
    g->middle[i] = div(add(work(x[i]), work(x[i + 1])), integer(2));
    if (!finite(g->slope[i])) return false;
  }
  return true;
}

// A gap's slope foretold from two other gaps', j and k, as the straight
// line through them at the gap's middle.
struct Foretold {
  BcdWork slope, departure, variation;
};

Foretold foretell(const Gaps& g, int i, int j, int k) {
  const BcdWork rise = sub(g.slope[k], g.slope[j]);
  const BcdWork at = div(sub(g.middle[i], g.middle[j]), sub(g.middle[k], g.middle[j]));
  const BcdWork slope = add(g.slope[j], mul(rise, at));
  return {slope, departure(g.change[i], slope, g.width[i]), magnitude(rise)};
}

struct Suspect {
  int gap;
  BcdWork slope, departure, error;
};

// Gap i is suspect when even the best foretelling misses its change by more
// than the least variation of the slopes beside it allows and by more than
// the values' rounding, and that miss over the gap's width is no acceptable
// error.
// Where the slopes are rough (steps in most gaps) no gap foretells
// another: each gap's change itself is then measured, from a slope of 0.
bool suspect(const BcdReal* f, const Gaps& g, int i, bool rough, const IntegJumpTest& test, Suspect* out) {
  const int pairs[3][2] = {{i - 2, i - 1}, {i - 1, i + 1}, {i + 1, i + 2}};
  bool have = false;
  Foretold best{};
  BcdWork least{};
  for (const auto& p : pairs) {
    if (rough || p[0] < 0 || p[1] >= g.count) continue;
    const Foretold f = foretell(g, i, p[0], p[1]);
    if (!finite(f.departure) || !finite(f.variation)) continue;
    if (!have || less(f.departure, best.departure)) best = f;
    if (!have || less(f.variation, least)) least = f.variation;
    have = true;
  }
  if (rough)
    best = {BcdWork{}, magnitude(g.change[i]), BcdWork{}};
  else if (!have || !less(mul(least, g.width[i]), best.departure))
    return false;
  if (num_near_zero(best.departure, num_scale_of(work(f[i]), work(f[i + 1])))) return false;
  const BcdWork error = mul(best.departure, g.width[i]);
  if (test.acceptable(test.acceptable_context, error)) return false;
  *out = {i, best.slope, best.departure, error};
  return true;
}

constexpr int kNoValue = 2;

// A gap's ends while it is narrowed.
struct Bracket {
  BcdReal a, b, fa, fb;
};

// The suspect gap narrowed on f, at most `halvings` times: 1 when its
// departure from the foretold slope keeps a quarter of its height (or f has
// no value inside: kNoValue), 0 when it fades, -1 when a probe stopped.
int narrowed_keeps_jump(const BcdReal* x, const BcdReal* f, const Suspect& s, const IntegJumpTest& test, int halvings,
                        Bracket* out) {
  Bracket& r = *out;
  r = {x[s.gap], x[s.gap + 1], f[s.gap], f[s.gap + 1]};
  const BcdWork two = integer(2), four = integer(4), eight = integer(8);
  for (int k = 0; k < halvings; ++k) {
    const BcdReal m = stored(div(add(work(r.a), work(r.b)), two));
    if (same(m, r.a) || same(m, r.b)) break;
    BcdReal fm;
    const int got = test.probe(test.probe_context, m, &fm);
    if (got <= 0) return got < 0 ? -1 : kNoValue;
    const BcdWork left = departure(sub(work(fm), work(r.fa)), s.slope, sub(work(m), work(r.a)));
    const BcdWork right = departure(sub(work(r.fb), work(fm)), s.slope, sub(work(r.b), work(m)));
    if (less(left, right))
      r.a = m, r.fa = fm;
    else
      r.b = m, r.fb = fm;
    if (less(mul(less(left, right) ? right : left, eight), s.departure)) return 0;
  }
  const BcdWork kept = departure(sub(work(r.fb), work(r.fa)), s.slope, sub(work(r.b), work(r.a)));
  return less(mul(kept, four), s.departure) ? 0 : 1;
}

}  // namespace

int integ_piece_shows_jump(const IntegPieceNodes& n, const IntegJumpTest& test) {
  Gaps g;
  if (!gaps_of(n.x, n.f, kIntegPieceNodes, &g)) return 0;
  const BcdWork two = integer(2);
  // Rough: neighbouring slopes differ by more than half the steepest. A
  // smooth f the rules resolve changes its slope gradually over the nodes.
  BcdWork steepest{};
  for (int i = 0; i < kGaps; ++i)
    if (less(steepest, magnitude(g.slope[i]))) steepest = magnitude(g.slope[i]);
  bool rough = false;
  for (int i = 0; i + 1 < kGaps && !rough; ++i)
    rough = less(steepest, mul(magnitude(sub(g.slope[i + 1], g.slope[i])), two));
  // The suspects narrowed in turn, the largest errors first.
  Suspect suspects[kGaps];
  int count = 0;
  for (int i = 0; i < kGaps; ++i) {
    Suspect s;
    if (!suspect(n.f, g, i, rough, test, &s)) continue;
    int at = count++;
    for (; at > 0 && less(suspects[at - 1].error, s.error); --at) suspects[at] = suspects[at - 1];
    suspects[at] = s;
  }
  Bracket bracket;
  for (int k = 0; k < count; ++k)
    if (const int kept = narrowed_keeps_jump(n.x, n.f, suspects[k], test, kNarrowings, &bracket)) return kept;
  return 0;
}

int integ_edge_jump(const BcdReal* x, const BcdReal* f, int points, int gap, const BcdReal& boundary,
                    const IntegJumpTest& test, BcdWork* correction) {
  *correction = BcdWork{};
  Gaps g;
  Suspect s;
  if (!gaps_of(x, f, points, &g) || !suspect(f, g, gap, false, test, &s)) return 0;
  Bracket r;
  const int kept = narrowed_keeps_jump(x, f, s, test, kEdgeHalvings, &r);
  if (kept != 1) return kept < 0 ? -1 : 0;
  // A jump on the end itself (Int X from 1) is no piece's to mend, to a
  // few units of X's 15th digit: the evaluation rounds what it makes of X
  // (Int (2X) steps at 1 - 5E-14).
  const BcdWork end = work(boundary);
  if (num_close(work(r.a), end, num_scale_of(work(r.a), end), kOnEndUlps) ||
      num_close(work(r.b), end, num_scale_of(work(r.b), end), kOnEndUlps))
    return 0;
  // J (boundary - p): the pieces either side took f over boundary..p for
  // the side of the jump that lies beyond p. J is taken across the whole
  // gap: f at the jump itself may be neither side's (a relation is 0 on
  // its own boundary).
  const BcdWork jump = sub(g.change[gap], mul(s.slope, g.width[gap]));
  const BcdWork at = div(add(work(r.a), work(r.b)), integer(2));
  *correction = mul(jump, sub(work(boundary), at));
  return finite(*correction) ? 1 : 0;
}
