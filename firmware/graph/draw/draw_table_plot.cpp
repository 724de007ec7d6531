// Table plots: one mark per row of the value table, joined by lines unless
// the entry draws marks only. Keys typed meanwhile are dropped; the break
// key ends the plot with 1.
#include <algorithm>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/draw/draw_internal.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/poll/num_poll.h"
#include "host/core/key_queue.h"
#include "registry/error_codes.h"

namespace {
// Plots a graph from the rows of the screen's value table. The drawing is set up once, then the
// rows are taken in order from 1, with a pause check before each row after the first so that a
// break is noticed between points. A row's values go through the wide conversions and are then
// either tracked for the auto window or drawn; a row that was not tracked becomes the previous
// record, from which the next line starts.
constexpr int kStyleThin = 18;
}  // namespace

bool graph_table_plot_pause() {
  if (g_key_playback == 0) key_flush();
  if (sbar_busy_shown())
    if (const uint32_t frame = sbar_busy_tick()) sbar_busy_draw(frame);
  return num_poll_break();
}

int graph_table_plot_point(GraphDrawing* d, uint32_t i) {
  GraphScreen* screen = d->screen;
  const GraphFuncTableEntry& e = *d->entry;
  // The low byte of count is 0 for joined points, the next byte picks the mark: 0x0201 gives
  // connect 1, mark 2.
  const uint8_t connect = static_cast<uint8_t>(e.count), mark = static_cast<uint8_t>(e.count >> 8);
  const uint32_t flags = screen->flags;
  const int colour = d->colour;
  GraphPointRec& prev = d->rec[d->slot];
  CalcValue x = {}, y = {};
  if (const int err = graph_table_point(screen, d->index, i, &x, &y)) return err;
  BcdReal rx, ry;
  std::copy(x.b, x.b + 12, rx.bytes);
  std::copy(y.b, y.b + 12, ry.bytes);
  int32_t column = 0, row = 0;
  const uint16_t flag = graph_x_to_col_wide(&rx, &screen->plot_window, &column, flags) |
                        graph_y_to_row_wide(&ry, &screen->plot_window, &row);
  if (graph_auto_pass(screen) && vwin_check_value(x.b) == 0 && vwin_check_value(y.b) == 0) {
    graph_auto_track_point(&rx, &ry, 0, screen);
    return 0;
  }
  // Only the wide conversions run here, so their flag fills the strict place too.
  const GraphPointRec cur{static_cast<int16_t>(column), static_cast<int16_t>(row), static_cast<int16_t>(flag), 0,
                          static_cast<int16_t>(flag)};
  d->rec[kGraphRecCurrent] = cur;
  // A flagged point draws nothing and breaks the recorded run, yet still becomes the previous
  // record.
  if (flag) {
    graph_drawing_break(d);
  } else {
    if (const int err = graph_drawing_record(d, column, row)) return err;
    if (i == 1) {
      if (connect == 0 && e.style == kStyleThin)
        graph_plot_point(d->layer, column, row, kStyleThin, flags, colour);
      else
        graph_draw_mark(column, row, d->layer, e.style, flags, colour, mark);
      if (connect == 0) graph_pen_dot(d->layer, column, row, e.style, flags, colour);
    } else {
      if (e.style == 2 || connect != 0) graph_draw_mark(column, row, d->layer, e.style, flags, colour, mark);
      if (connect == 0) {
        // A line needs an unflagged start; after a flagged point the pen pattern restarts with a
        // dot.
        if (prev.wide == 0) {
          graph_line_pixels(d->layer, prev.column, prev.row, column, row, e.style, flags, colour);
        } else {
          graph_pen_counter = 0;
          graph_pen_dot(d->layer, column, row, e.style, flags, colour);
        }
      }
    }
  }
  prev = cur;
  return 0;
}

int graph_draw_table_plot(GraphScreen* screen, int index, int colour) {
  GraphDrawing d;
  int code = 0;
  if (!graph_drawing_begin(&d, screen, index, 1, colour, &code)) return code;
  // No point exists yet, so the previous record starts flagged and no line can begin from it.
  d.rec[d.slot].wide = PLOT_X_UNDEFINED;
  for (uint32_t i = 1; i <= d.entry->rows; ++i) {
    if (i >= 2 && graph_table_plot_pause()) return ERR_BREAK;
    if (const int err = graph_table_plot_point(&d, i)) return err;
  }
  return 0;
}
