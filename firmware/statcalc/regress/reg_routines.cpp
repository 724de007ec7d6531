// The routines every regression shares: extremes of a list, the fixed
// power chains and the unpacking of a result list.
#include <cstring>

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_shared.h"
#include "firmware/statcalc/regress/regress.h"
#include "firmware/storage/workblock/workblock.h"

// An empty list also gives 1, with max and min left unwritten, so a caller needs at least one
// element before reading them.
int reg_list_max_min(const ListRef* list, BcdReal* max, BcdReal* min) {
  if (val_is_complex(list->b)) return 0;
  const uint32_t n = listref_count(*list);
  for (uint32_t i = 0; i < n; ++i) {
    // The first element is read without a poll, so n elements poll at most n - 1 times.
    if (i > 0 && reg_poll()) {
      *max = *min = reg::error(1);
      return 0;
    }
    const BcdReal x = reg::elem(*list, i);
    if (reg::is_error(x)) {
      *max = *min = x;
      return 0;
    }
    if (i == 0) {
      *max = *min = x;
      continue;
    }
    if (reg::above(x, *max)) *max = x;
    if (reg::above(*min, x)) *min = x;
  }
  return 1;
}

int reg_int_power(const BcdReal* value, int k, BcdReal* out) {
  // Copied first, so out may be the same variable as value.
  const BcdReal x = *value;
  if (k < 1 || k > 8) {
    *out = x;
    return 0;
  }
  const BcdReal x2 = reg::mul(x, x);
  // Computed whatever k is, as the higher powers build on it: k = 7 with value 2 gives (16 * 4) *
  // 2 = 128.
  const BcdReal x4 = reg::mul(x2, x2);
  switch (k) {
    case 1:
      *out = x;
      break;
    case 2:
      *out = x2;
      break;
    case 3:
      *out = reg::mul(x2, x);
      break;
    case 4:
      *out = x4;
      break;
    case 5:
      *out = reg::mul(x4, x);
      break;
    case 6:
      *out = reg::mul(x4, x2);
      break;
    case 7:
      *out = reg::mul(reg::mul(x4, x2), x);
      break;
    default:
      *out = reg::mul(x4, x4);
      break;
  }
  return 1;
}

void reg_take_result_list(ListRef* slot, BcdReal* out) {
  if (val_is_error(slot->b)) return;
  const BcdReal* e = reg_list_elements(slot);
  // The elements lie in the block, so they are copied before it is freed; out needs room for the
  // list's whole count.
  for (uint32_t i = 0; e && i < listref_count(*slot); ++i) out[i] = (e[i].bytes[0] & 0x80) ? reg::error(17) : e[i];
  var_free(listref_handle(*slot));
}
