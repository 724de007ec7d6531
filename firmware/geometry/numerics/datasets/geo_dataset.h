#pragma once
// The number sequences behind a data plot: an arithmetic sequence for the
// plot's parameter (RangeDataSet) and stored sequences for its x and y
// values (SimpleDataSet), the lookup of a parameter between two samples
// and the linear interpolation there. Data sets come from the Geometry
// allocator; clones belong to the caller (null when memory is short).
#include <cstdint>

#include "firmware/geometry/numerics/memory/geo_heap.h"
#include "firmware/number/kernel/bcd_records.h"

// A name of up to 15 bytes and its terminator.
constexpr int32_t kDataSetNameSize = 16;

class DataSet : public GeoHeapObject {
 public:
  DataSet() : name{} {}
  virtual int32_t count() const = 0;
  // The caller keeps i below count().
  virtual BcdWork* value_at(BcdWork* result, int32_t i) const = 0;
  virtual DataSet* clone() const = 0;
  virtual ~DataSet() = default;

  BcdWork value(int32_t i) const {
    BcdWork r;
    return *value_at(&r, i);
  }
  // Copies the other set's name, never half a two-byte character.
  void copy_name(const DataSet& from);

  char name[kDataSetNameSize];
};

// start, start + step, ..., count values.
class RangeDataSet : public DataSet {
 public:
  RangeDataSet(const BcdWork& start, const BcdWork& step, uint32_t count);
  int32_t count() const override { return static_cast<int32_t>(count_); }
  BcdWork* value_at(BcdWork* result, int32_t i) const override;
  DataSet* clone() const override;

  uint32_t count_;
  BcdWork start, step;
};

// The first `count` of an owned array of `capacity` values.
class SimpleDataSet : public DataSet {
 public:
  // The array holds `capacity` zeros; holds_values() is false when it could
  // not be allocated (the set is then of no use).
  explicit SimpleDataSet(uint32_t capacity);
  ~SimpleDataSet() override;
  SimpleDataSet(const SimpleDataSet&) = delete;
  SimpleDataSet& operator=(const SimpleDataSet&) = delete;
  int32_t count() const override { return static_cast<int32_t>(count_); }
  BcdWork* value_at(BcdWork* result, int32_t i) const override;
  DataSet* clone() const override;
  bool holds_values() const { return values != nullptr || capacity == 0; }
  // Adds a value behind the others: false when the set is full (or holds
  // no array).
  bool append(const BcdWork& x);

  BcdWork* values;
  uint32_t capacity;
  uint32_t count_;
};

struct DataSetPosition {
  int32_t index;
  BcdWork fraction;
  bool ok;
};
// Where t falls between the samples of s: the cell index and the fraction
// across it. A parameter on a sample (other than the first) falls into the
// cell before it with fraction 1, so the last sample is index count - 2.
// Not ok outside the samples and for a set of fewer than two values.
DataSetPosition dataset_locate(const RangeDataSet& s, const BcdWork& t);
// (1 - f) x value i + f x value i + 1.
BcdWork dataset_interpolate(const DataSet& d, int32_t index, const BcdWork& fraction);
