// Whether a piece's node values show a jump of the integrand. Both rules of
// the pair take f for smooth: where steps fall between their nodes so that
// the nodes see f(c + t) + f(c - t) = 2 f(c) (Int (2X) on -2.7..-0.85),
// the two sums agree on a wrong value, and their agreement says nothing.
// Firmware thread only.
#pragma once
#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"

constexpr int kIntegPieceNodes = 15;

// A piece's nodes in ascending X and f there.
struct IntegPieceNodes {
  BcdReal x[kIntegPieceNodes];
  BcdReal f[kIntegPieceNodes];
};

// f at a point of a gap: 1 and the value, 0 where f has no value (an
// undefined point: no smooth f there), -1 to stop (the error is the
// caller's to keep).
using IntegProbe = int (*)(void* context, const BcdReal& x, BcdReal* y);
// Whether an error of this size would be accepted for the piece.
using IntegAcceptable = bool (*)(const void* context, const BcdWork& error);

struct IntegJumpTest {
  IntegProbe probe;
  void* probe_context;
  IntegAcceptable acceptable;
  const void* acceptable_context;
};

// 1 when a gap between neighbouring nodes holds a jump whose height times
// the gap's width is no acceptable error, 0 when none does, -1 when a probe
// stopped. A gap is suspect when f changes across it by more than the
// slopes of the gaps beside it foretell (their own variation allowed for);
// a suspect gap is then narrowed on f's values, halving towards the side
// that departs more from the foretold slope: across a jump the departure
// keeps its height however narrow the gap gets, where for a smooth f it
// falls with the width.
int integ_piece_shows_jump(const IntegPieceNodes& nodes, const IntegJumpTest& test);

// The gap between a piece's outer node and the node beyond its end (the
// next piece's, or f at a limit) is seen by no rule: `x` and `f` hold
// `points` points in walk order with the gap at `gap`, `boundary` the end
// inside it. A jump found there (by the test above, narrowed to X's last
// digit) at p with height J makes the pieces either side wrong by
// J (boundary - p), which *correction receives: 1; 0 when there is none,
// -1 when a probe stopped.
int integ_edge_jump(const BcdReal* x, const BcdReal* f, int points, int gap, const BcdReal& boundary,
                    const IntegJumpTest& test, BcdWork* correction);
