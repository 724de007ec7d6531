// STAND-IN until the surd and pi-multiple arithmetic exists: every surd and pi
// worker reports that it could not do the work, so the entries compute in
// plain decimals; the surd power and the exact square root take the plain
// path directly.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"

namespace {
uint16_t not_done(BcdWork*, const BcdWork*) { return kNumErrMath; }
}  // namespace

uint16_t num_exact_surd_add(BcdWork* a, const BcdWork* b) { return not_done(a, b); }
uint16_t num_exact_surd_sub(BcdWork* a, const BcdWork* b) { return not_done(a, b); }
uint16_t num_exact_surd_mul(BcdWork* a, const BcdWork* b) { return not_done(a, b); }
uint16_t num_exact_surd_div(BcdWork* a, const BcdWork* b) { return not_done(a, b); }
uint16_t num_exact_pi_add(BcdWork* a, const BcdWork* b) { return not_done(a, b); }
uint16_t num_exact_pi_sub(BcdWork* a, const BcdWork* b) { return not_done(a, b); }
uint16_t num_exact_pi_mul(BcdWork* a, const BcdWork* b) { return not_done(a, b); }
uint16_t num_exact_pi_div(BcdWork* a, const BcdWork* b) { return not_done(a, b); }

uint16_t num_exact_surd_pow(BcdWork* a, const BcdWork* b) { return exact_plain_binary(a, b, num_work_pow); }
uint16_t num_exact_sqrt_exact(BcdWork* x) { return exact_sqrt_plain_kinds(x); }
