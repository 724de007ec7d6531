#pragma once
// List mode of the distribution cores: a loop per command that runs the
// core element by element over the data lists and writes the result lists
// ("0LIST0", or the block's three ResultLists for NormCD, tCD and
// InvNormCD). Every loop is one row of a table {data fields, result fields,
// core} run by one of four shapes:
//   OneList        list1 -> data; result -> "0LIST0"
//   TwoList        list1 -> Lower, list2 -> Upper; result -> "0LIST0"
//   ThreeResults   as TwoList; three results -> ResultLists 1, 2, 3
//   InverseNormal  list1 -> Area, copied to ResultList 1; x1 -> ResultList 2
//                  (tail Right) or 3, and with tail Central x2 -> ResultList 2
// Results: 0; 77 list1 missing or empty, 9 list2 of another length (both
// before anything changes); then the first failure: an element's read code
// (23, 77, 25), the core's code, 4 a result list not made or written, 1 the
// break key. After a failure the result lists are deleted with their
// companions. Elements that are error values travel on into the core.
// Firmware thread only.
#include <cstdint>

#include "firmware/statcalc/dist/dist_params.h"

enum class DistLoopShape : uint8_t { OneList, TwoList, ThreeResults, InverseNormal };
enum class DistFamily : uint8_t { Normal, T, Chi2, F, Binomial, Poisson, Geometric, Hypergeo };

// A core on a family's working copy (passed as its bytes).
using DistCoreFn = uint16_t (*)(uint16_t mode, void* work);

constexpr int16_t kDistNoResultLists = -1;  // the loop writes "0LIST0"

// Offsets are byte positions in the family's working copy.
struct DistListLoop {
  const char* name;
  DistFamily family;
  DistLoopShape shape;
  DistCoreFn core;
  uint16_t list1, list2;  // the list-number words
  uint16_t data[2];       // data fields: x, Lower and Upper, or Area
  uint16_t results[3];    // result fields (InverseNormal: x1InvN, x2InvN)
  int16_t result_lists;   // the three ResultLists, or kDistNoResultLists
  int16_t tail;           // InverseNormal: the tail word
};

constexpr int kDistListLoopCount = 24;
// In the order of the distribution tokens: NormPD, NormCD, InvNormCD, tPD,
// tCD, InvTCD, ChiPD, ChiCD, InvChiCD, FPD, FCD, InvFCD, BinomialPD, ...,
// InvHypergeoCD.
extern const DistListLoop kDistListLoops[kDistListLoopCount];
// The row of a loop name ("dist_normpd_list"), or null.
const DistListLoop* dist_list_loop_find(const char* name);

// Runs a row over `work` with `core` in place of the row's own (tools and
// tests pass their own core); the row's core when core is null.
uint16_t dist_list_run(const DistListLoop* loop, DistCoreFn core, void* work);

// The poll made once per element and once per round of the cores' long
// loops: num_poll_break, or a tool's counting wrapper (null restores
// num_poll_break).
void dist_list_set_poll(int (*poll)());
// That poll: 1 when the break key ends the computation.
int dist_poll();

uint16_t dist_normpd_list(NormWork* work);
uint16_t dist_normcd_list(NormWork* work);
uint16_t dist_invnormcd_list(NormWork* work);
uint16_t dist_tpd_list(TWork* work);
uint16_t dist_tcd_list(TWork* work);
uint16_t dist_invtcd_list(TWork* work);
uint16_t dist_chipd_list(ChiWork* work);
uint16_t dist_chicd_list(ChiWork* work);
uint16_t dist_invchicd_list(ChiWork* work);
uint16_t dist_fpd_list(FWork* work);
uint16_t dist_fcd_list(FWork* work);
uint16_t dist_invfcd_list(FWork* work);
uint16_t dist_binomialpd_list(BinomWork* work);
uint16_t dist_binomialcd_list(BinomWork* work);
uint16_t dist_invbinomialcd_list(BinomWork* work);
uint16_t dist_poissonpd_list(PoissonWork* work);
uint16_t dist_poissoncd_list(PoissonWork* work);
uint16_t dist_invpoissoncd_list(PoissonWork* work);
uint16_t dist_geopd_list(PoissonWork* work);
uint16_t dist_geocd_list(PoissonWork* work);
uint16_t dist_invgeocd_list(PoissonWork* work);
uint16_t dist_hypergeopd_list(HypergeoWork* work);
uint16_t dist_hypergeocd_list(HypergeoWork* work);
uint16_t dist_invhypergeocd_list(HypergeoWork* work);
