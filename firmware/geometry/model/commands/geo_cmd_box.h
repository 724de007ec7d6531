#pragma once
// The message box a Geometry command refuses with: consecutive lines of
// Geometry's message table, then the firmware's "   Press:[EXIT]  ".
#include <cstdint>

#include "registry/geometry_message_ids.h"

namespace geo_model {
// Shows `count` (1..6) Geometry lines from number `first`, then the EXIT
// line, and waits for the key that closes the box.
void geo_cmd_box(int32_t first, int32_t count);
}  // namespace geo_model
