// Blocks to working copies and back, one table of reals per family.
#include <cstring>

#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/dist_params.h"

namespace {

// The reals of a family: block member and working member, in the order the
// conversion walks them (the block's order).
template <class P, class W>
struct RealPair {
  // Members are paired by name through member pointers, so block and working copy may order their
  // fields differently, and a pair with the wrong type on either side does not compile.
  BcdReal P::*block;
  BcdWork W::*work;
};

// The table length is deduced from the array, so a real added to a table is converted with no
// count to update.
template <class P, class W, size_t N>
void reals_in(const P* block, W* work, const RealPair<P, W> (&pairs)[N]) {
  // No code is returned from here. A stored error becomes a working error in its own member, and
  // it is left to the checks on that member to report it.
  for (const auto& r : pairs) num_to_work(&(block->*r.block), &(work->*r.work));
}

// Inputs are rewritten along with the results, so an input that was in an exact form comes back as
// the decimal it was loaded as. A result of 5E120 comes back as 9.99E99, because its exponent is
// not below 100.
template <class P, class W, size_t N>
void reals_out(const W* work, P* block, const RealPair<P, W> (&pairs)[N]) {
  for (const auto& r : pairs) dist_store_result(&(work->*r.work), &(block->*r.block));
}

// The header words every family has.
template <class P, class W>
void words_in(const P* block, W* work) {
  // Read as signed, so that a sign-extended -1 stays -1; the list numbers are read as unsigned.
  work->setup19 = block->setup19.i32();
  work->list1 = block->list1.u32();
  work->list2 = block->list2.u32();
}

// Mirror of words_in. The type of the working member picks the overload of set, and both overloads
// write the same four little-endian bytes.
template <class P, class W>
void words_out(const W* work, P* block) {
  block->setup19.set(work->setup19);
  block->list1.set(work->list1);
  block->list2.set(work->list2);
}

// The header words every family has, then its reals.
template <class P, class W, size_t K>
void family_in(const P* block, W* work, const RealPair<P, W> (&pairs)[K]) {
  words_in(block, work);
  reals_in(block, work, pairs);
}

template <class P, class W, size_t K>
void family_out(const W* work, P* block, const RealPair<P, W> (&pairs)[K]) {
  words_out(work, block);
  reals_out(work, block, pairs);
}

using N = NormParams;
using NW = NormWork;
// Used in both directions, so a real left out of this table would be neither loaded nor stored.
// Results are loaded too: one that the core does not write goes back with the value it came with.
constexpr RealPair<N, NW> kNormal[] = {
    {&N::x, &NW::x},           {&N::lower, &NW::lower},   {&N::upper, &NW::upper},     {&N::area, &NW::area},
    {&N::sigma, &NW::sigma},   {&N::mu, &NW::mu},         {&N::density, &NW::density}, {&N::p, &NW::p},
    {&N::x1_inv, &NW::x1_inv}, {&N::x2_inv, &NW::x2_inv}, {&N::z_low, &NW::z_low},     {&N::z_up, &NW::z_up}};

using T = TParams;
using TW = TWork;
// Nine reals against the normal family's twelve: one x_inv and one t_up take the place of the two
// inverse bounds and the two standardised ones.
constexpr RealPair<T, TW> kT[] = {{&T::x, &TW::x},       {&T::lower, &TW::lower}, {&T::upper, &TW::upper},
                                  {&T::area, &TW::area}, {&T::df, &TW::df},       {&T::density, &TW::density},
                                  {&T::p, &TW::p},       {&T::x_inv, &TW::x_inv}, {&T::t_up, &TW::t_up}};

using C = ChiParams;
using CW = ChiWork;
constexpr RealPair<C, CW> kChi[] = {{&C::x, &CW::x},   {&C::lower, &CW::lower}, {&C::upper, &CW::upper},
                                    {&C::df, &CW::df}, {&C::area, &CW::area},   {&C::density, &CW::density},
                                    {&C::p, &CW::p},   {&C::x_inv, &CW::x_inv}};

using F = FParams;
using FW = FWork;
constexpr RealPair<F, FW> kF[] = {
    {&F::x, &FW::x},        {&F::lower, &FW::lower}, {&F::upper, &FW::upper},     {&F::n_df, &FW::n_df},
    {&F::d_df, &FW::d_df},  {&F::area, &FW::area},   {&F::density, &FW::density}, {&F::p, &FW::p},
    {&F::x_inv, &FW::x_inv}};

using B = BinomParams;
using BW = BinomWork;
// Here p is an input, while in the normal, t, chi-square and F tables p is the computed
// probability. The one computed member is result.
constexpr RealPair<B, BW> kBinom[] = {{&B::numtrial, &BW::numtrial}, {&B::p, &BW::p},
                                      {&B::area, &BW::area},         {&B::x, &BW::x},
                                      {&B::lower, &BW::lower},       {&B::result, &BW::result}};

using P = PoissonParams;
using PW = PoissonWork;
// Serves the geometric distribution as well, which has no table of its own.
constexpr RealPair<P, PW> kPoisson[] = {
    {&P::mu, &PW::mu}, {&P::x, &PW::x}, {&P::lower, &PW::lower}, {&P::area, &PW::area}, {&P::result, &PW::result}};

using H = HypergeoParams;
using HW = HypergeoWork;
// The block holds N before M and the working copy M before N. Pairing by name keeps the two apart,
// where a walk over both structs by position would exchange them.
constexpr RealPair<H, HW> kHypergeo[] = {{&H::x, &HW::x},          {&H::lower, &HW::lower}, {&H::n, &HW::n},
                                         {&H::N, &HW::N},          {&H::M, &HW::M},         {&H::area, &HW::area},
                                         {&H::result, &HW::result}};

}  // namespace

// The tail and the result lists are handled here because the shared header step covers just the
// words that all families have.
void dist_normal_params_in(const NormParams* block, NormWork* work) {
  family_in(block, work, kNormal);
  work->tail = block->tail.i32();
  // Three designators of two bytes, six bytes in all. They are bytes on both sides, so they need
  // no byte-order conversion, unlike the header words.
  std::memcpy(work->result_lists, block->result_lists, sizeof work->result_lists);
}

// The tail and the designators go back as well, so the block ends up complete, with whatever the
// working copy holds at that moment.
void dist_normal_params_out(const NormWork* work, NormParams* block) {
  family_out(work, block, kNormal);
  block->tail.set(work->tail);
  std::memcpy(block->result_lists, work->result_lists, sizeof block->result_lists);
}

// The t family has result lists but no tail, so the designators are the one addition to the shared
// conversion.
void dist_t_params_in(const TParams* block, TWork* work) {
  family_in(block, work, kT);
  std::memcpy(work->result_lists, block->result_lists, sizeof work->result_lists);
}

void dist_t_params_out(const TWork* work, TParams* block) {
  family_out(work, block, kT);
  std::memcpy(block->result_lists, work->result_lists, sizeof block->result_lists);
}

// From here on the families have neither a tail nor result lists, so header words and table make
// up the whole conversion.
void dist_chi2_params_in(const ChiParams* block, ChiWork* work) { family_in(block, work, kChi); }
void dist_chi2_params_out(const ChiWork* work, ChiParams* block) { family_out(work, block, kChi); }
void dist_f_params_in(const FParams* block, FWork* work) { family_in(block, work, kF); }
void dist_f_params_out(const FWork* work, FParams* block) { family_out(work, block, kF); }
void dist_binom_params_in(const BinomParams* block, BinomWork* work) { family_in(block, work, kBinom); }
void dist_binom_params_out(const BinomWork* work, BinomParams* block) { family_out(work, block, kBinom); }
// Geometric blocks pass through this pair too, with their p carried in mu.
void dist_poisson_params_in(const PoissonParams* block, PoissonWork* work) { family_in(block, work, kPoisson); }
void dist_poisson_params_out(const PoissonWork* work, PoissonParams* block) { family_out(work, block, kPoisson); }
void dist_hypergeo_params_in(const HypergeoParams* block, HypergeoWork* work) { family_in(block, work, kHypergeo); }
void dist_hypergeo_params_out(const HypergeoWork* work, HypergeoParams* block) { family_out(work, block, kHypergeo); }
