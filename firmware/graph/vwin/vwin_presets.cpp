// The view-window presets and the T ranges by angle unit, each value parsed
// from its decimal text, and the pixel widths derived from the X range.
#include <cstring>

#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin/vwin_internal.h"
#include "firmware/graph/vwin/vwin_real.h"
#include "firmware/kernel/setup_record.h"

namespace {
using namespace vwin_real;

// Xmin, Xmax, Xscl, Ymin, Ymax, Yscl.
struct Preset {
  const char* values[6];
};
constexpr Preset kInitial = {{"-6.3", "6.3", "1", "-3.1", "3.1", "1"}};
constexpr Preset kTrig[3] = {
    {{"-540", "540", "90", "-1.6", "1.6", "0.5"}},
    {{"-9.4247779607694", "9.4247779607694", "1.5707963267949", "-1.6", "1.6", "0.5"}},
    {{"-600", "600", "100", "-1.6", "1.6", "0.5"}},
};
constexpr Preset kStd = {{"-10", "10", "1", "-10", "10", "1"}};
constexpr int kPresetIndex[6] = {0, 1, 2, 4, 5, 6};

// Tmin, Tmax, Tpitch by angle unit (Deg, Rad, Gra).
constexpr const char* kTRange[3][3] = {
    {"0", "360", "3.6"}, {"0", "6.28318530717960", "0.0628318530717960"}, {"0", "400", "4"}};
// The shorter digits of the Rad range that graph memories keep.
constexpr const char* kTRangeKept[3][3] = {
    {"0", "360", "3.6"}, {"0", "6.2831853071", "0.0628318530"}, {"0", "400", "4"}};

int angle_unit() {
  const uint8_t unit = g_setup_record[SETUP_ANGLE];
  return unit == 1 || unit == 2 ? unit : 0;
}

void load(uint8_t* record, const Preset& p) {
  for (int k = 0; k < 6; ++k) put(record, kPresetIndex[k], text(p.values[k]));
  vwin_derive_dots(record);
}
}  // namespace

// Not sfile_view_window_steps: it divides the untidied width plainly, so some last digits differ.
void vwin_derive_dots(uint8_t* record) {
  const R width = op(at(record, 1), kSub, at(record, 0));
  put(record, 3, op(width, kDiv, integer(kVwinFullWidth)));
  put(record, 10, op(width, kDiv, integer(kVwinHalfWidth)));
}

void vwin_load_preset(uint8_t* record, int code) {
  if (code == kVwinPresetInitial)
    load(record, kInitial);
  else if (code == kVwinPresetTrig)
    load(record, kTrig[angle_unit()]);
}

void vwin_load_std_values(uint8_t* record) { load(record, kStd); }

void vwin_load_t_range(uint8_t* record, bool kept_digits) {
  const auto& t = kept_digits ? kTRangeKept[angle_unit()] : kTRange[angle_unit()];
  for (int k = 0; k < 3; ++k) put(record, 7 + k, text(t[k]));
}

void vwin_make_initial(uint8_t* record, bool kept_digits) {
  std::memset(record, 0, kViewWindowSize);
  vwin_load_preset(record, kVwinPresetInitial);
  vwin_load_t_range(record, kept_digits);
}
