#pragma once
// A polyline through sampled points: point i is (x_set value i, y_set value
// i) at plot parameter t_set value i; between two parameters the curve is
// interpolated, outside them undefined. Points with a coordinate that is
// not a finite number break the polyline.
#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/numerics/graph/geo_graph.h"

class DataPlot : public GeoGraph {
 public:
  // Takes the three sets (any may be null: no points).
  DataPlot(RangeDataSet* t_set, DataSet* x_set, DataSet* y_set) : t_set(t_set), x_set(x_set), y_set(y_set) {}
  ~DataPlot() override;
  DataPlot(const DataPlot&) = delete;
  DataPlot& operator=(const DataPlot&) = delete;

  BcdWork x_at(const BcdWork& t) override { return interpolated(x_set, t); }
  BcdWork y_at(const BcdWork& t) override { return interpolated(y_set, t); }
  // The first and last plot parameter.
  GeoRange parameter_range() const override;
  int32_t is_function_graph() const override { return 0; }
  // The polyline in colour 0, in the canvas's pen width.
  void draw_contents(GeoDrawContext& canvas) override;
  // 1 when a segment between two usable points meets r.
  int32_t hit_test(const NumRect& r) override;
  // Clones of the three sets, with the constructor's window and options;
  // null when memory is short.
  GeoGraph* clone() const override;
  // The rectangle of the usable points inside the window; false for none.
  bool curve_extent(NumRect* r) override;
  // Every usable point: the polyline turns at them.
  void add_vertices(NumRect* r, int32_t* started) override;

  // How many points the sets hold (the parameter count, cut to the values
  // the x and y sets have).
  int32_t point_count() const;
  // Point i, and whether both its coordinates are finite numbers.
  GeoPoint point(int32_t i) const;
  bool usable(int32_t i) const;

  RangeDataSet* t_set;
  DataSet* x_set;
  DataSet* y_set;

 private:
  BcdWork interpolated(const DataSet* values, const BcdWork& t) const;
};
