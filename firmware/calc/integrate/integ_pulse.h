// Pulses between a piece's nodes: an integrand written with relations or
// steps may be constant at every node of a piece and still rise between
// them ((X>1.4)-(X>1.5) on 0..9), or follow a line or a curve at every node
// and leave it between them (X+(X>1.4)(X<1.5)), where both rules agree on a
// wrong sum. Firmware thread only.
#pragma once
#include "firmware/calc/calc_expr.h"
#include "firmware/calc/integrate/integ_jump.h"
#include "firmware/calc/integrate/integ_node_rule.h"

// The depth of halving below which a piece is too narrow to hide a pulse a
// hundredth of the whole interval wide: its pieces' grid has 2^7 intervals.
constexpr int kIntegPulseDepth = 7;
// The most changes one piece's grid reports (one a grid interval).
constexpr int kIntegPulseChanges = 1 << kIntegPulseDepth;

// Whether the integrand's text (from its first token to the end of its
// statement) holds a relation, Int, Intg, Frac or Abs: the only integrands
// whose constancy at the nodes says nothing of the stretches between.
bool integ_text_may_step(const CalcExpr* expr);

// f, c at every node of a piece, probed on `intervals` equal intervals of
// [a, b] strictly between its outer nodes x0 and xn (a grid finer than a
// hundredth of the whole interval). 1 with each change of f between
// neighbouring points of x0, the grid and xn located to X's last digit,
// ascending in at[0..*count) (the first point of the new value); 0 when f
// is c at every grid point, or has no value at one (nothing is known
// then); -1 when a probe stopped.
int integ_piece_changes(const BcdReal& a, const BcdReal& b, const BcdReal& x0, const BcdReal& xn, const BcdReal& c,
                        int intervals, IntegProbe probe, void* context, BcdReal* at, int* count);

// As integ_piece_changes for a piece whose nodes differ: each change between
// grid points where f keeps to the rule through the piece's nodes and
// where it departs from it (by more than the values' rounding, and by more
// than the test accepts as the piece's error over one grid interval).
int integ_piece_departures(const BcdReal& a, const BcdReal& b, const IntegNodeRule& rule, int intervals,
                           const IntegJumpTest& test, BcdReal* at, int* count);
