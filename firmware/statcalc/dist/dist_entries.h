// The entries of the distribution functions: each loads its family's block
// into a working copy, runs the core with the same mode (1 the list loop,
// anything else once), writes the copy back into the block whether or not
// the core failed, and returns the core's code.
#pragma once
#include <cstdint>

#include "firmware/statcalc/dist/dist_params.h"

uint16_t dist_normpd(uint16_t mode, NormParams* block);
uint16_t dist_normcd(uint16_t mode, NormParams* block);
uint16_t dist_invnormcd(uint16_t mode, NormParams* block);
uint16_t dist_tpd(uint16_t mode, TParams* block);
uint16_t dist_tcd(uint16_t mode, TParams* block);
uint16_t dist_invtcd(uint16_t mode, TParams* block);
uint16_t dist_chipd(uint16_t mode, ChiParams* block);
uint16_t dist_chicd(uint16_t mode, ChiParams* block);
uint16_t dist_invchicd(uint16_t mode, ChiParams* block);
uint16_t dist_fpd(uint16_t mode, FParams* block);
uint16_t dist_fcd(uint16_t mode, FParams* block);
uint16_t dist_invfcd(uint16_t mode, FParams* block);
uint16_t dist_binomialpd(uint16_t mode, BinomParams* block);
uint16_t dist_binomialcd(uint16_t mode, BinomParams* block);
uint16_t dist_invbinomialcd(uint16_t mode, BinomParams* block);
uint16_t dist_poissonpd(uint16_t mode, PoissonParams* block);
uint16_t dist_poissoncd(uint16_t mode, PoissonParams* block);
uint16_t dist_invpoissoncd(uint16_t mode, PoissonParams* block);
uint16_t dist_geopd(uint16_t mode, PoissonParams* block);
uint16_t dist_geocd(uint16_t mode, PoissonParams* block);
uint16_t dist_invgeocd(uint16_t mode, PoissonParams* block);
uint16_t dist_hypergeopd(uint16_t mode, HypergeoParams* block);
uint16_t dist_hypergeocd(uint16_t mode, HypergeoParams* block);
uint16_t dist_invhypergeocd(uint16_t mode, HypergeoParams* block);
