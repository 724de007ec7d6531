// The command entries: the kind check, then the calculation function's
// command with the value.
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/upper/num_upper_services.h"

namespace {

using Command = NumUpperServices::Command;

// wrong: the error for a value of another kind.
CalcValue* run(const CalcValue* x, CalcValue* r, ValKind kind, uint16_t wrong, Command cmd) {
  if (val_pass_error(x, nullptr, r)) return r;
  if (val_kind(x) != kind) return val_fail(x, nullptr, r, wrong);
  return num_upper_command(cmd, x, r);
}

}  // namespace

CalcValue* val_sum(const CalcValue* x, CalcValue* r) { return run(x, r, ValKind::List, 66, g_num_upper.list_sum); }
CalcValue* val_prod(const CalcValue* x, CalcValue* r) { return run(x, r, ValKind::List, 66, g_num_upper.list_prod); }
CalcValue* val_cuml(const CalcValue* x, CalcValue* r) { return run(x, r, ValKind::List, 66, g_num_upper.list_cuml); }
CalcValue* val_percent(const CalcValue* x, CalcValue* r) {
  // Percentages are plain decimals: exact results are off for the call.
  const uint8_t saved = g_setup_record[SETUP_EXACT_RESULTS];
  g_setup_record[SETUP_EXACT_RESULTS] = 0;
  run(x, r, ValKind::List, 66, g_num_upper.list_percent);
  g_setup_record[SETUP_EXACT_RESULTS] = saved;
  return r;
}
CalcValue* val_det(const CalcValue* x, CalcValue* r) { return run(x, r, ValKind::Matrix, 65, g_num_upper.mat_det); }
CalcValue* val_trn(const CalcValue* x, CalcValue* r) {
  return run(x, r, ValKind::Matrix, 93, g_num_upper.mat_transpose);
}
CalcValue* val_ref(const CalcValue* x, CalcValue* r) { return run(x, r, ValKind::Matrix, 65, g_num_upper.mat_ref); }
CalcValue* val_rref(const CalcValue* x, CalcValue* r) { return run(x, r, ValKind::Matrix, 65, g_num_upper.mat_rref); }
