/*
 * Shifts the stored view window without changing its size, apart from rounding. Both entry points
 * read the window into a local copy, or start from the initial one if that fails, move a pair of
 * bounds by a distance worked out from the dots, and hand the copy to one common check and store
 * step. A refused copy is dropped, so the stored window stays as it was.
 */
#include "firmware/graph/trace/pan_window.h"

#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin/vwin_real.h"
#include "firmware/kernel/keys/key_read.h"
#include "registry/error_codes.h"

namespace {
using namespace vwin_real;
constexpr int kXmin = 0, kXmax = 1, kXdot = 3, kYmin = 4, kYmax = 5;
constexpr int kSnapDigits = 12;  // 13 significant digits
constexpr int kScrollDots = 24;

// The 13-digit rounding is kept when it makes a value of one decimal place.
R snap(const R& v) {
  R rounded;
  // If rounding fails the value stays as it is. 2.30000000000004 rounds to 2.3, and ten times that
  // is the integer 23, so 2.3 is taken; 1/3 fails the integer test and keeps its full digits.
  if (vwin_round_real(&v, &rounded, kSnapDigits)) return v;
  const R ten = plot_real::integer(10);
  R tenfold;
  num_binop_plain(&rounded, &ten, kMul, &tenfold);
  return num_is_integer(&tenfold) ? rounded : v;
}

void move(uint8_t* w, int lo, int hi, const R& d) {
  put(w, lo, snap(op(at(w, lo), kAdd, d)));
  put(w, hi, snap(op(at(w, hi), kAdd, d)));
}

int store(uint8_t* w) {
  if (vwin_check_range(w)) {
    gscr_report_error(ERR_RANGE);
    return ERR_RANGE;
  }
  vwin_write(w);
  vwin_discard_previous();
  return 0;
}
}  // namespace

int graph_pan_window(uint32_t key, int pixels) {
  uint8_t w[kViewWindowSize];
  if (vwin_read(w) != 0) vwin_make_initial(w, false);
  const R n = plot_real::integer(pixels);
  const bool up = key == KEY_UP || key == KEY_SHIFT_UP, down = key == KEY_DOWN || key == KEY_SHIFT_DOWN;
  if (up || down) {
    // The height is divided into 186 dot steps: a height of 18.6 moved by 10 dots gives 18.6 / 186
    // * 10 = 1.
    const R d = op(op(op(at(w, kYmax), kSub, at(w, kYmin)), kDiv, plot_real::integer(186)), kMul, n);
    move(w, kYmin, kYmax, up ? d : op(R{}, kSub, d));
  } else if (key == KEY_LEFT || key == KEY_SHIFT_LEFT || key == KEY_RIGHT || key == KEY_SHIFT_RIGHT) {
    const R d = op(at(w, kXdot), kMul, n);
    move(w, kXmin, kXmax, key == KEY_RIGHT || key == KEY_SHIFT_RIGHT ? d : op(R{}, kSub, d));
  }
  const int r = store(w);
  if (r == 0) gscr_boxzoom_delete();
  return r;
}

int graph_pan_window_x(uint32_t key) {
  uint8_t w[kViewWindowSize];
  if (vwin_read(w) != 0) vwin_make_initial(w, false);
  const R d = op(at(w, kXdot), kMul, plot_real::integer(kScrollDots));
  move(w, kXmin, kXmax, key == KEY_RIGHT ? d : op(R{}, kSub, d));
  return store(w);
}
