#pragma once
// The answers the search takes from runs of points rather than from a
// change of sign: extrema and touching points. Such an answer is the middle
// of the run of points whose values compare equal to the best one (for a
// touching point: where the graph compares equal to the level or the other
// graph), each end of the run bisected; a run that goes past a column goes
// on into the next, and one that reaches the window's end is no answer.
#include "firmware/graph/gsolv/gsolv_probe.h"

enum GsolvSense { GSOLV_HIGHEST, GSOLV_LOWEST, GSOLV_NEAREST_ZERO };

// The samples ascending: abscissa, difference, whether defined and whether
// the graph compares equal to the other side there.
struct GsolvColumns {
  const BcdWork* x;
  const BcdWork* d;
  const bool* defined;
  const bool* equal;
  int n;
};

// a and b the same value of a graph: within its own noise, 10 units of the
// 15th digit of the larger. The number library's "=", to 13 places, takes
// the columns of a turn at a large level (10^6 rising by 1E-4 over the
// window) for one value where their 15 digits tell them apart.
bool gsolv_same_value(const BcdWork& a, const BcdWork& b);

// A turn whose best samples lie strictly between columns `before` and
// `after`: the best point there (a pole, an undefined point or, nearest
// zero, a best value that never compares equal give none), then the
// middle of its run; an extremum is 0 as gsolv_zero_answer makes it. False
// when there is no answer or after a stop.
bool gsolv_turn_answer(GsolvProbe* p, const GsolvColumns& c, int before, int after, GsolvSense sense, BcdWork* answer);

// An answer within 1E-10 of the span of columns low..high from 0, with 0
// between them, is the grid's rounding of 0: it becomes 0 where the graph
// there is not worse for `sense` (nearest zero: the difference there no
// farther from 0). A root between the columns where the graph meets the
// other side, as it does halfway to 0 and exactly at 0, is 0 too. False
// after a stop.
bool gsolv_zero_answer(GsolvProbe* p, const BcdWork& low, const BcdWork& high, GsolvSense sense, BcdWork* answer);

// The samples first..last compare equal to the other side: the middle of
// their run, its ends bisected towards the defined columns beside them (an
// end next to an undefined column stays on its sample). False for a run
// that holds the first or last sample (it reaches the window's end), or
// after a stop.
bool gsolv_equal_run_answer(GsolvProbe* p, const GsolvColumns& c, int first, int last, BcdWork* answer);

// The middle of the run around `at` of points comparing equal to the other
// side (exact_zero: where the difference is exactly 0), its ends bisected
// towards `low` and `high` (outside it), and its half-width when asked.
// False after a stop.
bool gsolv_run_around(GsolvProbe* p, const BcdWork& low, const BcdWork& at, const BcdWork& high, bool exact_zero,
                      BcdWork* answer, BcdWork* half_width);
