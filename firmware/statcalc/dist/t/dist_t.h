// Student's t distribution under its three cores: the tail probability, the
// log kernel of the density, the inverse of the upper tail and the central
// critical value of the t intervals. On working values; each returns 0 or
// an error code (written into its output as well unless said otherwise).
// Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/statcalc/dist/dist_params.h"

// out = K(nu, x) = -(nu/2) ln(1 + x^2/nu) - ln sqrt(nu + x^2); the density
// is e^(K - ln B(nu/2, 1/2)).
uint16_t dist_t_log_kernel(const BcdWork* nu, const BcdWork* x, BcdWork* out);
// out = P(T > |u|): the closed form for whole nu below 500 (a poll per term,
// 1 for the break key), the incomplete beta function on 23 digits for every
// other nu (1 for the break key, 3 for a fraction that does not settle).
uint16_t dist_t_tail(const BcdWork* u, const BcdWork* nu, BcdWork* out);
// out = x with P(T > x) = area: area 0 gives 9.99E99, 1 gives -9.99E99,
// 0.5 gives 0; 16 for an area outside 0..1 or nu <= 0. out is left as it
// was when the search breaks (1) or does not settle (3).
uint16_t dist_inv_t_upper(BcdWork area, BcdWork nu, BcdWork* out);
// The search of dist_inv_t_upper for 0 < area < 0.5.
uint16_t dist_inv_t_search(BcdWork area, BcdWork nu, BcdWork* out);
// out = t with P(T > t) = h, where h = (1 - c) / 2 for the central
// probability c: a start from the normal critical value, exact for nu 1 and
// 2, then at most 13 Newton steps; where Newton does not land on its tail
// the answer is the inverse search's.
uint16_t dist_t_quantile(const BcdWork* nu, BcdWork* out, const BcdWork* h, const BcdWork* c);
// The critical values -t and t that enclose the central probability held in
// the block's area: t_up = t, x_inv (tLow) = -t, both tidied. 16 for df <= 0
// or a probability outside 0..1.
uint16_t dist_t_interval_crit(TWork* work);
// dist_t_interval_crit on a stored block: loaded, run, written back.
uint16_t dist_t_critical(TParams* block);
