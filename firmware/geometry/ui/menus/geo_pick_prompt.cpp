#include "firmware/geometry/ui/menus/geo_pick_prompt.h"

#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/screen/video_state.h"
#include "registry/geometry_message_ids.h"

namespace {
constexpr int kStatusStore = 3;
constexpr uint32_t kStatusWithTitle = 259;

struct PickPrompt {
  uint16_t command;
  uint32_t filter;  // kinds of objects the pick may take
  int32_t message;
};

// Symmetry (45) asks as Rotation (43) does.
constexpr PickPrompt kPrompts[] = {
    {36, 48, GEO_MSG_SELECT_CURVE},           // Tangent: "Select Curve"
    {40, 12, GEO_MSG_SELECT_AXIS},            // Reflection: "Select Axis "
    {42, 64, GEO_MSG_SELECT_VECTOR},          // Translation by a vector: "Select Vector "
    {43, 2, GEO_MSG_SELECT_ROTATION_CENTER},  // Rotation: "Sel Rotation Center"
    {44, 2, GEO_MSG_SELECT_DILATION_CENTER},  // Dilation: "Sel Dilation Center "
    {45, 2, GEO_MSG_SELECT_ROTATION_CENTER},
};

const PickPrompt* find(uint16_t command) {
  for (const PickPrompt& p : kPrompts)
    if (p.command == command) return &p;
  return nullptr;
}
}  // namespace

int32_t geo_command_prompt(uint16_t command) {
  const PickPrompt* p = find(command);
  return p ? p->message : 0;
}

void geo_pick_prompt(uint16_t command) {
  const PickPrompt* p = find(command);
  if (!p) return;
  geo_set_pick_filter(p->filter);
  MsgText text;
  geo_status_title(geo_msg_text(p->message, &text), 0);
  disp_status_state(kStatusStore, kStatusWithTitle, nullptr, nullptr);
}
