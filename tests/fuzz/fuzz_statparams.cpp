// "STATap" and "STATapX" as a memory file may bring them: any sizes, any
// bytes. The first two bytes give the size of "STATap" (the rest of its
// bytes follow, then those of "STATapX"). The read, the rebuild of damaged
// items and every row kind's value text and the Save Res check on the
// records read must stay inside them and end.
#include <algorithm>
#include <cstring>

#include "firmware/stat/params/stat_params.h"
#include "firmware/statapp/form/form_fields.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = calc_memory_create();
  if (!ready || var_reset_all() != 0 || size < 2) return 0;
  const size_t first = std::min<size_t>((data[0] | data[1] << 8) % 1024, size - 2);
  const size_t second = std::min<size_t>(size - 2 - first, 1024);
  if (first) var_create_in_folder(kStatParamsFolder, kStatParamsItem, static_cast<uint32_t>(first), data + 2);
  if (second)
    var_create_in_folder(kStatParamsFolder, kStatParamsXItem, static_cast<uint32_t>(second), data + 2 + first);

  StatParams p = {};
  StatParamsX x = {};
  if (stat_params_read(&p, &x) != 0) {
    stat_params_defaults_all(&p, &x);
    stat_params_write_all(&p, &x);
  }
  for (const StatRowKind& row : kStatRowKinds) {
    BcdReal value = {};
    if (const uint8_t* slot = stat_row_real(&row, &p, &x)) std::memcpy(value.bytes, slot, 12);
    MsgText text;
    stat_form_value_text(&row, &p, &x, &value, &text);
    stat_form_level_value(&value);
  }
  for (int n = 0; n <= 26; ++n) stat_save_res_clash(&p, &x, n, 0x7FF);
  stat_params_write_all(&p, &x);
  return 0;
}
