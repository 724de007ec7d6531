// The entries of + - x / on values that may be exact forms: one routine that
// hands the work to the surd, pi, fraction or plain worker by the kind of the
// result, and recomputes in plain decimals from the entry operands when an
// exact worker fails.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"

namespace {

struct ExactOpRow {
  WorkBinary surd, pi, frac, plain;
};

const ExactOpRow kAdd{num_exact_surd_add, num_exact_pi_add, num_exact_frac_add, num_work_add};
const ExactOpRow kSub{num_exact_surd_sub, num_exact_pi_sub, num_exact_frac_sub, num_work_sub};
const ExactOpRow kAddAlt{num_exact_surd_add, num_exact_pi_add, num_exact_frac_add, num_work_add_alt};
const ExactOpRow kSubAlt{num_exact_surd_sub, num_exact_pi_sub, num_exact_frac_sub, num_work_sub_alt};
const ExactOpRow kMul{num_exact_surd_mul, num_exact_pi_mul, num_exact_frac_mul, num_work_mul};
const ExactOpRow kDiv{num_exact_surd_div, num_exact_pi_div, num_exact_frac_div, num_work_div};

uint16_t exact_entry(BcdWork* a, const BcdWork* b, const ExactOpRow& row, int kind) {
  const BcdWork a0 = *a, b0 = *b;
  if (kind == kNumKindSurd || kind == kNumKindPi) {
    if ((kind == kNumKindSurd ? row.surd : row.pi)(a, &b0) == 0) return 0;
    *a = a0;
    return exact_plain_binary(a, &b0, row.plain);
  }
  BcdWork pb = b0;
  num_exact_to_plain_sp(a);
  num_exact_to_plain_sp(&pb);
  if (kind == kNumKindFraction) return row.frac(a, &pb);
  return exact_plain_binary(a, &pb, row.plain);
}

}  // namespace

uint16_t exact_plain_binary(BcdWork* a, const BcdWork* b, WorkBinary op) {
  BcdWork pb = exact_plain_copy(b);
  if (uint16_t code = num_work_to_plain(a)) return code;
  return op(a, &pb);
}

uint16_t num_exact_add(BcdWork* a, const BcdWork* b) { return exact_entry(a, b, kAdd, num_exact_kind2(a, b)); }
uint16_t num_exact_sub(BcdWork* a, const BcdWork* b) { return exact_entry(a, b, kSub, num_exact_kind2(a, b)); }
uint16_t num_exact_add_alt(BcdWork* a, const BcdWork* b) { return exact_entry(a, b, kAddAlt, num_exact_kind2(a, b)); }
uint16_t num_exact_sub_alt(BcdWork* a, const BcdWork* b) { return exact_entry(a, b, kSubAlt, num_exact_kind2(a, b)); }
uint16_t num_exact_mul(BcdWork* a, const BcdWork* b) { return exact_entry(a, b, kMul, num_exact_kind2(a, b)); }
uint16_t num_exact_div(BcdWork* a, const BcdWork* b) { return exact_entry(a, b, kDiv, num_exact_kind2(a, b)); }
uint16_t num_exact_div_frac(BcdWork* a, const BcdWork* b) { return exact_entry(a, b, kDiv, num_exact_kind_div(a, b)); }
