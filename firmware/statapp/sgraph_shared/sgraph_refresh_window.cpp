// The automatic view window computed afresh from new work lists.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/text/num_text.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statgraph/autowin/sgraph_autowin.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "registry/error_codes.h"

namespace {
// Recomputes the automatic view window after dropping old work lists, so the result rests on new
// ones. If no window can be read, a preset fitted to the angle unit is written and read back
// first. The result goes to the caller's buffer or, without one, to a local copy.
constexpr int kPresetInitial = 304;
constexpr int kComputed = -30, kReported = 0;
constexpr int kTValues = 7;  // values 7-9: the last three of the window

void delete_lists(int mode) {
  // Mode 1 clears the whole set; other modes take the drawn slots one by one and then the extra
  // lists.
  if (mode == 1) {
    sgraph_delete_stat_lists();
    return;
  }
  for (int s = 0; s < kStatGraphSlotsDrawn; ++s) sgraph_delete_slot_lists(s);
  sgraph_delete_slot_extra_lists();
}

// The preset with its last three values by the angle unit.
int write_preset() {
  uint8_t record[kViewWindowSize] = {};
  vwin_load_preset(record, kPresetInitial);
  static const char* const kRadians[3] = {"0", "6.28318530717960", "0.0628318530717960"};
  static const char* const kGrads[3] = {"0", "400", "4"};
  static const char* const kDegrees[3] = {"0", "360", "3.6"};
  const uint8_t unit = g_setup_record[SETUP_ANGLE];
  const char* const* values = unit == 1 ? kRadians : unit == 2 ? kGrads : kDegrees;
  // Values are 12 bytes each, so these land at offsets 84, 96 and 108. The third is a hundredth of
  // the second: 360 and 3.6 in degrees, 400 and 4 in grads.
  for (int k = 0; k < 3; ++k) {
    const BcdReal v = num_real_from_text(values[k]);
    for (int b = 0; b < 12; ++b) record[12 * (kTValues + k) + b] = v.bytes[b];
  }
  return vwin_write(record);
}
}  // namespace

int sgraph_refresh_auto_window(uint8_t* conds, const uint8_t* extended, int mode, uint8_t* view_window) {
  delete_lists(mode);
  uint8_t window[kViewWindowSize] = {};
  if (vwin_read(window) != 0) {
    // A preset that can't be written ends the attempt: the slot lists are dropped and the memory
    // error is shown.
    if (write_preset() != 0) {
      delete_lists(0);
      err_report(ERR_MEMORY);
      return kReported;
    }
    vwin_discard_previous();
    vwin_read(window);
  }
  int status = 0;
  const int e = sgraph_auto_view_window(0, conds, &status, 1, extended, view_window ? view_window : window);
  return e == 0 ? kComputed : kReported;
}
