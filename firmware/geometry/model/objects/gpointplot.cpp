/*
 * Keeps sampled points as an x set, a y set and a parameter set that counts them. Plots are built
 * whole or not at all, and the current graph is replaced only once its successor exists, so a
 * failed allocation leaves the old one in use. append and record grow the plot in place and rewind
 * the pixel cache afterwards.
 */
#include "firmware/geometry/model/objects/gpointplot.h"

#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/numerics/datasets/geo_dataset_record.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {

DataPlot* empty_plot(uint32_t n) {
  auto* x = new (std::nothrow) SimpleDataSet(n);
  auto* y = new (std::nothrow) SimpleDataSet(n);
  // A set can exist without storage for its values. Turning it into null lets geo_make_data_plot
  // handle both failures in one way and free whatever was made.
  if (x && !x->holds_values()) {
    delete x;
    x = nullptr;
  }
  if (y && !y->holds_values()) {
    delete y;
    y = nullptr;
  }
  return geo_make_data_plot(new (std::nothrow) RangeDataSet(geo_num_zero(), kGeoOne, 0), x, y);
}

// The record of a set of the plot, or of an empty one when there is none.
void write_set(CPWriteFile& file, const DataSet* set) {
  // An empty record stands in for a missing set, so the archive holds two sets in either case and
  // read needs no flag.
  static const SimpleDataSet kNone(0);
  dataset_write(file, set ? *static_cast<const SimpleDataSet*>(set) : kNone);
}

}  // namespace

DataPlot* geo_make_data_plot(RangeDataSet* t, SimpleDataSet* x, SimpleDataSet* y) {
  DataPlot* plot = t && x && y ? new (std::nothrow) DataPlot(t, x, y) : nullptr;
  if (!plot) {
    delete t;
    delete x;
    delete y;
  }
  return plot;
}

gpointplot::gpointplot(uint32_t n) { graph = empty_plot(n); }

gcurve* gpointplot::new_instance() const { return new (std::nothrow) gpointplot; }

void gpointplot::reserve(uint32_t n) {
  const DataPlot* p = plot();
  // The test uses the stored count, and points are not carried over: with 10 stored, reserve(8)
  // changes nothing while reserve(20) puts an empty plot in place.
  if (p && p->x_set && n <= static_cast<uint32_t>(p->x_set->count())) return;
  if (DataPlot* fresh = empty_plot(n)) replace_graph(fresh);
}

void gpointplot::reset(uint32_t n) {
  if (DataPlot* fresh = empty_plot(n)) replace_graph(fresh);
}

void gpointplot::record(const GeoPoint& q) {
  DataPlot* p = plot();
  if (!p) return;
  auto* x = static_cast<SimpleDataSet*>(p->x_set);
  auto* y = static_cast<SimpleDataSet*>(p->y_set);
  // With room for 100, the 101st position is not stored but still raises the parameter count to
  // 101.
  if (x->count_ < x->capacity) x->append(q.x);
  if (y->count_ < y->capacity) y->append(q.y);
  ++p->t_set->count_;
  pixcache_rewind(&cache);
}

bool gpointplot::append(const GeoPoint& q) {
  DataPlot* p = plot();
  if (!p) return false;
  auto* x = static_cast<SimpleDataSet*>(p->x_set);
  auto* y = static_cast<SimpleDataSet*>(p->y_set);
  // Both sets are checked before either grows, so a refused point cannot leave an x without its y.
  if (x->count_ >= x->capacity || y->count_ >= y->capacity) return false;
  x->append(q.x);
  y->append(q.y);
  ++p->t_set->count_;
  pixcache_rewind(&cache);
  return true;
}

void gpointplot::write(CPWriteFile& file) {
  gobject::write(file);
  const DataPlot* p = plot();
  write_set(file, p ? p->x_set : nullptr);
  write_set(file, p ? p->y_set : nullptr);
}

void gpointplot::read(CPReadFile& file) {
  gobject::read(file);
  if (file.error()) return;
  SimpleDataSet* x = dataset_read(file);
  SimpleDataSet* y = x ? dataset_read(file) : nullptr;
  // Here y is null whichever read failed, so x is the only set that may need freeing.
  if (!x || !y) {
    delete x;
    return;
  }
  // The parameter set is not stored; it is rebuilt from the x count, 3 values giving parameters 0,
  // 1 and 2.
  auto* t = new (std::nothrow) RangeDataSet(geo_num_zero(), kGeoOne, static_cast<uint32_t>(x->count()));
  DataPlot* fresh = geo_make_data_plot(t, x, y);
  if (!fresh) {
    file.set_error(kCPErrorReadPastEnd);
    return;
  }
  replace_graph(fresh);
}
