// Helpers shared by the small operations on stored reals.
#pragma once
#include <cstring>
#include <initializer_list>

#include "firmware/number/stored/num_stored.h"

// Copies the first error operand whole into the result; false when none
// (null operands are skipped).
inline bool num_stored_pass_error(BcdReal* result, const BcdReal* a, const BcdReal* b = nullptr,
                                  const BcdReal* c = nullptr) {
  for (const BcdReal* x : {a, b, c}) {
    if (x && num_is_error_value(x)) {
      std::memmove(result->bytes, x->bytes, sizeof result->bytes);
      return true;
    }
  }
  return false;
}

// Makes a result the error value {0xF0, code, ten zero bytes}: what the
// worker left behind is not kept, so nothing reads stale digits.
inline void num_stored_mark_error(BcdReal* result, uint16_t code) {
  std::memset(result->bytes, 0, sizeof result->bytes);
  result->bytes[0] = 0xF0;
  result->bytes[1] = static_cast<uint8_t>(code);
}
