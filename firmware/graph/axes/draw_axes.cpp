// The axes drawer: grid, axes, scale marks, names and scale numbers, all
// into the layers (the screen is shown afterwards by the caller).
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/axes/axes_internal.h"
#include "firmware/graph/axes/graph_axes.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/scalelabels/scale_labels.h"
#include "firmware/graph/trace/gscr_text.h"
#include "firmware/input/input.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/key_queue.h"

using namespace plot_real;
using namespace graph_axes;

namespace {
constexpr int kStyleThin = 18, kStyleThick = 2;
constexpr int kGridColour = 3, kAxisColour = 0;
constexpr uint16_t kAbs = 27, kLessEqual = 10;
// The marks are plain writes into the layer.
constexpr uint8_t kMarkMode = 0x20;
// When a dot matches the window, a scale coarser than one pixel gives at most 379 columns or 187
// rows, so these sizes hold it; the scale functions stop at the capacity in any case.
constexpr int kMaxScaleX = 400, kMaxScaleY = 200;

// Static storage shared by successive calls: the scale values count up to nx and ny, and the label
// lists must be cleared before they are filled.
GraphScaleValue g_xs[kMaxScaleX], g_ys[kMaxScaleY];
AxisLabel g_x_labels[kAxisLabelsX + 1], g_y_labels[kAxisLabelsY + 1];

bool app_is(const char* folder) { return std::strcmp(g_kern_app_folder, folder) == 0; }  // ascii

// Between grid points and lines: keys dropped, the indicator turned, the
// break tested. Picture Plot never polls.
bool broken(bool poll) {
  // Picture Plot leaves here, before its keys are dropped or the indicator moves.
  if (!poll) return false;
  if (g_key_playback == 0) key_flush();
  if (sbar_busy_shown())
    if (const uint32_t frame = sbar_busy_tick()) sbar_busy_draw(frame);
  return num_poll_break() != 0;
}

// Compares magnitudes, so a reversed axis or a negative scale is judged alike. With X from -6.3 to
// 6.3 a dot is 1/30: scale 0.02 is dense, 1 is not. A zero scale counts as dense too, which is why
// callers test is_zero separately.
bool is_dense(const BcdReal& scl, const BcdReal& dot) {
  BcdReal a, b;
  num_func(kAbs, &scl, &a);
  num_func(kAbs, &dot, &b);
  return holds(a, kLessEqual, b);
}

// The grid guard: too many divisions on either axis draw no grid.
bool grid_allowed(const PlotWindow& w) {
  BcdReal nx, ny;
  // X from -6.3 to 6.3 with scale 1 is 12.6 divisions and passes; scale 0.5 makes 25.2, above 25,
  // and drops the whole grid.
  const BcdReal qx = op(op(w.xmax, kSub, w.xmin), kDiv, w.xscl), qy = op(op(w.ymax, kSub, w.ymin), kDiv, w.yscl);
  num_func(kAbs, &qx, &nx);
  num_func(kAbs, &qy, &ny);
  // An error quotient on one axis lifts the limit for both.
  if (is_error(nx) || is_error(ny)) return true;
  return !(holds(nx, kGreater, integer(25)) || holds(ny, kGreater, integer(13)));
}

// `out` needs 12 bytes: up to 11 of text and the terminator. Blanks are stripped before the cut so
// that they take none of the 11.
void scale_text(const BcdReal& v, char* out) {
  CalcValue c{};
  std::memcpy(c.b, v.bytes, 12);
  char text[96] = {};
  fmt_value_6(&c, text);
  gscr_strip_leading_blanks(text);
  // The label field holds 11 bytes; a two-byte character stays whole.
  const size_t n = static_cast<size_t>(str_fit_length(text, str_length_n(text, sizeof text), 11));
  std::memcpy(out, text, n);
  out[n] = 0;
}

// Origin of the axes, clamped to the area edges, with its flags.
Origin find_origin(const PlotWindow& w, uint32_t flags) {
  Origin o;
  const BcdReal zero{};
  const int32_t right = (flags & GSCR_HALF_WIDTH) ? kPlotHalfRightColumn : kPlotRightColumn;
  // With Y from 1 to 5, zero lies below the area: the row becomes 189 and the flag stays
  // PLOT_BELOW, so later steps can tell an edge position from a real axis. An undefined conversion
  // gives 0, outside the area.
  o.row_flag = graph_y_to_row(&zero, &w, &o.r0);
  o.r0 = o.row_flag == 0            ? o.r0
         : o.row_flag == PLOT_ABOVE ? kPlotTopRow
         : o.row_flag == PLOT_BELOW ? kPlotBottomRow
                                    : 0;
  o.col_flag = graph_x_to_col(&zero, &w, &o.c0, flags);
  o.c0 = o.col_flag == 0 ? o.c0 : o.col_flag == PLOT_LEFT ? kPlotLeftColumn : o.col_flag == PLOT_RIGHT ? right : 0;
  o.right = right;
  return o;
}
}  // namespace

// Picture Plot takes the shade layer unconditionally; the other applications take it while a
// background is shown, except @SSHEET and @STAT, which keep the screen's own layer.
uint8_t* graph_axes_layer(const GraphScreen* screen) {
  uint8_t* layer = graph_screen_layer(screen);
  if (app_is("@PICTPLT")) return graph_shade_layer(layer);
  if (!app_is("@SSHEET") && !app_is("@STAT") && graph_background_shown()) return graph_shade_layer(layer);
  return layer;
}

// The scale values are computed once and serve both grid and marks. Numbers are collected while
// the marks are plotted and drawn last, once crowding and clashes are known, so a break in a mark
// loop leaves marks without those numbers.
int graph_draw_axes(GraphScreen* screen, int grid_mode, int axes_mode, uint32_t flags) {
  uint8_t* layer = graph_axes_layer(screen);
  const bool pict_plot = app_is("@PICTPLT");
  AxisNames names = graph_axis_names();
  if (!pict_plot) {
    if (kern_ready_word != 1) sbar_busy_show();
    break_arm();
  }
  flags |= GAREA_LAYERS_ONLY;
  // Must precede every read of the scales and dots below, as it works on the window itself.
  if (screen->auto_scale == 1)
    if (const int r = graph_auto_scale(&screen->plot_window)) return r;
  PlotWindow& w = screen->plot_window;
  const bool half = flags & GSCR_HALF_WIDTH;
  const int32_t right = half ? kPlotHalfRightColumn : kPlotRightColumn;
  const bool x_dense = is_dense(w.xscl, half ? w.half_xdot : w.xdot), y_dense = is_dense(w.yscl, w.ydot);
  // A dense axis gets a count of 0, so the loops over its values do nothing and separate branches
  // stand in for them.
  const int nx = x_dense ? 0 : graph_scale_columns(&w, flags, g_xs, kMaxScaleX);
  const int ny = y_dense ? 0 : graph_scale_rows(&w, flags, g_ys, kMaxScaleY);

  if (grid_mode != GGRID_NONE && grid_allowed(w)) {
    // Points need both scales; with a zero scale on either axis this mode draws nothing, while
    // line mode still draws the other axis's lines.
    if (grid_mode == GGRID_POINTS && !is_zero(w.xscl) && !is_zero(w.yscl)) {
      for (int i = 0; i < nx; ++i) {
        // Points closer than a pixel would merge, so one line replaces the column of dots.
        if (y_dense) {
          if (broken(!pict_plot)) return 1;
          graph_draw_segment(layer, g_xs[i].pixel, kPlotTopRow, g_xs[i].pixel, kPlotBottomRow, kStyleThin, flags,
                             kGridColour);
          continue;
        }
        for (int j = 0; j < ny; ++j) {
          if (broken(!pict_plot)) return 1;
          graph_plot_dot3(g_xs[i].pixel, g_ys[j].pixel, layer, flags, kGridColour);
        }
      }
      if (x_dense)
        for (int j = 0; j < ny; ++j) {
          if (broken(!pict_plot)) return 1;
          graph_draw_segment(layer, kPlotLeftColumn, g_ys[j].pixel, right, g_ys[j].pixel, kStyleThin, flags,
                             kGridColour);
        }
    } else if (grid_mode == GGRID_LINES) {
      for (int i = 0; i < nx; ++i) {
        if (broken(!pict_plot)) return 1;
        graph_draw_segment(layer, g_xs[i].pixel, kPlotTopRow, g_xs[i].pixel, kPlotBottomRow, kStyleThin, flags,
                           kGridColour);
      }
      for (int j = 0; j < ny; ++j) {
        if (broken(!pict_plot)) return 1;
        graph_draw_segment(layer, kPlotLeftColumn, g_ys[j].pixel, right, g_ys[j].pixel, kStyleThin, flags, kGridColour);
      }
    }
  }
  const bool name_option = screen->readout & 0x04;
  // The names can be switched on without the axes, and they still need the origin found below.
  if (axes_mode == GAXES_OFF && !name_option) return 0;

  const Origin o = find_origin(w, flags);
  // A clamped origin draws no axis line, though its marks still appear along the edge.
  const bool x_axis = o.row_flag == 0, y_axis = o.col_flag == 0;
  if (axes_mode != GAXES_OFF) {
    const int style = app_is("@FINANCE") && !half ? kStyleThick : kStyleThin;
    if (x_axis) graph_draw_segment(layer, kPlotLeftColumn, o.r0, right, o.r0, style, flags, kAxisColour);
    if (y_axis) graph_draw_segment(layer, o.c0, kPlotTopRow, o.c0, kPlotBottomRow, style, flags, kAxisColour);
  }
  if (name_option) graph_draw_axis_names(layer, names, o, flags);
  if (axes_mode == GAXES_OFF) return 0;

  // The scale marks and their numbers.
  std::memset(g_x_labels, 0, sizeof g_x_labels);
  // Lists left from an earlier call would otherwise be drawn again.
  std::memset(g_y_labels, 0, sizeof g_y_labels);
  const bool scale = axes_mode == GAXES_SCALE;
  const bool row_clamped = o.row_flag == PLOT_ABOVE || o.row_flag == PLOT_BELOW;
  const bool col_clamped = o.col_flag == PLOT_LEFT || o.col_flag == PLOT_RIGHT;
  // Label positions carry the right half's 192 columns themselves; segments and points get the
  // unshifted column and the flags.
  const int32_t shift = (flags & GSCR_HALF_WIDTH) && (flags & GSCR_RIGHT_HALF) ? 192 : 0;
  char text[12];
  bool x_crowded = false, y_crowded = false;
  // Marks point into the area: down from an axis at the top, else up.
  const int32_t x_mark_from = o.r0 <= 3 ? (row_clamped ? o.r0 : o.r0 + 1) : (row_clamped ? o.r0 : o.r0 - 1);
  // An axis at row 96 gets marks in rows 95, 94, 93. Clamped to 189 there is no line to clear, so
  // they start on the edge: 189, 188, 187. Clamped to 3 they run 3, 4, 5.
  const int x_mark_dir = o.r0 <= 3 ? 1 : -1;
  if (!is_zero(w.xscl)) {
    // Marks on neighbouring columns would form a solid band, so three full rows are drawn, and
    // just the window's two ends are numbered.
    if (x_dense) {
      for (int k = 0; k < 3; ++k) {
        const int32_t r = x_mark_from + k * x_mark_dir;
        graph_draw_segment(layer, kPlotLeftColumn, r, right, r, kStyleThin, flags, kAxisColour);
      }
      if (scale && x_axis && o.r0 > 3) {
        scale_text(w.xmin, text);
        // Labels are placed by their centre: a width of 20 gives column 6 + 10 = 16, so the text
        // starts at 6 and stays inside the area.
        const int hmin = graph_label_width(text) / 2;
        graph_labels_append(g_x_labels, kAxisLabelsX + 1, 6 + hmin + shift, text);
        scale_text(w.xmax, text);
        const int hmax = graph_label_width(text) / 2;
        graph_labels_append(g_x_labels, kAxisLabelsX + 1, (half ? 187 : 379) - hmax + shift, text);
        graph_draw_x_labels(layer, g_x_labels, o.r0 + 3, kAxisColour, flags, o.c0 + shift, 0);
      }
    } else {
      int32_t previous = 0;
      for (int i = 0; i < nx; ++i) {
        if (broken(!pict_plot)) return 1;
        const int32_t c = g_xs[i].pixel;
        if (scale && x_axis) {
          scale_text(g_xs[i].value, text);
          // Zero gets no number, and `previous` stays put, so its two neighbours are compared with
          // each other.
          if (str_compare(text, "0") != 0) {
            graph_labels_append(g_x_labels, kAxisLabelsX + 1, c + shift, text);
            if (!graph_label_fits(text, c, previous)) x_crowded = true;
            previous = c;
          }
        }
        for (int k = 0; k < 3; ++k)
          graph_plot_point(layer, c, x_mark_from + k * x_mark_dir, kMarkMode, flags, kAxisColour);
      }
    }
  }
  // Y marks point right of the axis, or left at the right edge.
  const bool y_at_right = o.c0 >= kPlotRightColumn;
  const int32_t y_mark_from = y_at_right ? (col_clamped ? o.c0 : o.c0 - 1) : (col_clamped ? o.c0 : o.c0 + 1);
  // On a full-width screen an axis at column 192 has marks at 193, 194, 195; one clamped to 381
  // has 381, 380, 379.
  const int y_mark_dir = y_at_right ? -1 : 1;
  const uint32_t y_flags = col_clamped ? flags & ~static_cast<uint32_t>(GAREA_STRIP) : flags;
  if (!is_zero(w.yscl)) {
    if (y_dense) {
      for (int k = 0; k < 3; ++k) {
        const int32_t c = y_mark_from + k * y_mark_dir;
        graph_draw_segment(layer, c, kPlotTopRow, c, kPlotBottomRow, kStyleThin, y_flags, kAxisColour);
      }
      if (scale && y_axis && o.c0 < kPlotRightColumn) {
        scale_text(w.ymin, text);
        graph_labels_append(g_y_labels, kAxisLabelsY + 1, 181, text);
        scale_text(w.ymax, text);
        graph_labels_append(g_y_labels, kAxisLabelsY + 1, 11, text);
        const int32_t column = half && o.c0 >= right ? o.c0 - 4 : o.c0 - 1;
        graph_draw_y_labels(layer, g_y_labels, column + shift, kAxisColour, o.r0, flags, 0, 0);
      }
    } else {
      // 192 lies below the last row and means no label yet. Rows fall as the loop advances: with Y
      // from -3.1 to 3.1, scale 0.4 is 12 rows a step, under 13, hence crowded.
      int32_t previous = 192;
      for (int j = 0; j < ny; ++j) {
        if (broken(!pict_plot)) return 1;
        const int32_t r = g_ys[j].pixel;
        if (scale && y_axis) {
          scale_text(g_ys[j].value, text);
          if (str_compare(text, "0") != 0) {
            graph_labels_append(g_y_labels, kAxisLabelsY + 1, r, text);
            if (previous != 192 && previous - r < 13) y_crowded = true;
            previous = r;
          }
        }
        for (int k = 0; k < 3; ++k)
          graph_plot_point(layer, y_mark_from + k * y_mark_dir, r, kMarkMode, y_flags, kAxisColour);
      }
    }
  }
  if (!scale) return 0;
  const int32_t axis_x = o.c0 - 1 + shift;
  // Crowded lists are handled before the clash test, so that it works on the labels about to be
  // drawn.
  if (x_crowded) graph_x_labels_ends(g_x_labels, flags, o.c0 + shift, 0);
  if (y_crowded) graph_y_labels_ends(g_y_labels, axis_x, o.r0, flags, 0);
  graph_resolve_label_clash(g_y_labels, g_x_labels, axis_x, o.r0 + 3, o.r0);
  // Dense axes drew their numbers above and are skipped here. An axis outside the area collected
  // none, so its list is still empty.
  if (!x_dense && o.r0 >= 4) graph_draw_x_labels(layer, g_x_labels, o.r0 + 3, kAxisColour, flags, o.c0 + shift, 0);
  if (!y_dense && !y_at_right) graph_draw_y_labels(layer, g_y_labels, axis_x, kAxisColour, o.r0, flags, 0, 0);
  return 0;
}
