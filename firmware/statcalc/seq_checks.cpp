/*
 * Compares the direction from start to end with the sign of step, after turning away complex
 * arguments.
 */
#include "firmware/statcalc/seq_checks.h"

#include <initializer_list>

#include "firmware/number/stored/num_stored.h"

uint16_t seq_check_arguments(const BcdReal* start, const BcdReal* end, const BcdReal* step) {
  for (const BcdReal* x : {start, end, step})
    if (val_is_complex(x->bytes)) return 67;
  const int direction = num_compare3(end, start);
  const int sign = num_sign(step);
  if (direction == kNum3Error || sign == kNum3Error) return 8;
  // num_sign: 2 negative, 4 positive, 1 zero
  if (direction == kNum3FirstGreater) return sign == 4 ? 0 : 76;
  if (direction == kNum3FirstSmaller) return sign == 2 ? 0 : 76;
  // Equal ends accept either sign: 5 to 5 with step -2 passes, with step 0 gives 76.
  return sign == 1 ? 76 : 0;
}
