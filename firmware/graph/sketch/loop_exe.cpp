// EXE in the free-cursor loop, by command.
#include <cstring>

#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/sketch/loop_state.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/kern_state.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
// Decides what EXE does at the cursor for the command in progress. loop_exe returns false to keep
// the cursor loop running, or true to end it with *result set. Two-point commands advance by
// rewriting l->command: the first EXE keeps its point in x1, y1 and switches to a phase code, and
// the next EXE enters that phase's case with both points known. Circle and F-Line then switch back
// so another can be drawn, while a completed BOX ends the loop.
void put_u32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

int record_plot(const CursorLoop* l) {
  uint8_t point[8];
  put_u32(point, static_cast<uint32_t>(l->cursor.x));
  put_u32(point + 4, static_cast<uint32_t>(l->cursor.y));
  return gscr_plot_push(point);
}

// A second corner in the same column or row would give a zero-wide range, so it returns false and
// the phase stays open for another EXE. The corners may come in either order: (200, 50) after
// (100, 120) gives left 100, right 200, top 50, bottom 120.
bool box_end(CursorLoop* l, int* result) {
  const int32_t x = l->cursor.x, y = l->cursor.y;
  if (x == l->x1 || y == l->y1) return false;
  const int32_t left = x < l->x1 ? x : l->x1, right = x < l->x1 ? l->x1 : x;
  const int32_t top = y < l->y1 ? y : l->y1, bottom = y < l->y1 ? l->y1 : y;
  GraphScreen* s = l->screen;
  s->zoom[0] = loop_world_x(l, left);
  s->zoom[1] = loop_world_x(l, right);
  s->zoom[2] = loop_world_y(l, bottom);  // rows grow downwards
  s->zoom[3] = loop_world_y(l, top);
  // Only arrangement 1 also keeps the pixel edges, and a failed write ends the loop with an error
  // after zoom[0] to zoom[3] have already changed.
  if (gscr_arrangement(s) == 1) {
    uint8_t box[kGscrBoxZoomSize];
    put_u32(box, static_cast<uint32_t>(left));
    put_u32(box + 4, static_cast<uint32_t>(right));
    put_u32(box + 8, static_cast<uint32_t>(bottom));
    put_u32(box + 12, static_cast<uint32_t>(top));
    if (gscr_boxzoom_write(box) != 0) {
      gscr_report_error(ERR_MEMORY);
      *result = GLOOP_ERROR;
      return true;
    }
  }
  *result = 0;
  return true;
}

int circle_failed() {
  if (kern_is_current_app("@STAT")) return GLOOP_EXIT;
  if (kern_is_current_app("@PICTPLT")) return GLOOP_CHANGED;
  return GLOOP_ERROR;
}
}  // namespace

bool loop_exe(CursorLoop* l, int* result) {
  GraphScreen* s = l->screen;
  const int32_t x = l->cursor.x, y = l->cursor.y;
  switch (l->command) {
    case KEY_ZOOM_BOX:
      l->x1 = x, l->y1 = y;
      l->command = GSK_BOX_END;
      return false;
    case GSK_BOX_END:
      return box_end(l, result);
    case KEY_ZOOM_IN:
    case KEY_ZOOM_OUT:
    case KEY_ZOOM_INTEGER:
      // These commands need just a centre, so zoom[1] and zoom[3] keep their old values.
      s->zoom[0] = loop_world_x(l, x);
      s->zoom[2] = loop_world_y(l, y);
      *result = 0;
      return true;
    case KEY_SKETCH_PLOT:
    case GSK_PLOT_PROGRAM:
      record_plot(l);
      l->flag = 1;
      loop_plot_point(l, x, y);
      // In these two applications one plotted point ends the loop; elsewhere the user can go on
      // plotting.
      if (kern_is_current_app("@ROVUV") || kern_is_current_app("@PROG")) {
        *result = GLOOP_PLOTTED;
        return true;
      }
      return false;
    case KEY_SKETCH_CIRCLE:
      l->x1 = x, l->y1 = y;
      s->zoom[0] = loop_world_x(l, x);
      s->zoom[2] = loop_world_y(l, y);
      l->command = GSK_CIRCLE_POINT;
      return false;
    case GSK_CIRCLE_POINT:
      // A second point equal to the centre means radius zero, so a single point is plotted instead
      // of a circle.
      if (x == l->x1 && y == l->y1) {
        loop_plot_point(l, x, y);
      } else {
        s->zoom[1] = loop_world_x(l, x);
        s->zoom[3] = loop_world_y(l, y);
        if (const int r = gscr_draw_circle(s, 0, s->line_style, s->colour)) {
          gscr_report_error(r);
          *result = circle_failed();
          return true;
        }
      }
      loop_redraw(l);
      l->command = KEY_SKETCH_CIRCLE;
      return false;
    case KEY_SKETCH_VERTICAL:
      loop_segment(l, x, 3, x, 189);
      return false;
    case KEY_SKETCH_HORIZONTAL:
      loop_segment(l, 3, y, l->right, y);
      return false;
    case KEY_SKETCH_PEN:
      // Pen down marks its start with a one-point segment and remembers it in pen_x, pen_y; pen up
      // only clears the flag.
      if (!l->flag) {
        loop_segment(l, x, y, x, y);
        l->pen_x = x, l->pen_y = y;
      }
      l->flag = !l->flag;
      return false;
    case KEY_SKETCH_PLOT_ON:
      loop_plot_point(l, x, y);
      return false;
    case KEY_SKETCH_PLOT_OFF:
      loop_erase_point(l, x, y);
      return false;
    case KEY_SKETCH_PLOT_CHANGE:
      if (loop_point_empty(l, x, y))
        loop_plot_point(l, x, y);
      else
        loop_erase_point(l, x, y);
      return false;
    case KEY_SKETCH_FLINE:
      l->x1 = x, l->y1 = y;
      l->command = GSK_FLINE_END;
      return false;
    case GSK_FLINE_END:
      loop_segment(l, l->x1, l->y1, x, y);
      loop_redraw(l);
      l->command = KEY_SKETCH_FLINE;
      return false;
    default:
      return false;
  }
}
