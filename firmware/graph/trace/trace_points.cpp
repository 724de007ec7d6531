// The trace loops that go from point to point instead of column by column:
// the limits of the ROOT and ISECT integrals and the analyses' answers.
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/gsolv/gsolv_answers.h"
#include "firmware/graph/integral/graph_integral.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/trace/trace_loop.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
bool limit_phase(const TraceLoop* l) { return l->command == GTRACE_LOWER_LIMIT || l->command == GTRACE_UPPER_LIMIT; }

// The variant counts only during a limit phase, so a value left from an earlier integral does not
// restrict an ordinary trace.
bool integral_points(const TraceLoop* l) {
  const uint32_t v = g_gscr_integral_run.variant;
  return limit_phase(l) && (v == KEY_INTEGRAL_ROOT || v == KEY_INTEGRAL_INTSECT);
}
}  // namespace

bool trace_points_only(const TraceLoop* l) { return integral_points(l) || gsolv_is_analysis(l->command); }

bool trace_offered_point(const TraceLoop* l, int direction, BcdReal* to) {
  // Offered points are in the loop's own variable, T on the parametric loop and x on the others,
  // so the caller's output must be that variable too.
  const BcdReal& from = l->m->kind_bit == 0x400 ? l->t : l->x;
  if (integral_points(l))
    return gsolv_points_step(g_gscr_integral_run.points, g_gscr_integral_run.count, from, direction, l->swapped, to);
  if (!gsolv_is_analysis(l->command)) return false;
  return gsolv_points_step(g_gsolv_answers.points, g_gsolv_answers.count, from, direction, l->swapped, to);
}

int trace_answers_again(TraceLoop* l, const BcdReal& level, BcdReal* first) {
  // A copy of the last target with only the level changed, so the search otherwise repeats the
  // earlier one.
  GsolvTarget target = g_gsolv_answers.target;
  target.level = level;
  const int n = gsolv_find_answers(l->command, target);
  if (n <= 0) {
    // A negative count is an error code with its sign turned, so -5 reports code 5; zero means no
    // answer.
    gscr_report_error(n < 0 ? -n : ERR_NOT_FOUND);
    return GLOOP_EXIT;
  }
  trace_offered_point(l, 0, first);
  return 0;
}
