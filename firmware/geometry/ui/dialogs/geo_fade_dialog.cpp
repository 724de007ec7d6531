// Fade I/O: the background picture reloaded, then the firmware's fade
// slider over the Geometry screen until the user applies or cancels.
#include "firmware/geometry/ui/dialogs/geo_background.h"
#include "firmware/geometry/ui/dialogs/geo_dialogs.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/screens/geo_screen_frame.h"
#include "firmware/picture/numberboxes/number_boxes.h"

namespace {
constexpr uint32_t kStatusBox = 19;
constexpr int kApply = 0, kCancel = -2;
}  // namespace

int32_t geo_fade_dialog() {
  if (geo_background_reload(0) != 1) return 1;
  const uint32_t status = geo_status_word(kStatusBox);
  const uint32_t remembered = g_geo_background_fade;
  for (;;) {
    geo_screen_restore();
    int32_t percent = static_cast<int32_t>(g_geo_background_fade);
    const int r = popup_fade_slider(&percent);
    if (percent >= 0 && percent <= 100) geo_background_set_fade(static_cast<uint32_t>(percent));
    if (r == kApply) {
      geo_background_reload(1);
      break;
    }
    if (r == kCancel) {
      geo_background_set_fade(remembered);
      geo_background_reload(1);
      break;
    }
  }
  geo_status_word(status);
  geo_screen_restore();
  return 1;
}
