/*
 * Computes easily predicted results in a work area, taking the offsets of its inputs and outputs
 * from a row chosen beforehand. The row must therefore be set before the core runs, and it stays
 * in force until another is set. Inputs are checked first, so a refused one leaves the results
 * unwritten.
 */
#include "tools/orvantis-probe/statcalc_test_core.h"

#include "firmware/number/work/num_work.h"

namespace {
const DistListLoop* g_row = nullptr;
}  // namespace

void statcalc_test_core_row(const DistListLoop* row) { g_row = row; }

uint16_t statcalc_test_core(uint16_t, void* work) {
  auto* base = static_cast<uint8_t*>(work);
  auto field = [&](uint16_t offset) { return reinterpret_cast<BcdWork*>(base + offset); };
  const DistListLoop& row = *g_row;
  const bool bounds = row.shape == DistLoopShape::TwoList || row.shape == DistLoopShape::ThreeResults;
  for (int k = 0; k < (bounds ? 2 : 1); ++k) {
    if (uint16_t code = num_work_error_code(field(row.data[k]))) return code;
    if (num_work_sign(field(row.data[k])) == kNumCmpLess) return 16;
  }
  BcdWork two, a = *field(row.data[0]), b = *field(row.data[1]);
  num_work_set_small16(&two, 2);
  // v is a copy, so a and b are still undoubled when the difference is taken.
  auto twice = [&](BcdWork v, int sign) {
    num_work_mul(&v, &two);
    if (sign < 0) num_work_negate(&v);
    return v;
  };
  switch (row.shape) {
    case DistLoopShape::OneList:
      *field(row.results[0]) = twice(a, 1);
      break;
    case DistLoopShape::ThreeResults:
      *field(row.results[1]) = twice(a, 1);
      *field(row.results[2]) = twice(b, 1);
      [[fallthrough]];
    case DistLoopShape::TwoList:
      // Upper minus Lower: 1 and 3 give 2. This overwrites b, so the three-result case must double
      // it before falling through.
      num_work_sub(&b, &a);
      *field(row.results[0]) = b;
      break;
    case DistLoopShape::InverseNormal:
      *field(row.results[0]) = twice(a, 1);
      *field(row.results[1]) = twice(a, -1);
      break;
  }
  return 0;
}
