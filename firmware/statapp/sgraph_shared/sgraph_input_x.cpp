// The X input of the trace and the value calculation.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/input/input.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kFieldColumn = 2, kFieldY = 72, kRealField = 2;

// Strictly between -1e98 and 1e98.
bool in_range(const BcdReal& v) {
  if (reg::is_error(v)) return false;
  const BcdReal limit = reg::parse("1E98");
  const BcdReal magnitude = reg::fn(reg::kFnAbs, v);
  return !reg::is_error(magnitude) && reg::holds(magnitude, reg::kRelLt, limit);
}
}  // namespace

int sgraph_input_x(uint32_t first_key, BcdReal* value) {
  MsgText prompt{};
  msg_get(MSG_X, &prompt);
  static char line[256];
  std::memset(line, 0, sizeof line);
  // No key (or AC): an empty line; any other key is the first typed.
  const bool typed = first_key != 0 && first_key != KEY_AC;
  unsigned key = typed ? first_key : static_cast<unsigned>(KEY_AC);
  int start = typed ? 1 : 0;
  // Kept over the passes: RIGHT opens the editor on the refused value.
  uint8_t entered[24] = {};
  for (;;) {
    const int column = input_draw_prompt(&prompt, kFieldColumn, kFieldY);
    const int r = input_edit_expression(nullptr, &key, line, start, column, kFieldY, entered, kRealField, nullptr, 0);
    if (r != INPUT_ACCEPTED) return r;
    BcdReal v;
    std::memcpy(v.bytes, entered, sizeof v.bytes);
    if (in_range(v)) {
      *value = v;
      return 0;
    }
    err_report(ERR_OUT_OF_DOMAIN);
    // Open again on the text entered.
    key = KEY_RIGHT;
    start = 0;
  }
}
