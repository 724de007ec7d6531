/*
 * Builds a refusal box from consecutive message numbers and closes it with the EXIT line.
 */
#include "firmware/geometry/model/commands/geo_cmd_box.h"

#include "firmware/geometry/ui/messages/geo_messages.h"
#include "registry/message_ids.h"

namespace geo_model {

void geo_cmd_box(int32_t first, int32_t count) {
  if (count < 1 || count >= kGeoMsgBoxMaxLines) return;
  GeoMsgLine lines[kGeoMsgBoxMaxLines];
  for (int32_t i = 0; i < count; ++i) lines[i] = {1, first + i};
  lines[count] = {0, MSG_PRESS_EXIT};
  geo_msg_box(lines, count + 1, 0);
}
}  // namespace geo_model
