#pragma once
// The one search behind the answers of the graph screen's analyses (ROOT,
// MAX, MIN, INTSECT, X-CAL) and the points the ROOT and ISECT integrals
// offer: the samples of the variable over the window are scanned for sign
// changes, for minima of the magnitude without one (touching roots) and
// for turns (extrema); each is refined by the equation solver's workers
// and the minimum/maximum worker, which evaluate the graph through a hook.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

enum GsolvSearchKind { GSOLV_ROOTS, GSOLV_MAXIMA, GSOLV_MINIMA };

// What is searched: graph `index` (element `sub`, from 1) minus graph
// `other` (-1 none) minus `level`. A Y= graph is sampled at the window's
// columns inside its own range; an r= graph (X-CAL) over its theta range.
struct GsolvTarget {
  GraphScreen* screen;
  int index, sub;
  int other;
  BcdReal level;
};

// The answers ascending (points closer than a sample step kept once), at
// most `room`: their number, or minus the stopping code of an evaluation
// (1 after a break).
int gsolv_search(const GsolvTarget& target, GsolvSearchKind kind, BcdReal* points, int room);

// Points ascending, those closer than the step (either sign) to the one
// kept before them left out: the number kept.
int gsolv_sort_unique(BcdReal* points, int n, const BcdReal& step);

// The integral of the target's difference from lo to hi (Gauss-Kronrod, as
// the integral command): 1 with the value, or 0 with the error value.
int gsolv_integrate(const GsolvTarget& target, const BcdReal& lo, const BcdReal& hi, CalcValue* value);
