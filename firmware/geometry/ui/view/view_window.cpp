#include "firmware/geometry/ui/view/view_window.h"

#include <new>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/numerics/graph/geo_graph_paint.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/number/work/num_work.h"
#include "firmware/screen/video_memory.h"

namespace {
constexpr uint16_t kAxesBits = kGeoShowAxes | kGeoShowScaleLines | kGeoEndLabels;

BcdWork tidied(const BcdWork& x) {
  BcdWork t = x;
  if (geo_num_kind(t) == kGeoFinite) num_work_trim_digits(&t);
  return t;
}

// The y range scaled about its centre so that its ratio to the x range is
// the drawing view's height over width.
void keep_aspect(SimpleGeometryView* view, const GeoDrawContext& context) {
  const NumRect& shown = context.view;
  const BcdWork view_ratio = geo_num_div(geo_num_sub(shown.top, shown.bottom), geo_num_sub(shown.right, shown.left));
  const BcdWork ratio = geo_num_div(geo_num_sub(view->y_max, view->y_min), geo_num_sub(view->x_max, view->x_min));
  GeoRange y{view->y_min, view->y_max};
  geo_range_scale(geo_num_div(view_ratio, ratio), GeoRange{view->y_min, view->y_max}, &y);
  view->y_min = y.low;
  view->y_max = y.high;
  geo_view_recompute_steps(view);
}

// Both ranges set at once: keeping the aspect works out the steps, from
// the final y range.
void set_ranges(SimpleGeometryView* view, const GeoDrawContext& context, const NumRect& r) {
  view->x_min = r.left;
  view->x_max = r.right;
  view->y_min = r.bottom;
  view->y_max = r.top;
  keep_aspect(view, context);
}

NumRect tidied_window(const NumRect& window) {
  NumRect t = window;
  t.left = tidied(window.left);
  t.right = tidied(window.right);
  t.top = tidied(window.top);
  t.bottom = tidied(window.bottom);
  return t;
}

// The window test on a window already tidied.
uint16_t tidied_refusal(const NumRect& window) {
  BcdReal record[3];
  geo_view_window_record(window, record);
  return geo_check_window(record);
}

NumRect shown_window(const SimpleGeometryView& view) { return {view.x_min, view.x_max, view.y_max, view.y_min, 1}; }

bool same_window(const NumRect& a, const NumRect& b) {
  return geo_num_equal(a.left, b.left) && geo_num_equal(a.right, b.right) && geo_num_equal(a.top, b.top) &&
         geo_num_equal(a.bottom, b.bottom);
}

uint16_t width16(int32_t a, int32_t b) { return static_cast<uint16_t>(b - a); }
}  // namespace

void view_window_create(view_window* w, const CPRect& area) {
  w->view = nullptr;
  w->context = new (std::nothrow) GeoDrawContext;
  if (w->context) {
    const NumRect window = geo_doc_default_window();
    geo_draw_context_init(w->context, window);
    geo_draw_context_set_window(w->context, area.left, area.top, area.right, area.bottom);
    geo_view_show_rect(w->context, window);
  }
  w->axes_mode = 0;
  w->reserved = 0;
  w->zero = geo_num_zero();
  w->one = geo_num_from_int(1);
  w->flag = 1;
  w->resized = 1;
  w->area = area;
}

void view_window_release(view_window* w) {
  delete w->context;
  w->context = nullptr;
  delete w->view;
  w->view = nullptr;
}

void view_window_set_area(view_window* w, const CPRect& area) {
  GeoDrawContext* c = w->context;
  if (c && (width16(c->window_left, c->window_right) != width16(area.left, area.right) ||
            width16(c->window_top, c->window_bottom) != width16(area.top, area.bottom)))
    w->resized = 1;
  w->area = area;
  if (c) {
    // The drawing view built again for the new size on the world it shows;
    // its mode word stays.
    const NumRect shown = c->view;
    const uint16_t mode = c->mode;
    geo_draw_context_init(c, shown);
    c->mode = mode;
    geo_draw_context_set_window(c, area.left, area.top, area.right, area.bottom);
    geo_view_show_rect(c, shown);
  }
  disp_fill_rows(0, kWhite);
  if (w->view && c) geo_graph_apply_window(w->view, *c);
}

void view_window_apply_axes_mode(view_window* w) {
  if (!w->view || w->axes_mode > 2) return;
  uint16_t& options = w->view->options;
  options = static_cast<uint16_t>(options & ~kAxesBits);
  if (w->axes_mode >= 1) options |= kGeoShowAxes;
  if (w->axes_mode == 2) options |= kGeoEndLabels;
}

void view_window_set(view_window* w, const NumRect& window, int32_t show_error) {
  SimpleGeometryView* view = w->view;
  GeoDrawContext* c = w->context;
  if (!view || !c) return;
  const NumRect old = c->view;
  const NumRect asked = tidied_window(window);
  set_ranges(view, *c, asked);
  if (const uint16_t code = tidied_refusal(asked)) {
    if (show_error) geo_error_box(code);
    set_ranges(view, *c, old);
  }
  geo_graph_apply_window(view, *c);
}

void view_window_show_document(view_window* w, const NumRect& window) {
  w->showing_document = false;
  // Earlier saves could leave an edge a round-off away from 0 (a window
  // from x = 0 scaled by a first length): shown, and tested, as 0.
  NumRect asked = window;
  geo_rect_round_off_edges(&asked);
  view_window_set(w, asked, 1);
  if (!w->view || !w->context) return;
  // Taken or refused, the document keeps its own numbers until the view
  // moves: opening and closing changes nothing stored.
  w->document_window = window;
  w->shown_for_document = shown_window(*w->view);
  w->showing_document = true;
}

NumRect view_window_document_window(const view_window* w) {
  const NumRect shown = shown_window(*w->view);
  return w->showing_document && same_window(shown, w->shown_for_document) ? w->document_window : shown;
}

uint16_t view_window_refusal(const NumRect& window) { return tidied_refusal(tidied_window(window)); }
