// GCD and LCM over all elements of one list.
#include <cstring>

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"

namespace {

// Folds the list from left to right into acc: for {12,18,8} the GCD goes 12, 6, 2.
CalcValue* gcd_lcm(const CalcValue* list, CalcValue* r, uint16_t code) {
  if (val_pass_error(list, nullptr, r)) return r;
  if (val_kind(list) != ValKind::List) return val_fail(list, nullptr, r, 62);
  if (val_is_complex(list->b)) return val_fail(list, nullptr, r, 25);
  const uint32_t n = val_count(list);
  const uint8_t* p = val_block(list);
  if (!p) return val_fail(list, nullptr, r, 4);
  // At least two elements are needed; shorter lists give error 79.
  if (n < 2) return val_fail(list, nullptr, r, 79);
  BcdReal acc, x;
  std::memcpy(acc.bytes, p, 12);
  // An error value in acc ends the loop and becomes the result.
  for (uint32_t k = 1; k < n && !num_is_error_value(&acc); ++k) {
    std::memcpy(x.bytes, p + 12 * k, 12);
    if (code == 66) num_real_gcd(&acc, &x, &acc);
    else num_real_lcm(&acc, &x, &acc);
  }
  // Comes after the last read through p and before r is overwritten, since r may hold the list's
  // own handle.
  val_consume(list, r);
  std::memcpy(r->b, acc.bytes, 12);
  return r;
}

}  // namespace

CalcValue* val_list_gcd(const CalcValue* list, CalcValue* r) { return gcd_lcm(list, r, 66); }
CalcValue* val_list_lcm(const CalcValue* list, CalcValue* r) { return gcd_lcm(list, r, 67); }
