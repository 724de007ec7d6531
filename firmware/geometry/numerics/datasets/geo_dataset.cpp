/*
 * Supplies number sequences, computed on demand or read from an owned array, and finds where a
 * parameter lies between two samples. dataset_locate turns a parameter into a cell index and a
 * fraction, and dataset_interpolate applies such a pair to a data set. The caller has to check ok
 * in between, since value_at does no range check.
 */
#include "firmware/geometry/numerics/datasets/geo_dataset.h"

#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/screen/calcstring/calc_string.h"

void DataSet::copy_name(const DataSet& from) {
  int32_t n = 0;
  while (n < kDataSetNameSize - 1 && from.name[n]) {
    // A two-byte character that would straddle the end is dropped whole: after 14 single bytes, 14
    // + 2 exceeds 15 and the copy stops at 14.
    const int32_t width = str_is_lead_byte(static_cast<uint8_t>(from.name[n])) ? 2 : 1;
    if (n + width > kDataSetNameSize - 1) break;
    n += width;
  }
  for (int32_t k = 0; k < n; ++k) name[k] = from.name[k];
  for (int32_t k = n; k < kDataSetNameSize; ++k) name[k] = 0;
}

RangeDataSet::RangeDataSet(const BcdWork& first, const BcdWork& by, uint32_t n) : count_(n), start(first), step(by) {}

// Each value is computed from the start, not from its neighbour, so rounding does not build up
// along the sequence.
BcdWork* RangeDataSet::value_at(BcdWork* result, int32_t i) const {
  *result = geo_num_add(start, geo_num_mul(geo_num_from_int(i), step));
  return result;
}

DataSet* RangeDataSet::clone() const {
  auto* copy = new (std::nothrow) RangeDataSet(start, step, count_);
  if (copy) copy->copy_name(*this);
  return copy;
}

SimpleDataSet::SimpleDataSet(uint32_t n) : values(nullptr), capacity(n), count_(0) {
  if (n == 0) return;
  values = static_cast<BcdWork*>(geo_heap_alloc(sizeof(BcdWork) * n));
  // capacity keeps n when the allocation fails, which is how holds_values() tells a failed set
  // from an empty one.
  if (!values) return;
  for (uint32_t k = 0; k < n; ++k) values[k] = geo_num_zero();
}

SimpleDataSet::~SimpleDataSet() { geo_heap_free(values); }

BcdWork* SimpleDataSet::value_at(BcdWork* result, int32_t i) const {
  *result = values[i];
  return result;
}

bool SimpleDataSet::append(const BcdWork& x) {
  if (!values || count_ >= capacity) return false;
  values[count_++] = x;
  return true;
}

DataSet* SimpleDataSet::clone() const {
  auto* copy = new (std::nothrow) SimpleDataSet(capacity);
  if (!copy) return nullptr;
  if (!copy->holds_values()) {
    delete copy;
    return nullptr;
  }
  for (uint32_t k = 0; k < count_ && copy->append(values[k]); ++k) {
  }
  copy->copy_name(*this);
  return copy;
}

DataSetPosition dataset_locate(const RangeDataSet& s, const BcdWork& t) {
  DataSetPosition at{0, geo_num_zero(), false};
  const BcdWork d = geo_num_sub(t, s.start);
  // The first sample needs its own case: the floor below would put it into cell -1.
  if (geo_num_less(geo_num_abs(d), kGeoZeroTolerance)) {
    at.ok = s.count_ > 1;
    return at;
  }
  const BcdWork q = geo_num_div(d, s.step);
  // Taking the tolerance off before the floor sends a sample to the cell before it. With start 0,
  // step 2 and t = 4, q is 2, n is 1 and the fraction is 1.
  const BcdWork n = geo_num_floor_finite(geo_num_sub(q, kGeoZeroTolerance));
  at.fraction = geo_num_sub(q, n);
  // A cell number that is not a number or does not fit 32 bits lies far
  // outside the samples: index 0, and not ok (it would otherwise pass as
  // the first cell).
  if (geo_num_kind(n) != kGeoFinite || !geo_num_less(n, geo_num_from_int(2147483647)) ||
      !geo_num_less(geo_num_from_int(-2147483647), n))
    return at;
  at.index = geo_num_to_int(n);
  // In 64 bits the limit is negative for counts 0 and 1, so no index passes for them.
  at.ok = at.index >= 0 && static_cast<int64_t>(at.index) <= static_cast<int64_t>(s.count_) - 2;
  return at;
}

// Reads index + 1 too, so index may be at most count - 2. Values 10 and 20 with fraction 0.25 give
// 7.5 + 5 = 12.5.
BcdWork dataset_interpolate(const DataSet& d, int32_t index, const BcdWork& fraction) {
  const BcdWork a = geo_num_mul(geo_num_sub(kGeoOne, fraction), d.value(index));
  return geo_num_add(a, geo_num_mul(fraction, d.value(index + 1)));
}
