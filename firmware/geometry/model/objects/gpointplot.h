#pragma once
// A plot of sampled points (class tag 18): a DataPlot whose x and y values
// the Geometry model appends, at plot parameters 0, 1, 2, ...; stored as
// the x and then the y data-set record.
#include "firmware/geometry/model/objects/ggraph.h"
#include "firmware/geometry/numerics/graph/data_plot.h"

class gpointplot : public ggraph {
 public:
  // No graph (as the archive makes it before reading).
  gpointplot() = default;
  // An empty plot with room for n points (no graph when memory is short).
  explicit gpointplot(uint32_t n);

  int32_t class_tag() const override { return 18; }
  void write(CPWriteFile& file) override;
  // Unreadable sets, or no memory for the plot, leave the archive's error
  // set (25) and the graph unchanged.
  void read(CPReadFile& file) override;
  gcurve* new_instance() const override;
  // A new empty plot of room n when n is above the current x count.
  void reserve(uint32_t n);
  // Empty again with room for n points (unchanged when memory is short).
  void reset(uint32_t n);
  // Appends the point and counts it in the parameter set; false when the
  // plot is full or missing.
  bool append(const GeoPoint& p);
  // A traced position: always counted in the parameter set, its x and y
  // stored only while there is room (a full trace keeps counting).
  void record(const GeoPoint& p);

  DataPlot* plot() const { return static_cast<DataPlot*>(graph); }
};

// A DataPlot owning the three sets, or null (the sets deleted) when one of
// them or the plot is missing.
DataPlot* geo_make_data_plot(RangeDataSet* t, SimpleDataSet* x, SimpleDataSet* y);
