// The pixel widths of a view window, recomputed from its X range: for the
// full-width graph area (378 pixels) and the half-width one (186 pixels).
#include <initializer_list>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/storage/graphcond/graphcond.h"

namespace {
// Operation and function codes of the stored-value entries.
constexpr uint16_t kSubtract = 1;
constexpr uint16_t kDivide = 3;
constexpr uint16_t kTidy = 44;  // trailing-digit tidy

BcdReal at(const uint8_t* record, int k) {
  BcdReal r;
  for (int i = 0; i < 12; ++i) r.bytes[i] = record[12 * k + i];
  return r;
}
void put(uint8_t* record, int k, const BcdReal& r) {
  for (int i = 0; i < 12; ++i) record[12 * k + i] = r.bytes[i];
}
// d / pixels, tidied of trailing digits.
BcdReal step(const BcdReal& d, int32_t pixels) {
  BcdWork n;
  bcd_from_int32(pixels, &n);
  BcdReal count, q, out;
  num_from_work(&n, &count);
  num_binop_plain(&d, &count, kDivide, &q);
  num_func_exact(kTidy, &q, &out);
  return out;
}
}  // namespace

void sfile_view_window_steps(uint8_t* record) {
  BcdReal lo = at(record, 0), hi = at(record, 1), d;
  num_binop_plain(&hi, &lo, kSubtract, &d);
  put(record, 3, step(d, 378));
  put(record, 10, step(d, 186));
}

void sfile_view_window_thirds(uint8_t* record) {
  BcdWork n;
  bcd_from_int32(3, &n);
  BcdReal three;
  num_from_work(&n, &three);
  for (int k : {3, 10}) {
    BcdReal value = at(record, k), q;
    num_binop_plain(&value, &three, kDivide, &q);
    put(record, k, q);
  }
}
