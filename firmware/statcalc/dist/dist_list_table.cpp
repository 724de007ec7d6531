// The 24 list loops: which fields of its family's working copy each reads
// and writes, and which core it runs per element.
#include <cstddef>
#include <cstring>

#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_normal.h"

namespace {

// Gives a typed core the one signature that the table rows share. The core is a template argument,
// so each instantiation is a plain function whose address a row can hold. The cast from void*
// checks nothing: W must be the struct that the row's offsets were taken from.
template <class W, uint16_t (*Core)(uint16_t, W*)>
uint16_t core_of(uint16_t mode, void* work) {
  return Core(mode, static_cast<W*>(work));
}

// List mode inverts the area its block gives: no value of the caller's.
uint16_t inv_normal(uint16_t mode, void* work) {
  // The null value goes with direct 0, which makes the core invert the area that the block's area
  // and tail give. The extra two arguments are why this core needs its own adapter and cannot go
  // through core_of.
  return dist_inv_normal_core(mode, static_cast<NormWork*>(work), nullptr, 0);
}

// Fills the field slots a row does not use. Offset 0 is free for this because setup19 comes first
// in each working struct, so no data or result field can lie there.
constexpr uint16_t kNone = 0;

// Fields are named by byte offset, so that one loop can reach members of unrelated structs through
// a void pointer. The offset is narrowed to 16 bits, so a working struct has to stay below 65536
// bytes.
#define AT(W, f) static_cast<uint16_t>(offsetof(W, f))
#define LISTS(W) AT(W, list1), AT(W, list2)
// One data list, one result into "0LIST0".
#define ONE(name, fam, W, core, data, result)                                            \
  {                                                                                      \
    name, DistFamily::fam, DistLoopShape::OneList, core, LISTS(W), {AT(W, data), kNone}, \
        {AT(W, result), kNone, kNone}, kDistNoResultLists, 0                             \
  }
// Lower and Upper lists, one result into "0LIST0".
#define TWO(name, fam, W, core, upper, result)                                                   \
  {                                                                                              \
    name, DistFamily::fam, DistLoopShape::TwoList, core, LISTS(W), {AT(W, lower), AT(W, upper)}, \
        {AT(W, result), kNone, kNone}, kDistNoResultLists, 0                                     \
  }

}  // namespace

// The order of the rows is fixed by the wrappers below, which pass their row number as a literal:
// a row put in the middle shifts the number of each row after it. The core_of arguments stand in
// parentheses because the comma between the template arguments would otherwise split the macro
// argument. The discrete families pass x as the Upper field, as their working structs have no
// upper member.
const DistListLoop kDistListLoops[kDistListLoopCount] = {
    ONE("dist_normpd_list", Normal, NormWork, (core_of<NormWork, dist_normal_pd_core>), x, density),
    {"dist_normcd_list",
     DistFamily::Normal,
     DistLoopShape::ThreeResults,
     core_of<NormWork, dist_normal_cd_core>,
     LISTS(NormWork),
     {AT(NormWork, lower), AT(NormWork, upper)},
     {AT(NormWork, p), AT(NormWork, z_low), AT(NormWork, z_up)},
     AT(NormWork, result_lists),
     0},
    {"dist_invnormcd_list",
     DistFamily::Normal,
     DistLoopShape::InverseNormal,
     inv_normal,
     LISTS(NormWork),
     {AT(NormWork, area), kNone},
     {AT(NormWork, x1_inv), AT(NormWork, x2_inv), kNone},
     AT(NormWork, result_lists),
     AT(NormWork, tail)},
    ONE("dist_tpd_list", T, TWork, (core_of<TWork, dist_t_pd_core>), x, density),
    {"dist_tcd_list",
     DistFamily::T,
     DistLoopShape::ThreeResults,
     core_of<TWork, dist_t_cd_core>,
     LISTS(TWork),
     {AT(TWork, lower), AT(TWork, upper)},
     {AT(TWork, p), AT(TWork, x_inv), AT(TWork, t_up)},
     AT(TWork, result_lists),
     0},
    ONE("dist_invtcd_list", T, TWork, (core_of<TWork, dist_inv_t_core>), area, x_inv),
    ONE("dist_chipd_list", Chi2, ChiWork, (core_of<ChiWork, dist_chi2_pd_core>), x, density),
    TWO("dist_chicd_list", Chi2, ChiWork, (core_of<ChiWork, dist_chi2_cd_core>), upper, p),
    ONE("dist_invchicd_list", Chi2, ChiWork, (core_of<ChiWork, dist_inv_chi2_core>), area, x_inv),
    ONE("dist_fpd_list", F, FWork, (core_of<FWork, dist_f_pd_core>), x, density),
    TWO("dist_fcd_list", F, FWork, (core_of<FWork, dist_f_cd_core>), upper, p),
    ONE("dist_invfcd_list", F, FWork, (core_of<FWork, dist_inv_f_core>), area, x_inv),
    ONE("dist_binomialpd_list", Binomial, BinomWork, (core_of<BinomWork, dist_binomial_pd_core>), x, result),
    TWO("dist_binomialcd_list", Binomial, BinomWork, (core_of<BinomWork, dist_binomial_cd_core>), x, result),
    ONE("dist_invbinomialcd_list", Binomial, BinomWork, (core_of<BinomWork, dist_inv_binomial_core>), area, result),
    ONE("dist_poissonpd_list", Poisson, PoissonWork, (core_of<PoissonWork, dist_poisson_pd_core>), x, result),
    TWO("dist_poissoncd_list", Poisson, PoissonWork, (core_of<PoissonWork, dist_poisson_cd_core>), x, result),
    ONE("dist_invpoissoncd_list", Poisson, PoissonWork, (core_of<PoissonWork, dist_inv_poisson_core>), area, result),
    ONE("dist_geopd_list", Geometric, PoissonWork, (core_of<PoissonWork, dist_geo_pd_core>), x, result),
    TWO("dist_geocd_list", Geometric, PoissonWork, (core_of<PoissonWork, dist_geo_cd_core>), x, result),
    ONE("dist_invgeocd_list", Geometric, PoissonWork, (core_of<PoissonWork, dist_inv_geo_core>), area, result),
    ONE("dist_hypergeopd_list", Hypergeo, HypergeoWork, (core_of<HypergeoWork, dist_hypergeo_pd_core>), x, result),
    TWO("dist_hypergeocd_list", Hypergeo, HypergeoWork, (core_of<HypergeoWork, dist_hypergeo_cd_core>), x, result),
    ONE("dist_invhypergeocd_list", Hypergeo, HypergeoWork, (core_of<HypergeoWork, dist_inv_hypergeo_core>), area,
        result),
};

// Exact, case-sensitive match on the whole name: "dist_tpd" does not find "dist_tpd_list". The
// name must not be null, since strcmp reads it. The pointer returned is into the constant table,
// so it stays valid and is not to be freed.
const DistListLoop* dist_list_loop_find(const char* name) {
  // The reference matters: the address of a copy would dangle after the return.
  for (const DistListLoop& l : kDistListLoops)
    if (std::strcmp(l.name, name) == 0) return &l;  // ascii: a command name
  // An unknown name is an ordinary outcome here, so the caller has to test for null.
  return nullptr;
}

namespace {
// Each loop runs the core of its row in mode 0 per element.
uint16_t run(int row, void* work) { return dist_list_run(&kDistListLoops[row], nullptr, work); }
}  // namespace

// In these wrappers the parameter type is the last check on the struct, because run takes a void
// pointer. The number must therefore be a row built on the same struct: row 3, for example, holds
// TWork offsets and would address the wrong bytes of a NormWork.
uint16_t dist_normpd_list(NormWork* w) { return run(0, w); }
uint16_t dist_normcd_list(NormWork* w) { return run(1, w); }
// Row 2 is the one row that gives a tail offset, since the tail decides whether one bound or two
// come out.
uint16_t dist_invnormcd_list(NormWork* w) { return run(2, w); }
uint16_t dist_tpd_list(TWork* w) { return run(3, w); }
uint16_t dist_tcd_list(TWork* w) { return run(4, w); }
// Row 5 writes x_inv, the same field that row 4 uses for its second result, so one run overwrites
// what the other left there.
uint16_t dist_invtcd_list(TWork* w) { return run(5, w); }
uint16_t dist_chipd_list(ChiWork* w) { return run(6, w); }
uint16_t dist_chicd_list(ChiWork* w) { return run(7, w); }
uint16_t dist_invchicd_list(ChiWork* w) { return run(8, w); }
uint16_t dist_fpd_list(FWork* w) { return run(9, w); }
uint16_t dist_fcd_list(FWork* w) { return run(10, w); }
uint16_t dist_invfcd_list(FWork* w) { return run(11, w); }
uint16_t dist_binomialpd_list(BinomWork* w) { return run(12, w); }
uint16_t dist_binomialcd_list(BinomWork* w) { return run(13, w); }
uint16_t dist_invbinomialcd_list(BinomWork* w) { return run(14, w); }
uint16_t dist_poissonpd_list(PoissonWork* w) { return run(15, w); }
uint16_t dist_poissoncd_list(PoissonWork* w) { return run(16, w); }
uint16_t dist_invpoissoncd_list(PoissonWork* w) { return run(17, w); }
// The geometric loops work on a PoissonWork, with p in mu. The row number alone tells them from
// the Poisson loops: 18 to 20 here, 15 to 17 there.
uint16_t dist_geopd_list(PoissonWork* w) { return run(18, w); }
uint16_t dist_geocd_list(PoissonWork* w) { return run(19, w); }
uint16_t dist_invgeocd_list(PoissonWork* w) { return run(20, w); }
uint16_t dist_hypergeopd_list(HypergeoWork* w) { return run(21, w); }
uint16_t dist_hypergeocd_list(HypergeoWork* w) { return run(22, w); }
// The last row: 24 rows are numbered 0 to 23.
uint16_t dist_invhypergeocd_list(HypergeoWork* w) { return run(23, w); }
