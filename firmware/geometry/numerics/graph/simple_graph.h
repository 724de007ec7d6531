#pragma once
// The graph y = f(x) of a typed function: the parameter is x, the window's
// x range is the parameter range, and fitting keeps the x window.
#include "firmware/geometry/numerics/functions/sc_function.h"
#include "firmware/geometry/numerics/graph/geo_graph.h"

class SimpleGraph : public GeoGraph {
 public:
  // Takes the function (null: undefined everywhere).
  explicit SimpleGraph(SCFunction* function) : function(function) {}
  ~SimpleGraph() override { delete function; }
  SimpleGraph(const SimpleGraph&) = delete;
  SimpleGraph& operator=(const SimpleGraph&) = delete;

  BcdWork y_at(const BcdWork& t) override;
  // x the window's x range; y the function's sampled extremes over it,
  // clamped to +-1E5 and not widened.
  void fit_window(GeoRange* x, GeoRange* y) override;
  void pad_x_range(GeoRange* /*range*/) override {}
  // The traced curve over r's own x range, at pixel resolution once drawn.
  int32_t hit_test(const NumRect& r) override;
  // The function cloned, the view state copied (not pixel_size or
  // grid_step); null when memory is short.
  GeoGraph* clone() const override;
  // Onto the curve at the marker's x; the nearest-point search where the
  // function has no value there.
  void snap_marker() override;

  SCFunction* function;
};
