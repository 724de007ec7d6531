#include "firmware/geometry/ui/menus/geo_pick_prompt.h"

#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/screen/video_state.h"

namespace {
constexpr int kStatusStore = 3;
constexpr uint32_t kStatusWithTitle = 259;
}  // namespace

void geo_pick_prompt(uint32_t filter, int32_t message) {
  geo_set_pick_filter(filter);
  MsgText text;
  geo_status_title(geo_msg_text(message, &text), 0);
  disp_status_state(kStatusStore, kStatusWithTitle, nullptr, nullptr);
}
