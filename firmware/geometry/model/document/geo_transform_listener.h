#pragma once
// Told when scale fixing or an undo maps the whole drawing by a transform,
// so that the view can follow (the editor state installs one); asked first
// whether it can.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/geometry/numerics/memory/geo_heap.h"

class transform_event_handler : public GeoHeapObject {
 public:
  virtual ~transform_event_handler() = default;
  // flag: 1 when the view is repainted with the new window at once.
  virtual void on_transform(const GeoTransform& transform, int32_t flag) = 0;
  // 0 when the view could follow the transform, else the error code its
  // window would be refused with.
  virtual uint16_t refusal(const GeoTransform&) { return 0; }
};
