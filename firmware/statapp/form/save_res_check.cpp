// The Save Res clash check: the result lists a command stores from list n on
// must not overwrite the lists it reads.
#include <initializer_list>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/statapp/form/stat_form.h"

namespace {
// Commands without a Data row: their inputs are lists whatever the Data
// setting the last command left behind.
bool without_data_row(int16_t code) {
  for (int16_t c : {50, 52, 55, 56, 59, 63, 64, 82})
    if (c == code) return true;
  return false;
}

// Result lists from n on: Normal C.D and Student-t C.D store three, a
// Central Inverse Normal two, every other command one.
int result_lists(const StatParams* p) {
  const int16_t code = stat_get(p, STAT_CODE);
  if (code == 68 || code == 71) return 3;
  if (code == 69 && stat_get(p, STAT_TAIL) == 0) return 2;
  return 1;
}

bool within(int16_t list, int n, int k) { return list >= n && list <= n + k - 1; }
}  // namespace

int stat_save_res_clash(const StatParams* p, const StatParamsX* lists, int n, uint32_t mask) {
  if (n == 0) return 0;
  if (stat_get(p, STAT_DATA) != 1 && !without_data_row(stat_get(p, STAT_CODE))) return 0;
  const int k = result_lists(p);
  const int16_t freq1 = stat_get(p, STAT_FREQ1), freq2 = stat_get(p, STAT_FREQ2);
  bool clash = ((mask & SAVE_RES_LIST1) && within(stat_get(p, STAT_LIST1), n, k)) ||
               ((mask & SAVE_RES_LIST2) && within(stat_get(p, STAT_LIST2), n, k)) ||
               ((mask & SAVE_RES_FREQ1) && freq1 != 0 && within(freq1, n, k)) ||
               ((mask & SAVE_RES_FREQ2) && freq2 != 0 && freq2 == n);
  if (mask & SAVE_RES_ANOVA) {
    clash = clash || within(stat_get(p, STAT_FACTOR_A), n, 5) || within(stat_get(p, STAT_DEP_LIST), n, 5) ||
            ((mask & SAVE_RES_FACTOR_B) && within(stat_get(p, STAT_FACTOR_B), n, 5));
  }
  clash = clash || ((mask & SAVE_RES_OBS) && stat_get_x(lists, STATX_OBS_LIST) == n) ||
          ((mask & SAVE_RES_EXP) && stat_get_x(lists, STATX_EXP_LIST) == n) ||
          ((mask & SAVE_RES_CNTRB) && stat_get_x(lists, STATX_CNTRB_LIST) == n) ||
          ((mask & SAVE_RES_SAME) && stat_get(p, STAT_SAVE_RES) == n);
  return clash ? kStatDataInUse : 0;
}

int stat_check_save_res(const StatParams* p, const StatParamsX* lists, int n, uint32_t mask) {
  const int code = stat_save_res_clash(p, lists, n, mask);
  if (code) err_show_box(static_cast<uint32_t>(code), 1);
  return code;
}
