#pragma once
// Two operations of the Geometry front end on its own lists: each element
// is a box (a heap cell holding one object pointer, maybe null) of an
// object that answers a count.
#include <cstdint>

#include "firmware/geometry/model/cp_list.h"

class GeoListedObject : public GeoHeapObject {
 public:
  virtual int32_t list_count() const = 0;
  virtual ~GeoListedObject() = default;
};

// The largest count the listed objects answer; 0 for none (never below 0).
int32_t geo_list_max_count(const CPList& list);
// Takes every node off the front: its object is destroyed, its box and the
// node freed; the list ends empty.
void geo_list_delete_all(CPList* list);
