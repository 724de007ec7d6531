// The re-check popup of the discrete inverses: the Area, the answer for it,
// the answer for the Area lowered by one unit of its last digit, and that
// lowered Area.
#include <cstring>

#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/statapp/results/stat_results.h"
#include "firmware/statapp/results/stat_screen_frame.h"
#include "firmware/statcalc/dist/discrete/dist_discrete.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"

namespace {
constexpr int kSize = 5;  // four lines
constexpr int kLine = 32;
}  // namespace

void stat_recheck_line(const char* label, const BcdReal* value, char* out, int size) {
  char field[kFmtTextSize] = "ERROR";
  if (value) {
    CalcValue cv = {};
    std::memcpy(cv.b, value->bytes, sizeof value->bytes);
    if (!fmt_value_13(&cv, field)) stat_text_join(field, sizeof field, "ERROR");
  }
  const char* digits = field;
  while (*digits == ' ') ++digits;
  stat_text_join(out, size, label, digits);
}

int stat_inverse_recheck_popup() {
  if (dist_inv_recheck.differs != 1) return 0;
  BcdWork area, step;
  num_to_work(&dist_inv_recheck.area, &area);
  BcdReal lowered;
  const bool down = dist_area_step_down(&area, &step) == 1;
  if (down) num_from_work(&area, &lowered);
  char lines[4][kLine];
  stat_recheck_line(" Area:", &dist_inv_recheck.area, lines[0], kLine);
  stat_recheck_line(" xInv:", &dist_inv_recheck.x_inv, lines[1], kLine);
  stat_recheck_line("*xInv:", &dist_inv_recheck.x_inv_low, lines[2], kLine);
  stat_recheck_line("Area-", down ? &lowered : nullptr, lines[3], kLine);
  const char* const texts[4] = {lines[0], lines[1], lines[2], lines[3]};
  popup_generic(nullptr, kSize, 0, 1, texts);
  return 1;
}
