// The screen capture's store for the probe's call table: capture N in the
// format of the link's capture mode (link_settings_set sets it).
#include <cstdint>

#include "firmware/capture/capture.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
CallRegister r_to_slot(
    "capture_to_slot",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      a.result_int(capture_to_slot(n));
      return true;
    },
    "N");
}  // namespace
