// The list forms: k values of RanInt#(, RanList#(, RanBin#( or RanNorm#(.
#include <cstring>

#include "firmware/calc/calc_num.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/calc/random/random.h"
#include "firmware/number/typed/typed_block.h"

namespace {

// The return value is not what ran_list goes by: a failure shows as an error value in v, so each
// branch has to leave one there. With a seed digit, each ran_next call continues from the state
// the previous element left.
int element(uint8_t kind, const BcdReal* first, const BcdReal* second, const uint8_t* seed_text, BcdReal* v) {
  uint32_t consumed = 0;
  switch (kind) {
    case kRanInt:
      return ran_int(first, second, v);
    case kRanList:
      return ran_next(seed_text, &consumed, v);
    case kRanBin:
      return ran_bin(first, second, v);
    default:
      return ran_norm(first, second, v);
  }
}

}  // namespace

int ran_list(const BcdReal* first, const BcdReal* second, const BcdReal* third, uint8_t kind, const uint8_t* seed_text,
             CalcValue* result) {
  // The count comes from the third argument, except for RanList#, where it is the first.
  const BcdReal* k = third;
  if (kind == kRanList) {
    k = first;
    const BcdReal one = calc_real_u32(1);
    // A missing m is checked as 1, which always passes.
    if (uint8_t code = calc_check_int(second ? second : &one, 1, 9)) return calc_fail_code(result, code);
    if (!second) seed_text = nullptr;  // RanList#(n) always draws from the clock
  }
  if (uint8_t code = calc_check_int(k, 1, 999)) return calc_fail_code(result, code);
  const uint32_t count = num_to_uint32(k);
  CalcValue list;
  if (!mat_new(&list, kValListKind, count, 1, false)) return calc_fail_code(result, 4);
  for (uint32_t i = 0; i < count; ++i) {
    BcdReal v;
    // A break becomes an error value in v, so it leaves through the same exit as a failed draw.
    if (mat_poll_break())
      val_set_error(v.bytes, 1);
    else
      element(kind, first, second, seed_text, &v);
    // The new block belongs to this function until the final assignment, so an error frees it and
    // no partly filled list gets out.
    if (num_is_error_value(&v)) return mat_free_block(&list), calc_fail(result, v.bytes);
    std::memcpy(val_block(&list) + 12 * i, v.bytes, 12);
  }
  *result = list;
  return 1;
}
