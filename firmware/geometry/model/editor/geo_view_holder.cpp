/*
 * Creates, frees and steers what stands behind a drawing area: a view and its drawing context,
 * which are to show the same window. Init makes only the context, so a view has to be put into the
 * holder before the mode and window calls have an effect. A window set later goes into the view
 * first and reaches the context only when the flag asks for it.
 */
#include "firmware/geometry/model/editor/geo_view_holder.h"

#include <new>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/numerics/graph/geo_graph_paint.h"

void geo_view_holder_init(GeoViewHolder* holder, const CPRect& pixels) {
  holder->view = nullptr;
  holder->context = new (std::nothrow) GeoDrawContext;
  if (holder->context) {
    const NumRect window = geo_doc_default_window();
    geo_draw_context_init(holder->context, window);
    geo_draw_context_set_window(holder->context, pixels.left, pixels.top, pixels.right, pixels.bottom);
    geo_view_show_rect(holder->context, window);
  }
  holder->display_mode = 0;
  holder->repaint_pending = 1;
  holder->pixels = pixels;
}

void geo_view_holder_release(GeoViewHolder* holder) {
  delete holder->context;
  holder->context = nullptr;
  delete holder->view;
  holder->view = nullptr;
}

void geo_view_holder_apply_mode(GeoViewHolder* holder) {
  if (!holder->view) return;
  uint16_t& options = holder->view->options;
  constexpr uint16_t kModeBits = kGeoShowAxes | kGeoShowScaleLines | kGeoEndLabels;
  // All three bits go first, so changing from mode 2 to 1 drops the end labels, and a mode other
  // than 1 or 2 leaves the three clear.
  options = static_cast<uint16_t>(options & ~kModeBits);
  if (holder->display_mode == 1) options |= kGeoShowAxes;
  if (holder->display_mode == 2) options |= kGeoShowAxes | kGeoEndLabels;
}

void geo_view_set_window(GeoViewHolder* holder, const NumRect& window, int32_t flag) {
  SimpleGeometryView* view = holder->view;
  if (!view) return;
  view->x_min = window.left;
  view->x_max = window.right;
  view->y_min = window.bottom;
  view->y_max = window.top;
  geo_view_recompute_steps(view);
  if (flag && holder->context) geo_graph_apply_window(view, *holder->context);
}
