#pragma once
// The validity flag of the distribution functions' result cache: the
// binomial, Poisson, geometric and hypergeometric cores set it when their
// cached table is current. The equation solvers save it at entry and put it
// back at exit, so that the evaluations of a solve leave it as it was.
#include <cstdint>

extern uint32_t dist_cache_valid;
