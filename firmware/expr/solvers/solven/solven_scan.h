#pragma once
// The scan's state, shared by the scan itself and its handling of undefined
// values. One search is one SolveNScan; all of it lives in the caller's frame.
#include "firmware/expr/solvers/solven/solven.h"
#include "firmware/expr/solvers/solven/solven_num.h"

constexpr int kSolveNStepLimit = 10000;
// Doublings of a step walked out from a point: from the last digit of a
// value to one across the whole stored range.
constexpr int kSolveNDoublingLimit = 800;

// How a piece of the scan leaves.
enum class SnFlow {
  kGoOn,         // on with the step
  kShift,        // to the shift, then the next step
  kStepAgain,    // the step again from its start (x and h changed)
  kAt4,          // the step again from the step counter with this x
  kBodyRestart,  // the pass body again at x
  kPassEnd,      // the pass ends, with the end-of-pass checks
  kPassOver,     // the pass ends without them (periodic rule)
  kRestart,      // the whole search again from the new start
  kSearchEnd,    // the search ends with `code`
};

enum class SnMarker { kArmed, kDisarmed, kHolding };

struct SolveNScan {
  const SolveNArgs* args;
  SolveNRoots* roots;
  SnVal start;
  SnVal x, y, s, r, x_prev, y_prev, s_prev, r_prev, h, S;
  // How far rounding may move s and s_prev (solven_scan_slope's blur). A
  // change of slope within it tells nothing: r is 0 for the step length
  // and its sign no flip. r_way: this step's r rose (1), fell (-1) or
  // tells nothing (0); r_rose: the last r that told rose; backup_way: the
  // r that flipped before the step was taken again.
  SnVal s_blur, s_blur_prev;
  SnVal s_width, s_width_prev;  // the widths they were taken over
  SnVal last_length;  // of the step before this one (undefined at a body's start)
  int r_way = 0, backup_way = 0;
  bool r_rose = false;
  int E = 0;
  int pass = 0, last_pass = 0;
  SnVal restart;
  bool restart_set = false;
  bool restart_consumed = false;
  int steps = 0;
  bool clamped = false;
  int flips = 0;
  bool backup_used = false;
  int success = 0, lost = 0, away = 0, asymptote = 0;
  int root_flag = 0;  // 0 clear, 1 pending, 2 set
  SnMarker marker = SnMarker::kArmed;
  SnVal u;
  int e0 = 0;
  bool e0_set = false;
  uint16_t code = 0;
  // The lengths of the steps: 0.1 to start, 0.01 to back up, 1 at most
  // after a root, and floors that go with them; between bounds closer than
  // 10 all of them shrink by the powers of ten the bounds' width lacks
  // (`scale` below 0), else close roots lie inside one step.
  int scale = 0;
  int bounds_exp = 0;  // the exponent of upper - lower
  SnVal step_one, step_tenth, step_hundredth;

  bool forward() const { return pass == 0; }
  const SnVal& bound() const { return forward() ? args->upper : args->lower; }
  SnVal step_from(const SnVal& v, const SnVal& by) const { return forward() ? sn_add(v, by) : sn_sub(v, by); }
  // f at v, judged: false (and code) for an error that ends the search.
  bool eval(const SnVal& v, SnVal* out);
  SnFlow end_search(uint16_t c) { return code = c, SnFlow::kSearchEnd; }
  // Records v: kGoOn, kPassOver (periodic rule) or kSearchEnd (list full).
  // A root of a sign change between lo and hi (ascending) is tidied only to
  // a value inside that bracket.
  SnFlow record(const SnVal& v, const SnVal* lo = nullptr, const SnVal* hi = nullptr);
  // Records c, where f is exactly 0: it stands for a root inside the
  // stretch of 0s around it (a difference within the last digits cancels)
  // or between the points a and b that led to it, and is tidied only to a
  // value in there, never to the next root on (1E9 for 999999999.85).
  SnFlow record_zero(const SnVal& c, const SnVal* a = nullptr, const SnVal* b = nullptr);
  // The step limit: kSearchEnd once exceeded, else kGoOn.
  SnFlow count_step();
  // A Newton refinement from p within the bracket of a and b, recorded.
  SnFlow refine(const SnVal& p, const SnVal& a, const SnVal& b);
  // A sign change between a and b (either order) bisected, then refined
  // within them, its root recorded; *tolerated when the bisection met a
  // tolerated code (nothing recorded).
  SnFlow bracketed_root(const SnVal& a, const SnVal& fa, const SnVal& b, const SnVal& fb, bool* tolerated);
  // The root of the sign change between a and b (either order) once its
  // bisection ended with `status` (0 or 27) at p: Newton's iteration from
  // p, or the bracket halved to its last digit where that stops short or
  // leaves it; recorded inside the bracket. A root at which f keeps its
  // sign leaves the sign change beside it to be found too.
  SnFlow settle_bracket(uint16_t status, const SnVal& p, const SnVal& a, const SnVal& fa, const SnVal& b,
                        const SnVal& fb);
  // The bracket lo..hi (values flo, fhi of opposite signs) halved until its
  // ends are neighbours in 15 digits or f is 0 at a midpoint: that point,
  // or the end nearer the axis. False with no point where |f| grew towards
  // it (a pole) or a midpoint is undefined, and *flow what ends the scan.
  bool narrow(SnVal* lo, SnVal* flo, SnVal* hi, SnVal* fhi, SnVal* point, SnFlow* flow);
  // The nearest points on either side of c, an exact zero, at which f is
  // not 0, tried a digit further out each time: *keeps when f has one sign
  // at both (c is a root of even order). False when an evaluation ends the
  // search.
  bool beside_zero(const SnVal& c, SnVal* below, SnVal* f_below, SnVal* above, SnVal* f_above, bool* keeps);
  // The middle of the stretch of exact zeros around c, where f is 0: far
  // from 0 a difference within the last digits cancels over a stretch
  // around a root, every point of it is that one root, and its middle
  // stands for it (the scan may land on any of them). c itself where the
  // stretch reaches further than beside_zero looks. False when an
  // evaluation ends the search.
  // *known: f is 0 from c all the way to the nearest recorded root within
  // beside_zero's reach (both in one stretch of zeros). False when an
  // evaluation ends the search.
  bool zeros_to_root(const SnVal& c, bool* known);
  // *known (when asked): a recorded root lies in c's stretch already.
  bool zero_middle(const SnVal& c, SnVal* middle, bool* known = nullptr);
  // Where Newton's iteration stalled at `at` on its way to a root (a root
  // of high order converges too slowly): steps from `at` the way a Newton
  // step points, doubled until f changes sign within [lo, hi], the root
  // there narrowed and recorded. kGoOn also when there is none.
  SnFlow root_ahead(const SnVal& at, const SnVal& lo, const SnVal& hi);
  // The sign changes among the points a touch search evaluated whose
  // bracket holds no recorded root, and its points at which f is 0: recorded.
  SnFlow seen_roots(SolveNSeen* seen);
  // After a bracket's root: the other roots of the bracket lo..hi
  // (ascending) beside those recorded from index `first` on.
  SnFlow more_in_bracket(uint32_t first, const SnVal& lo, const SnVal& flo, const SnVal& hi, const SnVal& fhi);
  // The nearest points beside c where f is not 0: a digit unit away, or
  // beside_zero's at an exact zero; *found when both are finite and not 0.
  // False when an evaluation ends the search.
  bool beside_points(const SnVal& c, SnVal* below, SnVal* f_below, SnVal* above, SnVal* f_above, bool* found);
  // A recorded root within lo..hi (ascending).
  bool holds_root(const SnVal& lo, const SnVal& hi) const;
  // Beside a root p found where the scan saw one sign on both sides of its
  // step, the bracket of each crossing next to it on a side where f is not
  // of the scan's sign `scan_side`, added to `seen`. kSearchEnd when an
  // evaluation ends the search.
  // With `behind`, only towards it and no further.
  SnFlow beside_root(const SnVal& p, const SnVal& scan_side, SolveNSeen* seen, const SnVal* behind = nullptr);
  // Those brackets' roots, recorded, beside each root recorded from index
  // *walked on (the ones found so far included); *walked moves past them.
  SnFlow roots_beside(uint32_t* walked, const SnVal& scan_side, const SnVal* behind = nullptr);
  // Between x_prev and x, on one side of the axis, where f turned (slope
  // turned) or should have reached it: the extremum searched towards the
  // axis (climbing with `climb`) for a touching root and the roots beside
  // it, recorded. kGoOn, or kStepAgain (x and h set), kAt4 (x set) or
  // what ends the scan. Only after a turn does finding nothing cut the
  // step back to its start length.
  SnFlow touch_in_step(bool climb, bool turned);
  // Newton's root of a touching root taken on to where |f| stops falling
  // (x resolves it far finer than Newton's tolerance far from 0). False
  // when an evaluation ends the search.
  bool polish_touching(SnVal* root);
  // After a touching root found inside a step: the rest of the step
  // looked at from the roots in it for more.
  SnFlow on_from_root();
  // Both ends of the step on one side of the axis, yet the cubic through
  // their values and slopes crosses it: f where it would dip deepest, and
  // the roots of the two sign changes that finds, recorded. *missed
  // (when asked): the cubic crossed the axis there, f kept the ends' side.
  SnFlow dip_in_step(bool* missed = nullptr);
  // The same between any two points a and b with their values and slopes.
  SnFlow dip_between(const SnVal& a, const SnVal& fa, const SnVal& sa, const SnVal& b, const SnVal& fb, const SnVal& sb,
                     bool* missed = nullptr);
  // A trig root near an edge: t x q with t an integer of the angle unit.
  bool snap(const SnVal& e, SnFlow* flow);
  // Where f looks regular far from the start (the asymptote rules):
  // without a bound of its own look_far; towards one the pass goes on with
  // the step grown fourfold (kGoOn), since over bounds of millions a wave
  // is as straight near its start as a line is.
  SnFlow grow_to_bound();
  // f at steps from x doubling from h out to 1E10 x: kPassEnd where |f|
  // only grows, or only shrinks, there; else far_turn, the first of those
  // points it turns, crosses or loses its value before, and kGoOn: up to
  // there the pass goes on without a look.
  SnFlow look_far();
  // How far from 0 the far probe looks, and look_far with it: x times this.
  static const SnVal& far_ratio();
  SnVal far_turn;
  bool far_turn_set = false;
  // A step that ends a thousand times nearer the axis than it began, on
  // the same side, may have landed just past a pair of close roots (a
  // cluster of four): f looked at behind x, the roots of the sign
  // changes found recorded.
  SnFlow look_behind();
  // The step just taken (its length given), on one side of the axis or
  // with about one slope at both ends, rose or fell across it at a mean
  // slope its ends' slopes do not allow: it passed something they do not
  // show, and is taken again at half the length.
  bool passed_unseen(const SnVal& length) const;
  // f on one side across the step: its mean slope lies outside the end
  // slopes by more than `slack` and a tenth of the end slope it passes.
  bool beside_end_slopes(const SnVal& mean, const SnVal& slack) const;
  // The slope at x (end, blurred by end_blur) is x_prev's within rounding.
  bool one_slope(const SnVal& end, const SnVal& end_blur) const;
  // Takes the step's one back-up: true when it was still free.
  bool use_backup() {
    const bool was_free = !backup_used;
    backup_used = true;
    return was_free;
  }

  // An edge of the defined stretch (f at it small, `fe`) where f falls to
  // the axis: recorded as a root.
  SnFlow root_at_edge(const SnVal& edge, const SnVal& fe);
  void set_scale();
  // The scale of lengths, at most scale_wanted and at least `least`, over
  // whose first step f at `at` (fy) does not change by its own size.
  int moves_within(const SnVal& at, const SnVal& fy, int least, int scale_wanted) const;
  SnFlow undefined_value();
  SnFlow run_pass();
  SnFlow run_body();
  SnFlow step();
  SnFlow end_of_pass_checks();
  uint16_t run();
};
