// The window arithmetic of the zoom commands. Every step goes through the
// number library and is tidied of trailing digits where the window's
// derived values are.
#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin/vwin_real.h"
#include "firmware/graph/zoom/graph_zoom.h"
#include "firmware/number/stored/num_stored.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
using namespace vwin_real;
constexpr uint16_t kIntg = 29;
// Positions that at() and put() use in the window record. Xdot lies between Xscl and Ymin, so this
// order has to follow the record.
enum { kXmin, kXmax, kXscl, kXdot, kYmin, kYmax, kYscl, kTmin, kTmax, kTpitch, kHalfXdot };

R factor(int which) {
  CalcValue v;
  vwin_zoom_factor_read(which, &v);
  R r;
  std::memcpy(r.bytes, v.b, 12);
  // A factor that reads as an error value is replaced by 2, so a zoom can still be worked out.
  return plot_real::is_error(r) ? integer(2) : r;
}

// One axis of IN or OUT about `centre`.
void scale_axis(uint8_t* w, int lo, int hi, const R& centre, const R& f, bool in) {
  // Half the old width is scaled and laid on both sides of the centre. With -6..6, centre 1 and
  // factor 2, IN turns 6 into 3 and gives -2..4, while OUT turns it into 12 and gives -11..13.
  R h = op(op(at(w, hi), kSub, at(w, lo)), kDiv, integer(2));
  h = op(h, in ? kDiv : kMul, f);
  put(w, lo, op(centre, kSub, h));
  put(w, hi, op(centre, kAdd, h));
}

// One axis of AUTO from the extremes the drawing pass left.
void auto_axis(uint8_t* w, int lo, int hi, const R& low, const R& high) {
  // With an error value as its low extreme, the axis keeps its old ends.
  if (plot_real::is_error(low)) return;
  // Equal extremes would make a window of no width, so the old width is kept and centred on the
  // value: -10..10 with the single value 3 becomes -7..13. The half width is taken before either
  // end is overwritten.
  if (num_compare(&low, &high, plot_real::kEqual) == 1) {
    const R h = op(op(at(w, hi), kSub, at(w, lo)), kDiv, integer(2));
    put(w, hi, op(low, kAdd, h));
    put(w, lo, op(low, kSub, h));
  } else {
    put(w, lo, low);
    put(w, hi, high);
  }
  put(w, hi, tidy(at(w, hi)));
  put(w, lo, tidy(at(w, lo)));
}

int auto_window(uint8_t* w, GraphScreen* s) {
  const uint32_t flags = s->flags;
  // The flag holds for this one pass. The old flags come back before the result is tested, so a
  // failed pass restores them too, and w is still untouched then.
  s->flags |= GSCR_AUTO_PASS;
  const int r = graph_draw_run(s);
  s->flags = flags;
  if (r) return r;
  auto_axis(w, kXmin, kXmax, s->zoom[0], s->zoom[1]);
  auto_axis(w, kYmin, kYmax, s->zoom[2], s->zoom[3]);
  return 0;
}

// ROUND: the ends kept to 6 digits, the dots to 3, each a whole number of
// pixels from the left (bottom) end.
int round_window(uint8_t* w, const GraphScreen* s) {
  // A half-width graph uses its own dot value and spans 186 dots instead of 378; the dot and the
  // count must be chosen together.
  const bool half = (s->flags & GSCR_HALF_WIDTH) != 0;
  R xmin, d, ymin, e;
  const R x0 = at(w, kXmin);
  if (vwin_round_real(&x0, &xmin, 5)) return ERR_RANGE;
  const R xdot = at(w, half ? kHalfXdot : kXdot);
  // A dot of zero would put both ends on the same value.
  if (vwin_round_real(&xdot, &d, 2) || plot_real::is_zero(d)) return ERR_RANGE;
  put(w, kXmin, xmin);
  // Xmax follows from the rounded dot, so it may move. For -6.3..6.3 the dot 12.6 / 378 becomes
  // 0.0333, and Xmax becomes -6.3 + 0.0333 * 378 = 6.2874.
  put(w, kXmax, op(xmin, kAdd, op(d, kMul, integer(half ? 186 : 378))));
  const R y0 = at(w, kYmin);
  // An error from here on leaves w with a rounded X axis only; graph_zoom_apply returns before
  // storing it.
  if (vwin_round_real(&y0, &ymin, 5)) return ERR_RANGE;
  const R ydot = op(op(at(w, kYmax), kSub, y0), kDiv, integer(186));
  if (vwin_round_real(&ydot, &e, 2) || plot_real::is_zero(e)) return ERR_RANGE;
  put(w, kYmin, ymin);
  put(w, kYmax, op(ymin, kAdd, op(e, kMul, integer(186))));
  return 0;
}

void integer_window(uint8_t* w, const GraphScreen* s) {
  const R half = text("0.5");
  R x, y;
  // Adding a half before Intg rounds the centre to a whole number: 2.7 becomes 3.2, then 3.
  const R xs = op(s->zoom[0], kAdd, half), ys = op(s->zoom[2], kAdd, half);
  num_func(kIntg, &xs, &x);
  num_func(kIntg, &ys, &y);
  // These half spans make one dot 1/3 on both axes: 126 / 378 at full width, 62 / 186 at half
  // width and 62 / 186 upwards. A centre of 3 gives -60..66 at full width.
  const int n = (s->flags & GSCR_HALF_WIDTH) ? 31 : 63;
  put(w, kXmin, op(x, kSub, integer(n)));
  put(w, kXmax, op(x, kAdd, integer(n)));
  put(w, kYmin, op(y, kSub, integer(31)));
  put(w, kYmax, op(y, kAdd, integer(31)));
  put(w, kXscl, integer(10));
  put(w, kYscl, integer(10));
}

int square_window(uint8_t* w, const GraphScreen* s) {
  const int arrangement = gscr_arrangement(s);
  const int screen = arrangement == 1 ? 2 : arrangement >= 2 ? 1 : 0;
  if (const int r = vwin_square(screen, 0, 1)) return r;
  // The squared window is read back into w because graph_zoom_apply writes w once more at its end.
  return arrangement == 1 ? vwin_read_right(w) : vwin_read(w);
}
}  // namespace

int graph_zoom_apply(uint32_t code, GraphScreen* screen) {
  uint8_t w[kViewWindowSize];
  if (vwin_read(w) != 0) vwin_make_initial(w, false);
  const bool right = gscr_arrangement(screen) == 1;
  // BOX takes these as low x, high x, low y and high y; IN, OUT and INTEGER use only z[0] and
  // z[2], as the centre.
  const R* z = screen->zoom;
  // PREVIOUS brings back the window before this zoom: SQUARE stores its
  // window itself, so the one before is read first.
  uint8_t before[kViewWindowSize];
  const int before_read = vwin_read_for_previous(right ? 1 : 0, before);
  bool checked = false;  // the square window is checked and stored already
  switch (code) {
    case KEY_ZOOM_BOX:
      put(w, kXmin, z[0]), put(w, kXmax, z[1]), put(w, kYmin, z[2]), put(w, kYmax, z[3]);
      break;
    case KEY_ZOOM_IN:
    case KEY_ZOOM_OUT:
    case GZOOM_KEY_IN:
    case GZOOM_KEY_OUT: {
      const bool in = code == KEY_ZOOM_IN || code == GZOOM_KEY_IN;
      scale_axis(w, kXmin, kXmax, z[0], factor(0), in);
      scale_axis(w, kYmin, kYmax, z[2], factor(1), in);
      break;
    }
    case KEY_ZOOM_AUTO:
      if (const int r = auto_window(w, screen)) return r;
      break;
    case KEY_ZOOM_ORIGINAL:
      vwin_read_original(w);  // a missing original keeps the window
      break;
    case KEY_ZOOM_SQUARE:
      if (const int r = square_window(w, screen)) return r;
      checked = true;
      break;
    case KEY_ZOOM_ROUND:
      if (const int r = round_window(w, screen)) return r;
      break;
    case KEY_ZOOM_INTEGER:
      integer_window(w, screen);
      break;
    case KEY_ZOOM_PREVIOUS:
      // The entry shows no error box for this result. On success the window being left takes the
      // place of the previous one below.
      if (vwin_read_previous(w) != 0) return ERR_NOT_FOUND;
      break;
    default:
      return 0;
  }
  if (!checked) {
    // The ends may have changed, so both dots are derived again for the full and the half width.
    // The Y dot has no place in the record and is only tested for zero.
    const R width = op(at(w, kXmax), kSub, at(w, kXmin));
    put(w, kXdot, op(width, kDiv, integer(378)));
    put(w, kHalfXdot, op(width, kDiv, integer(186)));
    const R ydot = op(op(at(w, kYmax), kSub, at(w, kYmin)), kDiv, integer(186));
    if (plot_real::is_zero(ydot) || vwin_check_range(w) != 0) return ERR_RANGE;
  }
  // The old window is saved before the new one is written; if it cannot be read or saved, the zoom
  // stops here.
  if (before_read != 0 || vwin_store_previous(before) != 0) return ERR_MEMORY;
  return right ? vwin_write_right(w) : vwin_write(w);
}
