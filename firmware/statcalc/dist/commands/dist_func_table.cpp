/*
 * Puts the distribution functions behind one call shape, so that a function number alone picks the
 * work. The first kDistFunctions slots compute on a parameter block, and the same number plus
 * kDistFunctions picks the slot that records the result. Recording reads the block that computing
 * filled, so it has to come second and get the same block. Values come from the block's fields or,
 * for functions with several results in list mode, from the ends of its result lists. kOneValue
 * and both halves of the table share one order and must be changed together.
 */
#include "firmware/statcalc/dist/commands/dist_func_table.h"

#include "firmware/stat/record/stat_record.h"
#include "firmware/statcalc/dist/dist_entries.h"

namespace {
// ---- computing rows -------------------------------------------------------------
template <class P, uint16_t (*Entry)(uint16_t, P*)>
uint16_t compute(uint16_t mode, void* block, uint16_t) {
  // The block arrives untyped, and nothing checks that it really is a P; the table row must name
  // the right type. The unnamed third argument is there because recording rows take show_errors in
  // that place.
  return Entry(mode, static_cast<P*>(block));
}

// ---- recording rows ---------------------------------------------------------------
// Function k's command code, and where its one recorded value lies.
struct OneValue {
  uint8_t code;
  // Byte offset inside the function's own parameter block, so it is only meaningful together with
  // the type that row computes on.
  uint16_t offset;
};
// Indexed by function number, not by code: the inverse t function is number 5 and has code 90,
// between 71 and 72. Rows 1, 2 and 4 hold offset 0 only to keep the places, since those functions
// have recorders of their own and record_one is not used for them.
constexpr OneValue kOneValue[kDistFunctions] = {
    {67, offsetof(NormParams, density)},
    {68, 0},
    {69, 0},  // NormCD and InvNormCD record several
    {70, offsetof(TParams, density)},
    {71, 0},  // tCD records several
    {90, offsetof(TParams, x_inv)},
    {72, offsetof(ChiParams, density)},
    {73, offsetof(ChiParams, p)},
    {91, offsetof(ChiParams, x_inv)},
    {74, offsetof(FParams, density)},
    {75, offsetof(FParams, p)},
    {92, offsetof(FParams, x_inv)},
    {76, offsetof(BinomParams, result)},
    {77, offsetof(BinomParams, result)},
    {93, offsetof(BinomParams, result)},
    {78, offsetof(PoissonParams, result)},
    {79, offsetof(PoissonParams, result)},
    {94, offsetof(PoissonParams, result)},
    {80, offsetof(PoissonParams, result)},
    {81, offsetof(PoissonParams, result)},
    {95, offsetof(PoissonParams, result)},
    {96, offsetof(HypergeoParams, result)},
    {97, offsetof(HypergeoParams, result)},
    {98, offsetof(HypergeoParams, result)},
};

template <int K>
uint16_t record_one(uint16_t list_mode, void* block, uint16_t show_errors) {
  // The field's address is formed in both modes; stat_record_one receives list_mode along with it.
  const auto* value = reinterpret_cast<const BcdReal*>(static_cast<const uint8_t*>(block) + kOneValue[K].offset);
  return stat_record_one(kOneValue[K].code, list_mode, value, show_errors);
}

// Several values: in list mode the last elements of the block's result
// lists, else the fields.
uint16_t record_several(uint8_t code, uint16_t list_mode, const ResultList* lists, const BcdReal* const* fields,
                        int count, uint16_t show_errors) {
  // Room for three values, so count must not exceed 3.
  BcdReal values[3];
  for (int i = 0; i < count; ++i) {
    // Only the value 1 means list mode; anything else reads the fields.
    if (list_mode != 1) {
      values[i] = *fields[i];
    } else if (const uint16_t read = stat_record_last_of(lists[i].file, lists[i].number, &values[i])) {
      // A list that cannot be read ends the work before stat_record_results is called, so no
      // partial set of values is passed on.
      return stat_record_report(read, show_errors);
    }
  }
  return stat_record_results(code, 0, 0, count, values, show_errors);
}

uint16_t record_normcd(uint16_t list_mode, void* block, uint16_t show_errors) {
  const auto* b = static_cast<const NormParams*>(block);
  // The order must match that of result_lists, because record_several uses one index for both
  // sources.
  const BcdReal* fields[] = {&b->p, &b->z_low, &b->z_up};
  return record_several(68, list_mode, b->result_lists, fields, 3, show_errors);
}

// x1InvN, and with the Central tail x2InvN after it. The list loop puts x1
// in ResultList 2 for the Right tail and in 3 otherwise; with the Central
// tail x2 goes to ResultList 2.
uint16_t record_invnormcd(uint16_t list_mode, void* block, uint16_t show_errors) {
  const auto* b = static_cast<const NormParams*>(block);
  const int tail = b->tail.i32();
  const BcdReal* fields[] = {&b->x1_inv, &b->x2_inv};
  // Array indexes start at 0, so ResultList 2 is index 1. A Right tail reads x1 from index 1 and a
  // Left tail from index 2. A Central tail reads x1 from index 2, then x2 from index 1. Without
  // the Central tail the count is 1 and the second entry goes unread.
  const ResultList lists[] = {b->result_lists[tail == kDistTailRight ? 1 : 2], b->result_lists[1]};
  return record_several(69, list_mode, lists, fields, tail == kDistTailCentral ? 2 : 1, show_errors);
}

// tLow is the block's x_inv slot, the cumulative's standardised Lower.
uint16_t record_tcd(uint16_t list_mode, void* block, uint16_t show_errors) {
  const auto* b = static_cast<const TParams*>(block);
  const BcdReal* fields[] = {&b->p, &b->x_inv, &b->t_up};
  return record_several(71, list_mode, b->result_lists, fields, 3, show_errors);
}
}  // namespace

// The order here is the function number. InvNormCD is number 2, so it computes in slot 2 and
// records in slot kDistFunctions + 2. A function added in the middle shifts every later number in
// both halves, along with the record_one arguments and the kOneValue rows.
const DistRoutine DistFuncTable[2 * kDistFunctions] = {
    compute<NormParams, dist_normpd>,
    compute<NormParams, dist_normcd>,
    compute<NormParams, dist_invnormcd>,
    compute<TParams, dist_tpd>,
    compute<TParams, dist_tcd>,
    compute<TParams, dist_invtcd>,
    compute<ChiParams, dist_chipd>,
    compute<ChiParams, dist_chicd>,
    compute<ChiParams, dist_invchicd>,
    compute<FParams, dist_fpd>,
    compute<FParams, dist_fcd>,
    compute<FParams, dist_invfcd>,
    compute<BinomParams, dist_binomialpd>,
    compute<BinomParams, dist_binomialcd>,
    compute<BinomParams, dist_invbinomialcd>,
    compute<PoissonParams, dist_poissonpd>,
    compute<PoissonParams, dist_poissoncd>,
    compute<PoissonParams, dist_invpoissoncd>,
    compute<PoissonParams, dist_geopd>,
    compute<PoissonParams, dist_geocd>,
    compute<PoissonParams, dist_invgeocd>,
    compute<HypergeoParams, dist_hypergeopd>,
    compute<HypergeoParams, dist_hypergeocd>,
    compute<HypergeoParams, dist_invhypergeocd>,
    record_one<0>,
    record_normcd,
    record_invnormcd,
    record_one<3>,
    record_tcd,
    record_one<5>,
    record_one<6>,
    record_one<7>,
    record_one<8>,
    record_one<9>,
    record_one<10>,
    record_one<11>,
    record_one<12>,
    record_one<13>,
    record_one<14>,
    record_one<15>,
    record_one<16>,
    record_one<17>,
    record_one<18>,
    record_one<19>,
    record_one<20>,
    record_one<21>,
    record_one<22>,
    record_one<23>,
};
