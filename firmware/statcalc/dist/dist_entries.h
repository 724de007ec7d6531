// The entries of the distribution functions: each loads its family's block
// into a working copy, runs the core with the same mode (1 the list loop,
// anything else once), writes the copy back into the block whether or not
// the core failed, and returns the core's code.
#pragma once
#include <cstdint>

#include "firmware/statcalc/dist/dist_params.h"

uint16_t dist_tpd(uint16_t mode, TParams* block);
uint16_t dist_tcd(uint16_t mode, TParams* block);
uint16_t dist_invtcd(uint16_t mode, TParams* block);
uint16_t dist_chipd(uint16_t mode, ChiParams* block);
uint16_t dist_chicd(uint16_t mode, ChiParams* block);
uint16_t dist_invchicd(uint16_t mode, ChiParams* block);
uint16_t dist_fpd(uint16_t mode, FParams* block);
uint16_t dist_fcd(uint16_t mode, FParams* block);
uint16_t dist_invfcd(uint16_t mode, FParams* block);
