// Quarter turns in the angle unit of SETUP: the angle values of the trace
// readout. A half turn is 180, 200 grads or pi (the exact 1 pi while exact
// results are on); the others derive from it, each step tidied of its
// trailing digits.
#include "firmware/graph/conics/conics.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_forms.h"

namespace {
using plot_real::integer;
using plot_real::kDiv;
using plot_real::kMul;
constexpr uint8_t kRadians = 1, kGrads = 2;

// Exact forms stay exact here (the plain steps of plot_real would not).
BcdReal step(const BcdReal& a, uint16_t code, int n) {
  const BcdReal b = integer(n);
  BcdReal r;
  num_binop(&a, &b, code, &r);
  return plot_real::tidy(r);
}

BcdReal half_turn() {
  const uint8_t unit = g_setup_record[SETUP_ANGLE];
  if (unit == kGrads) return integer(200);
  if (unit != kRadians) return integer(180);
  BcdWork pi;
  num_work_set_pi(&pi);
  BcdReal r;
  num_from_work(&pi, &r);
  return r;
}
}  // namespace

BcdReal* gscr_quarter_turn(int k, BcdReal* out) {
  if (k < 0 || k > 4) return out;
  if (k == 0) {
    *out = BcdReal{};
    return out;
  }
  const BcdReal half = half_turn();
  if (k == 2)
    *out = half;
  else if (k == 4)
    *out = step(half, kMul, 2);
  else if (k == 1)
    *out = step(half, kDiv, 2);
  else
    *out = step(step(half, kDiv, 2), kMul, 3);
  return out;
}
