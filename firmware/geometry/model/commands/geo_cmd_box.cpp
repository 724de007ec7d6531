#include "firmware/geometry/model/commands/geo_cmd_box.h"

#include "firmware/geometry/ui/messages/geo_messages.h"

namespace geo_model {
namespace {
constexpr int32_t kFirmwarePressExit = 2;  // "   Press:[EXIT]  "
}  // namespace

void geo_cmd_box(int32_t first, int32_t count) {
  if (count < 1 || count >= kGeoMsgBoxMaxLines) return;
  GeoMsgLine lines[kGeoMsgBoxMaxLines];
  for (int32_t i = 0; i < count; ++i) lines[i] = {1, first + i};
  lines[count] = {0, kFirmwarePressExit};
  geo_msg_box(lines, count + 1, 0);
}
}  // namespace geo_model
