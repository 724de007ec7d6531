#pragma once
// What the search's refinements evaluate: the target's difference at one
// point, exact, and whether the graph there compares equal to what it is
// measured against, within the graph's own noise (gsolv_same_value).
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/gsolv/gsolv_search.h"
#include "firmware/number/kernel/bcd_kernel.h"

struct GsolvProbe {
  const GsolvTarget* t;
  GraphFuncTableEntry* graph;
  GraphFuncTableEntry* other;
  bool polar;
  int stop;  // the first stopping code an evaluation met
  // Whether `equal` is the number library's "=" (see gsolv_difference).
  bool library_equal = false;
};

// graph - other - level at v into *d, exact; *equal (when given) when the
// graph compares equal to other + level there (gsolv_same_value; with
// library_equal set, the number library's "=", to 13 places); *size (when given) the
// larger magnitude of the two. 0, a stopping code, or -1 where undefined.
int gsolv_difference(GsolvProbe* p, const BcdWork& v, BcdWork* d, bool* equal, BcdWork* size = nullptr);

// The same at a point of the search, the stopping code kept in the probe:
// 1 when defined, 0 where undefined or after a stop.
bool gsolv_value_at(GsolvProbe* p, const BcdWork& v, BcdWork* d, bool* equal, BcdWork* size = nullptr);

// v rounded to the stored 15 digits, as the graph is evaluated there.
BcdWork gsolv_stored(const BcdWork& v);
