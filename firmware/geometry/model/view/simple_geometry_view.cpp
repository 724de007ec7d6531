/*
 * Fits a window around the document's objects and draws those objects in layers. fit_window
 * measures the objects on a full-size canvas showing the present window, clamps their union to the
 * limits and widens flat ranges. draw_overlay and draw_underlay walk the object list and skip what
 * the canvas mode hides, and draw_contents ends with the overlay so that selection marks land on
 * top of the points. A null object list is allowed: nothing is drawn and the default window is
 * returned.
 */
#include "firmware/geometry/model/view/simple_geometry_view.h"

#include <new>

#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {

bool flat(const GeoRange& r) { return geo_num_less(geo_num_sub(r.high, r.low), geo_num_mul(kGeoTwo, kGeoFitMargin)); }

// The canvas that object extents are measured on: the whole work area
// showing the view's window.
GeoDrawContext measuring_canvas(const GeoGraph& view) {
  GeoDrawContext c{};
  c.line_width = 1;
  // The pixel window has to be set first, because geo_view_fill_rect derives both scales from it.
  geo_draw_context_set_window(&c, 0, 0, 383, 191);
  geo_view_fill_rect({view.x_min, view.x_max, view.y_max, view.y_min, 1}, &c);
  return c;
}

}  // namespace

SimpleGeometryView::SimpleGeometryView(gob_list* objects) : objects(objects) {}

bool SimpleGeometryView::hidden(const GeoDrawContext& canvas, gobject* object) {
  return canvas.mode == kGeoModeHideSelected && object->is_selected();
}

void SimpleGeometryView::fit_window(GeoRange* x, GeoRange* y) {
  NumRect box{};
  const GeoRange defaults_x{kGeoViewLeft, kGeoViewRight}, defaults_y{kGeoViewBottom, kGeoViewTop};
  if (!objects || !objects->bounding_rect(&box, measuring_canvas(*this))) {
    *x = defaults_x;
    *y = defaults_y;
    return;
  }
  const GeoRange limits{geo_num_neg(kGeoFitLimit), kGeoFitLimit};
  *x = {box.left, box.right};
  *y = {box.bottom, box.top};
  geo_range_intersect(*x, x, limits);
  geo_range_intersect(*y, y, limits);
  if (flat(*x)) *x = {geo_num_add(x->low, kGeoViewLeft), geo_num_add(x->high, kGeoViewRight)};
  if (flat(*y)) {
    // A flat y range that starts at either limit is not widened; both axes then take the default
    // window, even an x range already fitted above.
    if (geo_num_less(geo_num_abs(y->low), kGeoFitLimit)) {
      *y = {geo_num_add(y->low, kGeoViewBottom), geo_num_add(y->high, kGeoViewTop)};
    } else {
      *x = defaults_x;
      *y = defaults_y;
    }
  }
}

void SimpleGeometryView::draw_overlay(GeoDrawContext& canvas) {
  if (!objects) return;
  // The list keeps the position between first() and next(), so nothing called in the loop may
  // start another walk of the same list.
  for (gobject* o = objects->first(); o; o = objects->next())
    if (!hidden(canvas, o)) o->draw_highlight_if_selected(canvas);
}

void SimpleGeometryView::draw_underlay(GeoDrawContext& canvas) {
  if (!objects) return;
  for (gobject* o = objects->first(); o; o = objects->next())
    if (!hidden(canvas, o)) o->draw_extras(canvas);
}

void SimpleGeometryView::draw_contents(GeoDrawContext& canvas) {
  if (objects) {
    // Each object over its marks (congruence ticks, parallel chevrons);
    // points lie above everything else, in every mode.
    objects->draw_all(canvas);
    objects->draw_points(canvas);
  }
  if (canvas.mode != kGeoModePicture) draw_overlay(canvas);
}

GeoGraph* SimpleGeometryView::clone() const { return new (std::nothrow) SimpleGeometryView(objects); }
