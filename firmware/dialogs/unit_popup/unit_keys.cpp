// The unit keys of the editors: each opens the unit popup of its category.
#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/kernel/kern_state.h"
#include "host/core/key_queue.h"
#include "registry/key_codes.h"

namespace {}  // namespace

bool unit_popup_key(uint32_t code) {
  return (code >= KEY_UNIT_ENERGY && code <= KEY_UNIT_PRESSURE) || code == KEY_UNIT_POWER;
}

void unit_popup_convert_key(uint32_t code) {
  if (!kern_exam_masked_flag()) return;
  int32_t answer = 0;
  const int chosen = catalog_unit_convert(code, &answer);
  if (answer) key_push_code(static_cast<uint16_t>(answer), chosen ? 1 : 0);
}
