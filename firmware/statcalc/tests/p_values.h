#pragma once
// The p-values of the Z and t tests: each forms a fresh distribution block
// (header word 0 = 1, every other field 0), asks the cumulative entry once
// and combines its probability by the alternative (0 not equal, 1 less,
// anything else greater). The result is stored and tidied into *p, and the
// stored value must lie in [0, 1] (else 3). Return 0 or an error code.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// 1-Sample Z and 1-Prop Z: 2 P(|z| < Z), P(Z < z), P(z < Z), bounds ±9.99E99.
uint16_t test_p_one_z(int32_t cond, const BcdReal& z, BcdReal* p);
// 2-Sample Z and 2-Prop Z: 2 P(|z| < Z < 1E11), P(-1E11 < Z < z), and
// P(z < Z < 1E11), each tail formed directly.
uint16_t test_p_two_z(int32_t cond, const BcdReal& z, BcdReal* p);
// The t tests with df degrees of freedom (unrounded): 2 P(|t| < T), P(T < t),
// P(t < T).
uint16_t test_p_t(int32_t cond, const BcdReal& t, const BcdReal& df, BcdReal* p);

// P(lower < T < upper) for Student's t with df, and P(lower < X < upper)
// for F with (df1, df2): a fresh block through the cumulative entry; the
// entry's code, the probability unrounded in *p.
uint16_t test_t_between(const BcdReal& lower, const BcdReal& upper, const BcdReal& df, BcdReal* p);
uint16_t test_f_between(const BcdReal& lower, const BcdReal& upper, const BcdReal& df1, const BcdReal& df2, BcdReal* p);
// A p-value's last step: code when not 0; else value stored and tidied into
// *p, 3 when the stored value lies outside [0, 1].
uint16_t test_store_p(uint16_t code, const BcdReal& value, BcdReal* p);
