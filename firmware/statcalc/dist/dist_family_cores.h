// The cores of the Student-t, chi-square, F, binomial, Poisson, geometric and
// hypergeometric distributions, each on its family's working copy: mode 1
// runs the family's list loop, any other mode computes once. Each returns 0
// or an error code.
#pragma once
#include <cstdint>

#include "firmware/statcalc/dist/dist_params.h"

uint16_t dist_t_pd_core(uint16_t mode, TWork* work);
uint16_t dist_t_cd_core(uint16_t mode, TWork* work);
uint16_t dist_inv_t_core(uint16_t mode, TWork* work);
uint16_t dist_chi2_pd_core(uint16_t mode, ChiWork* work);
uint16_t dist_chi2_cd_core(uint16_t mode, ChiWork* work);
uint16_t dist_inv_chi2_core(uint16_t mode, ChiWork* work);
uint16_t dist_f_pd_core(uint16_t mode, FWork* work);
uint16_t dist_f_cd_core(uint16_t mode, FWork* work);
uint16_t dist_inv_f_core(uint16_t mode, FWork* work);
uint16_t dist_binomial_pd_core(uint16_t mode, BinomWork* work);
uint16_t dist_binomial_cd_core(uint16_t mode, BinomWork* work);
uint16_t dist_inv_binomial_core(uint16_t mode, BinomWork* work);
uint16_t dist_poisson_pd_core(uint16_t mode, PoissonWork* work);
uint16_t dist_poisson_cd_core(uint16_t mode, PoissonWork* work);
uint16_t dist_inv_poisson_core(uint16_t mode, PoissonWork* work);
uint16_t dist_geo_pd_core(uint16_t mode, PoissonWork* work);
uint16_t dist_geo_cd_core(uint16_t mode, PoissonWork* work);
uint16_t dist_inv_geo_core(uint16_t mode, PoissonWork* work);
uint16_t dist_hypergeo_pd_core(uint16_t mode, HypergeoWork* work);
uint16_t dist_hypergeo_cd_core(uint16_t mode, HypergeoWork* work);
uint16_t dist_inv_hypergeo_core(uint16_t mode, HypergeoWork* work);
