// STAND-IN for the inverse normal request of the distributions (load the
// request, compute the inverse, store it back): until those functions exist
// every RanNorm#( draw ends with error 3 after its own argument checks.
// Delete this file and call them from ran_inverse_normal when they land.
#include "firmware/calc/random/ran_normal.h"

uint16_t ran_inverse_normal(const BcdReal*, const BcdReal*, const BcdReal*, BcdReal*) { return 3; }
