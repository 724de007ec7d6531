/*
 * Keeps a resizable table of pointers it does not own, with bounds checks on access and zeroed new
 * entries.
 */
#include "firmware/geometry/model/archive/cp_array.h"

#include <cstring>

#include "firmware/geometry/numerics/memory/geo_heap.h"

CPArray::~CPArray() { geo_heap_free(data_); }

void* CPArray::at(int32_t index) const { return index >= 0 && index < size_ ? data_[index] : nullptr; }

void CPArray::set_at(int32_t index, void* element) {
  if (index >= 0 && index < size_) data_[index] = element;
}

bool CPArray::set_size(int32_t n) {
  if (n < 0) return false;
  if (n == 0) {
    geo_heap_free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
    return true;
  }
  if (n <= capacity_) {
    // Shrinking leaves old pointers behind size_, so growing again within the capacity must clear
    // them.
    if (n > size_) std::memset(data_ + size_, 0, sizeof(void*) * static_cast<size_t>(n - size_));
    size_ = n;
    return true;
  }
  int32_t grow = grow_by_;
  if (grow == 0) {
    grow = size_ / 8;
    if (grow < 4) grow = 4;
    if (grow > 1024) grow = 1024;
  }
  // A full array of 16 asked for 17 grows by 4 (16 / 8 = 2, raised to 4), giving capacity 20. A
  // first allocation gets exactly n.
  const int32_t capacity = data_ && capacity_ + grow > n ? capacity_ + grow : n;
  void** data = static_cast<void**>(geo_heap_alloc(sizeof(void*) * static_cast<size_t>(capacity)));
  if (!data) return false;
  if (size_) std::memcpy(data, data_, sizeof(void*) * static_cast<size_t>(size_));
  std::memset(data + size_, 0, sizeof(void*) * static_cast<size_t>(capacity - size_));
  geo_heap_free(data_);
  data_ = data;
  capacity_ = capacity;
  size_ = n;
  return true;
}
