#pragma once
// The parameter-and-result blocks of the distribution computations, one
// layout per family, and their working-form copies that the cores compute
// on. A block is a plain record kept byte for byte: 32-bit header words
// (little-endian), then 12-byte stored reals (inputs, then results), and for
// the normal and t families three result-list designators. Callers fill a
// block, convert it in, run a core, convert it out and read the results.
//
// Header words: setup19 (SETUP byte 19 sign-extended; 1 from the test
// cores; carried, never acted on), tail (normal only: -1 Left, 0 Central,
// 1 Right), list1 and list2 (statistics list numbers of the data lists, read
// only in list mode).
#include <cstddef>
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"

// A header word of a block: four bytes, little-endian whatever the host.
struct DistWord {
  uint8_t b[4];
  uint32_t u32() const { return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24; }
  int32_t i32() const { return static_cast<int32_t>(u32()); }
  void set(uint32_t v) {
    for (int k = 0; k < 4; ++k) b[k] = static_cast<uint8_t>(v >> (8 * k));
  }
  void set(int32_t v) { set(static_cast<uint32_t>(v)); }
};

// A result list of list mode: {file code, list number} as the storage layer
// names lists; {0, 0} is "0LIST0", {251, n} "APST" followed by n.
struct ResultList {
  uint8_t file;
  uint8_t number;
};

constexpr int kDistTailLeft = -1;
constexpr int kDistTailCentral = 0;
constexpr int kDistTailRight = 1;

// ---- blocks -------------------------------------------------------------------

struct NormParams {
  DistWord setup19, tail, list1, list2;
  BcdReal x, lower, upper, area, sigma, mu;
  BcdReal density, p, x1_inv, x2_inv, z_low, z_up;
  ResultList result_lists[3];
};

struct TParams {
  DistWord setup19, list1, list2;
  BcdReal x, lower, upper, area, df;
  BcdReal density, p, x_inv, t_up;  // x_inv is also tLow, the cumulative's Lower
  ResultList result_lists[3];
};

struct ChiParams {
  DistWord setup19, list1, list2;
  BcdReal x, lower, upper, df, area;
  BcdReal density, p, x_inv;
};

struct FParams {
  DistWord setup19, list1, list2;
  BcdReal x, lower, upper, n_df, d_df, area;
  BcdReal density, p, x_inv;
};

// x is also the Upper bound of the cumulative; result is the one result slot.
struct BinomParams {
  DistWord setup19, list1, list2;
  BcdReal numtrial, p, area, x, lower;
  BcdReal result;
};

// Poisson and geometric: mu is the geometric distribution's p.
struct PoissonParams {
  DistWord setup19, list1, list2;
  BcdReal mu, x, lower, area;
  BcdReal result;
};

// n trials, M successes in a population of N; the block holds N before M.
struct HypergeoParams {
  DistWord setup19, list1, list2;
  BcdReal x, lower, n, N, M, area;
  BcdReal result;
};

// Other parts of the system index these blocks by byte position.
static_assert(offsetof(NormParams, x) == 16 && offsetof(NormParams, area) == 52 && offsetof(NormParams, mu) == 76 &&
              offsetof(NormParams, density) == 88 && offsetof(NormParams, z_up) == 148 &&
              offsetof(NormParams, result_lists) == 160 && sizeof(NormParams) == 166);
static_assert(offsetof(TParams, x) == 12 && offsetof(TParams, density) == 72 && offsetof(TParams, t_up) == 108 &&
              offsetof(TParams, result_lists) == 120 && sizeof(TParams) == 126);
static_assert(offsetof(ChiParams, df) == 48 && offsetof(ChiParams, x_inv) == 96 && sizeof(ChiParams) == 108);
static_assert(offsetof(FParams, n_df) == 48 && offsetof(FParams, x_inv) == 108 && sizeof(FParams) == 120);
static_assert(offsetof(BinomParams, numtrial) == 12 && offsetof(BinomParams, result) == 72 &&
              sizeof(BinomParams) == 84);
static_assert(offsetof(PoissonParams, mu) == 12 && offsetof(PoissonParams, result) == 60 &&
              sizeof(PoissonParams) == 72);
static_assert(offsetof(HypergeoParams, n) == 36 && offsetof(HypergeoParams, N) == 48 &&
              offsetof(HypergeoParams, M) == 60 && offsetof(HypergeoParams, result) == 84 &&
              sizeof(HypergeoParams) == 96);

// ---- working copies (on the converting routine's stack, never stored) ----------

struct NormWork {
  int32_t setup19;
  uint32_t list1, list2;
  ResultList result_lists[3];
  int32_t tail;
  BcdWork x, lower, upper, area, sigma, mu;
  BcdWork density, p, x1_inv, x2_inv, z_low, z_up;
};

struct TWork {
  int32_t setup19;
  uint32_t list1, list2;
  ResultList result_lists[3];
  BcdWork x, lower, upper, area, df;
  BcdWork density, p, x_inv, t_up;
};

struct ChiWork {
  int32_t setup19;
  uint32_t list1, list2;
  BcdWork x, lower, upper, df, area;
  BcdWork density, p, x_inv;
};

struct FWork {
  int32_t setup19;
  uint32_t list1, list2;
  BcdWork x, lower, upper, n_df, d_df, area;
  BcdWork density, p, x_inv;
};

struct BinomWork {
  int32_t setup19;
  uint32_t list1, list2;
  BcdWork numtrial, p, area, x, lower;
  BcdWork result;
};

struct PoissonWork {
  int32_t setup19;
  uint32_t list1, list2;
  BcdWork mu, x, lower, area;
  BcdWork result;
};

// M before N here, the other way round from the block.
struct HypergeoWork {
  int32_t setup19;
  uint32_t list1, list2;
  BcdWork x, lower, n, M, N, area;
  BcdWork result;
};

// ---- conversions ----------------------------------------------------------------
// In: header words copied, every real loaded as a plain decimal (exact forms
// become their decimal value, an error value a working error with its code).
// Out: header words copied back, every real, inputs and results alike,
// stored through dist_store_result.
void dist_normal_params_in(const NormParams* block, NormWork* work);
void dist_normal_params_out(const NormWork* work, NormParams* block);
void dist_t_params_in(const TParams* block, TWork* work);
void dist_t_params_out(const TWork* work, TParams* block);
void dist_chi2_params_in(const ChiParams* block, ChiWork* work);
void dist_chi2_params_out(const ChiWork* work, ChiParams* block);
void dist_f_params_in(const FParams* block, FWork* work);
void dist_f_params_out(const FWork* work, FParams* block);
void dist_binom_params_in(const BinomParams* block, BinomWork* work);
void dist_binom_params_out(const BinomWork* work, BinomParams* block);
void dist_poisson_params_in(const PoissonParams* block, PoissonWork* work);
void dist_poisson_params_out(const PoissonWork* work, PoissonParams* block);
void dist_hypergeo_params_in(const HypergeoParams* block, HypergeoWork* work);
void dist_hypergeo_params_out(const HypergeoWork* work, HypergeoParams* block);

// A working value into a stored real: an error stays that error; a number
// whose decimal exponent is 100 or more becomes 9.99E+99 with its sign (a
// result too large to store is shown at the edge, not as an overflow);
// anything else is stored as it stands (undefined, true and false become
// error 3).
void dist_store_result(const BcdWork* value, BcdReal* out);
