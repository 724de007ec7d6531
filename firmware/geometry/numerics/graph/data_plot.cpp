/*
 * Answers a graph's questions from three parallel sets of samples instead of a formula. Evaluation
 * locates t in the parameter set and applies the resulting index and fraction to the x or y set,
 * while drawing, hit testing and extents run over the stored points themselves. Those loops are
 * bounded by the common count, which is 0 when a set is missing. The plot owns its sets and
 * deletes them.
 */
#include "firmware/geometry/numerics/graph/data_plot.h"

#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/graph/graph_walker.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/kernel/geo_visibility.h"
#include "firmware/geometry/numerics/number/geo_number.h"

DataPlot::~DataPlot() {
  delete t_set;
  delete x_set;
  delete y_set;
}

int32_t DataPlot::point_count() const {
  if (!t_set || !x_set || !y_set) return 0;
  int32_t n = t_set->count();
  // The model keeps the x and y sets as long as the parameter set; a
  // document that does not is never read past its values.
  if (x_set->count() < n) n = x_set->count();
  if (y_set->count() < n) n = y_set->count();
  return n;
}

// Does no checking of its own: i must be at least 0 and below point_count(), which also guarantees
// that both sets exist.
GeoPoint DataPlot::point(int32_t i) const { return {x_set->value(i), y_set->value(i)}; }

bool DataPlot::usable(int32_t i) const {
  const GeoPoint p = point(i);
  return geo_num_kind(p.x) == kGeoFinite && geo_num_kind(p.y) == kGeoFinite;
}

BcdWork DataPlot::interpolated(const DataSet* values, const BcdWork& t) const {
  if (!t_set || !values) return geo_num_undefined();
  const DataSetPosition at = dataset_locate(*t_set, t);
  // Interpolation needs the samples at index and index + 1. With five points the last index
  // accepted is 3, even if the parameter set is longer than the other two.
  if (!at.ok || at.index + 1 >= point_count()) return geo_num_undefined();
  return dataset_interpolate(*values, at.index, at.fraction);
}

GeoRange DataPlot::parameter_range() const {
  if (!t_set || t_set->count() < 1) return {geo_num_zero(), geo_num_zero()};
  return {t_set->start, t_set->value(t_set->count() - 1)};
}

void DataPlot::draw_contents(GeoDrawContext& canvas) {
  const int32_t n = point_count();
  // One unusable point removes both segments that touch it: if point 2 of points 0 to 4 is not
  // finite, only 0-1 and 3-4 are drawn.
  for (int32_t i = 1; i < n; ++i)
    if (usable(i - 1) && usable(i)) geo_draw_segment(canvas, geo_segment_from_points(point(i - 1), point(i)), 0);
}

int32_t DataPlot::hit_test(const NumRect& r) {
  const int32_t n = point_count();
  for (int32_t i = 1; i < n; ++i)
    if (usable(i - 1) && usable(i) && geo_segment_meets_rect(point(i - 1), point(i), r)) return 1;
  return 0;
}

GeoGraph* DataPlot::clone() const {
  auto* t = t_set ? static_cast<RangeDataSet*>(t_set->clone()) : nullptr;
  DataSet* x = x_set ? x_set->clone() : nullptr;
  DataSet* y = y_set ? y_set->clone() : nullptr;
  DataPlot* copy = nullptr;
  // A set that was null stays null in the copy, but a set that failed to clone prevents the copy.
  // Until the copy exists nothing owns the new sets, hence the deletes below.
  if ((t || !t_set) && (x || !x_set) && (y || !y_set)) copy = new (std::nothrow) DataPlot(t, x, y);
  if (!copy) {
    delete t;
    delete x;
    delete y;
  }
  return copy;
}

bool DataPlot::curve_extent(NumRect* r) {
  const NumRect window{x_min, x_max, y_max, y_min, 1};
  bool started = false;
  const int32_t n = point_count();
  for (int32_t i = 0; i < n; ++i) {
    // Points outside the window are passed over rather than ending the scan. If none qualifies, *r
    // is left as it was.
    if (!usable(i) || !geo_rect_contains(window, point(i))) continue;
    if (!started) {
      *r = geo_rect_from_points(point(i), point(i));
      started = true;
    } else {
      geo_rect_add_point(r, point(i));
    }
  }
  return started;
}

void DataPlot::add_vertices(NumRect* r, int32_t* started) {
  const int32_t n = point_count();
  for (int32_t i = 0; i < n; ++i)
    if (usable(i)) graph_extent_add(point(i), r, started);
}
