#pragma once
// SolveN(: every real root (at most ten, ascending) of one expression in one
// variable inside [lower, upper], found by a forward and a reverse scan with
// an adaptive step that brackets sign changes, touching roots and the edges
// of undefined stretches. All arithmetic is on working-form values, whose
// tags mark +-infinity and undefined values. Firmware thread only.
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

constexpr int kSolveNMaxRoots = 10;

struct SolveNRoots {
  BcdWork v[kSolveNMaxRoots];
  uint32_t count;
};

// What the command hands the search.
struct SolveNArgs {
  const uint8_t* text;   // the expression's tokens (L=R already rewritten as L-(R), 0-terminated
  uint8_t var;           // a letter token, 0xCE, 0xCD, or X (0x58 or 0x90)
  BcdWork lower, upper;  // -1E500 and +1E500 when omitted
  BcdWork tolerance;     // relative tolerance of the refinement
  bool trig;             // sin, cos or tan in the expression
  bool distribution;     // a probability distribution in the expression
  uint8_t angle;         // SETUP byte 19 for the search
  uint8_t complex_mode;  // SETUP byte 42 for the search
  BcdWork start;
  // An evaluation of the caller's own in place of the text's (the graph
  // screen's analyses): x replaced by f(x); 0 or the evaluation's code.
  uint16_t (*eval)(BcdWork* x, const void* context) = nullptr;
  const void* context = nullptr;
};

// The whole search: 0 with the roots sorted, 18 for no root, or an error code.
uint16_t solven_find_roots(const SolveNArgs* args, SolveNRoots* roots);
// The arguments of an expression as the command prepares them: tolerance and
// flags from its tokens, bounds +-1E500, start 0, the current SETUP.
SolveNArgs solven_default_args(const uint8_t* text, uint8_t var);

// The integers 0..300 (within the bounds) tried when the scan found nothing
// for an expression with a distribution: 0 with the root appended, or 18.
uint16_t solven_integer_search(const SolveNArgs* args, SolveNRoots* roots);

// ---- evaluation -------------------------------------------------------------------
// x into the variable, the text evaluated, the real part back into x: 0 or the
// evaluation's error code.
uint16_t solven_eval_raw(BcdWork* x, uint8_t var, const uint8_t* text);
// solven_eval_raw counted (scan) / counted and traced "*" (refinement), the
// result mapped: overflow +infinity, tolerated codes undefined, other codes an
// error value. Both return the raw code.
uint16_t solven_eval(BcdWork* x, const SolveNArgs* args);
uint16_t solven_eval_traced(BcdWork* x, const SolveNArgs* args);
// The evaluation counters of the debug summary.
extern uint32_t g_solven_scan_evals;
extern uint32_t g_solven_refine_evals;
// Ascending by insertion.
void solven_sort_roots(SolveNRoots* roots);

// ---- refinement and recording -------------------------------------------------------
// Newton's iteration on f within [lower, upper]: mode 1 one attempt from
// start, mode 0 the start-value sequence too. 0 root (and f there), 27 no
// root, 29 the last iterate inside the bracket, 16 unordered, 8 logical
// bound, or an evaluation error code.
uint16_t solven_newton(int mode, const SolveNArgs* args, const BcdWork* lower, const BcdWork* upper,
                       const BcdWork* start, BcdWork* root, BcdWork* value);
// A simpler value c may stand for the root x found: they are one root at
// the precision the search resolved x to, |x - c| <= 10 |f(x) / f'(x)|
// (a root of order up to 10) plus 4 units of x's 15th digit, or, where
// rounding noise or a wide slope step makes f/f' too small, f at the
// midpoint shows no separate root at x. True where f(x) or its slope
// cannot be formed or the slope is 0. A neighbouring root at which f is 0
// too is never taken for x.
bool solven_one_root(const SolveNArgs* args, const BcdWork* x, const BcdWork* c);
// (v - a) / a (v - a when a is 0) has a decimal exponent below n.
bool solven_rel_close(const BcdWork* a, const BcdWork* v, int n);

// What a recorded root tells the scan.
struct SolveNRecord {
  int pass;
  int last_pass;
  BcdWork start;
  BcdWork* restart;  // set by the periodic rule
  bool* restart_set;
  int* flips;          // set to 0 when a root is stored
  int* reference_exp;  // the exponent of the stored root
  // The sign change that brackets the root (ascending), or none: the root
  // is tidied only to a value within it.
  const BcdWork* lo = nullptr;
  const BcdWork* hi = nullptr;
};
// 0 rejected, 1 recorded (or the list was full), 2 periodic rule, 3 list now full.
int solven_add_root(const BcdWork* candidate, SolveNRoots* roots, const SolveNArgs* args, const SolveNRecord* rec);

// ---- local searches ---------------------------------------------------------------------
// The slope at x from one side (the side behind first): kept as it was when an
// evaluation fails with a code that is not tolerated (returned).
// The width a slope at x is taken over: 1E-7 of x (1E-7 at 0), kept inside
// close bounds.
BcdWork solven_slope_width(const BcdWork& x, const SolveNArgs* args);
// With `grain`, the width also grows where f's change is a few units of
// the grain its terms' cancellation left (the scan's own slopes, which
// that grain would turn over at every step). *blur, when asked, gets how
// far rounding may move the slope: one unit of the values' last digit (or
// of that grain) and the slope times one of x's, over the width; *width,
// when asked, the width it was taken over at last.
uint16_t solven_scan_slope(const BcdWork* y, const BcdWork* x, int pass, const SolveNArgs* args, BcdWork* slope,
                           bool grain = false, BcdWork* blur = nullptr, BcdWork* width = nullptr);
// Ten halvings of a sign change: 0 with a root in *point, 27 with the last
// midpoint, 17 at an undefined midpoint, or an error code.
uint16_t solven_bisect_sign(BcdWork a, BcdWork fa, BcdWork b, BcdWork fb, const SolveNArgs* args, BcdWork* point);
// Twenty halvings between an undefined point P and a defined point Q: the
// edge (defined end) and the final bracket ascending with its values. 0, or 18.
uint16_t solven_find_edge(BcdWork p, BcdWork fp, BcdWork q, BcdWork fq, const SolveNArgs* args, BcdWork* edge,
                          BcdWork bracket[2], BcdWork values[2]);
// Points evaluated on the way, with their values, in the order evaluated
// (a touch search over a long step far from 0 evaluates some forty).
struct SolveNSeen {
  static constexpr int kRoom = 64;
  BcdWork x[kRoom], f[kRoom];
  int n = 0;
  void add(const BcdWork& at, const BcdWork& value) {
    if (n < kRoom) x[n] = at, f[n] = value, ++n;
  }
};
// The extremum between x_prev and x (mode 1) or near start (mode 0), climbing
// when slope_up: 0 with *point, or 18. The points it evaluates go to `seen`
// when one is given.
uint16_t solven_touch_search(int mode, const SolveNArgs* args, const BcdWork* x_prev, const BcdWork* x,
                             const BcdWork* start, bool slope_up, BcdWork* point, SolveNSeen* seen = nullptr);

// ---- the debug trace ------------------------------------------------------------------------
void solven_trace(const char* text);
// "x:" x "\t" "y:" y "\t" "dx:" h "\n", the line of an edge-search try.
void solven_trace_edge_try(const BcdWork* x, const BcdWork* y, const BcdWork* h);
// A value as the trace writes it ("undefined" for one that is not a finite number).
void solven_trace_value(const BcdWork* value);
