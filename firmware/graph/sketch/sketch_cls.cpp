// Cls: the whole graph screen drawn again without the sketch points, by
// screen arrangement and, for two graphs side by side, by which of them.
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/kern_state.h"
#include "registry/error_codes.h"

namespace {
// Redraws the graph screen in two stages: preparation sets the view window and draws the empty
// screen, then the graphs are run over it. With two graphs side by side, the window, the function
// table and the right-half flag must all point to the same graph before its run, and they are put
// back to the left graph afterwards. gscr_cls turns a failure of either stage into a loop result.
constexpr int kSelLeft = 0x80, kSelRight = 0x40;
constexpr int kLeftWindow = 1, kRightWindow = 0;

void compose(GraphScreen* s, bool whole_flags) {
  graph_pict_background(s, whole_flags ? s->flags : (s->flags & ~GSCR_HALF_WIDTH));
}
void right_half(GraphScreen* s, bool on) {
  if (on)
    s->flags |= GSCR_RIGHT_HALF;
  else
    s->flags &= ~GSCR_RIGHT_HALF;
}

// The steps up to the refresh: 0, or the failing step's code with
// *prepared false when the preparation itself failed.
int steps(GraphScreen* s, int how, bool* prepared) {
  *prepared = false;
  // In the chained conditions below, the first nonzero code stops the chain and is returned, so
  // later steps are not run after a failure.
  int r;
  const int arrangement = gscr_arrangement(s);
  if (arrangement == 0 || (arrangement == 1 && how == 1)) {
    if ((r = vwin_setup(s, kLeftWindow)) || (r = graph_draw_screen(s))) return r;
    *prepared = true;
    compose(s, false);
    return graph_draw_run(s);
  }
  if (arrangement >= 2) {
    if ((r = vwin_setup(s, kLeftWindow)) || (r = graph_draw_screen(s))) return r;
    *prepared = true;
    graph_refresh_screen_marked(s);
    return graph_draw_run(s);
  }
  if (how == 3) {
    if ((r = graph_draw_screen(s))) return r;
    *prepared = true;
    compose(s, true);
    return graph_draw_run(s);
  }
  if (how == 2) {
    if ((r = vwin_setup(s, kRightWindow))) return r;
    right_half(s, true);
    r = graph_draw_screen(s);
    // The comma expression clears the right-half flag before returning the code, so a failed
    // preparation does not leave it set.
    if (r) return right_half(s, false), r;
    *prepared = true;
    compose(s, false);
    graph_build_func_table(s, kSelRight);
    r = graph_draw_run(s);
    // The run's result is held in r while the left graph's state is restored, so this happens
    // after a failed run too.
    right_half(s, false);
    graph_build_func_table(s, kSelLeft);
    vwin_setup(s, kLeftWindow);
    return r;
  }
  // Both graphs: prepare both halves, compose, draw the left, then the right.
  if ((r = vwin_setup(s, kLeftWindow)) || (r = graph_draw_screen(s))) return r;
  right_half(s, true);
  r = vwin_setup(s, kRightWindow);
  if (!r) r = graph_draw_screen(s);
  // The flag is cleared before r is tested, which covers both success and failure of the right
  // half's preparation.
  right_half(s, false);
  if (r) return r;
  *prepared = true;
  compose(s, false);
  vwin_setup(s, kLeftWindow);
  graph_build_func_table(s, kSelLeft);
  // The left window and table are already in place here, so a failed left run can return without
  // restoring anything.
  if ((r = graph_draw_run(s))) return r;
  vwin_setup(s, kRightWindow);
  graph_build_func_table(s, kSelRight);
  right_half(s, true);
  // The right graph starts its own count from zero, as the left one did through gscr_cls.
  s->inequality_count = 0;
  r = graph_draw_run(s);
  right_half(s, false);
  vwin_setup(s, kLeftWindow);
  graph_build_func_table(s, kSelLeft);
  return r;
}
}  // namespace

int gscr_cls(GraphScreen* screen, int how) {
  screen->inequality_count = 0;
  bool prepared = false;
  const int r = steps(screen, how, &prepared);
  // A run that fails after preparation is still refreshed, so what was drawn up to then is shown.
  if (prepared) graph_refresh_screen(screen);
  if (r == 0) return 0;
  gscr_clear_state_items();
  gscr_report_error(r);
  // Picture Plot is tested first, so even a break there gives GLOOP_CHANGED; GLOOP_BROKEN needs a
  // break with program_flag set.
  if (kern_is_current_app("@PICTPLT")) return GLOOP_CHANGED;
  if (screen->program_flag && r == ERR_BREAK) return GLOOP_BROKEN;
  return GLOOP_ERROR;
}
