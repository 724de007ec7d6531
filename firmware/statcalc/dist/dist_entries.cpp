/*
 * Runs a distribution core on a caller's parameter block, with one template doing the work for all
 * the commands. The template entry converts the block to a working copy, calls the core and
 * converts back. The family wrappers fix the block type, the working type and the two conversions,
 * so that a public function names only its core. Cores and conversions are template arguments, so
 * a core of another family's working type does not compile. No state is kept here between calls:
 * the block carries both the parameters and the results.
 */
#include "firmware/statcalc/dist/dist_entries.h"

#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_normal.h"

namespace {
template <class P, class W, void (*In)(const P*, W*), void (*Out)(const W*, P*), uint16_t (*Core)(uint16_t, W*)>
uint16_t entry(uint16_t mode, P* block) {
  // w lives only for this call; In must fill the fields that the core reads and that Out writes
  // back.
  W w;
  In(block, &w);
  // The core sees only 0 or 1: a mode of 2, for example, reaches it as 0.
  const uint16_t code = Core(mode == 1 ? 1 : 0, &w);
  // Out runs before the code is returned, so a failed command can change the block too: a caller
  // must look at the code before it uses the results.
  Out(&w, block);
  return code;
}

template <uint16_t (*Core)(uint16_t, NormWork*)>
uint16_t normal_entry(uint16_t mode, NormParams* b) {
  return entry<NormParams, NormWork, dist_normal_params_in, dist_normal_params_out, Core>(mode, b);
}
// The inverse from the block's Area and tail (no caller's value).
uint16_t inv_normal_core(uint16_t mode, NormWork* w) { return dist_inv_normal_core(mode, w, nullptr, 0); }
template <uint16_t (*Core)(uint16_t, TWork*)>
uint16_t t_entry(uint16_t mode, TParams* b) {
  return entry<TParams, TWork, dist_t_params_in, dist_t_params_out, Core>(mode, b);
}
template <uint16_t (*Core)(uint16_t, ChiWork*)>
uint16_t chi2_entry(uint16_t mode, ChiParams* b) {
  return entry<ChiParams, ChiWork, dist_chi2_params_in, dist_chi2_params_out, Core>(mode, b);
}
template <uint16_t (*Core)(uint16_t, FWork*)>
uint16_t f_entry(uint16_t mode, FParams* b) {
  return entry<FParams, FWork, dist_f_params_in, dist_f_params_out, Core>(mode, b);
}
template <uint16_t (*Core)(uint16_t, BinomWork*)>
uint16_t binom_entry(uint16_t mode, BinomParams* b) {
  return entry<BinomParams, BinomWork, dist_binom_params_in, dist_binom_params_out, Core>(mode, b);
}
template <uint16_t (*Core)(uint16_t, PoissonWork*)>
uint16_t poisson_entry(uint16_t mode, PoissonParams* b) {
  return entry<PoissonParams, PoissonWork, dist_poisson_params_in, dist_poisson_params_out, Core>(mode, b);
}
template <uint16_t (*Core)(uint16_t, HypergeoWork*)>
uint16_t hypergeo_entry(uint16_t mode, HypergeoParams* b) {
  return entry<HypergeoParams, HypergeoWork, dist_hypergeo_params_in, dist_hypergeo_params_out, Core>(mode, b);
}
}  // namespace

uint16_t dist_normpd(uint16_t mode, NormParams* b) { return normal_entry<dist_normal_pd_core>(mode, b); }
uint16_t dist_normcd(uint16_t mode, NormParams* b) { return normal_entry<dist_normal_cd_core>(mode, b); }
// dist_inv_normal_core takes four arguments, so the two-argument inv_normal_core stands in for it
// as the template argument.
uint16_t dist_invnormcd(uint16_t mode, NormParams* b) { return normal_entry<inv_normal_core>(mode, b); }
// The definitions keep the token order of dist_func_table.h: counted from 0, dist_tpd is function
// 3, which is token 0xF983, since 0x83 - 0x80 = 3.
uint16_t dist_tpd(uint16_t mode, TParams* b) { return t_entry<dist_t_pd_core>(mode, b); }
uint16_t dist_tcd(uint16_t mode, TParams* b) { return t_entry<dist_t_cd_core>(mode, b); }
uint16_t dist_invtcd(uint16_t mode, TParams* b) { return t_entry<dist_inv_t_core>(mode, b); }
uint16_t dist_chipd(uint16_t mode, ChiParams* b) { return chi2_entry<dist_chi2_pd_core>(mode, b); }
uint16_t dist_chicd(uint16_t mode, ChiParams* b) { return chi2_entry<dist_chi2_cd_core>(mode, b); }
uint16_t dist_invchicd(uint16_t mode, ChiParams* b) { return chi2_entry<dist_inv_chi2_core>(mode, b); }
uint16_t dist_fpd(uint16_t mode, FParams* b) { return f_entry<dist_f_pd_core>(mode, b); }
uint16_t dist_fcd(uint16_t mode, FParams* b) { return f_entry<dist_f_cd_core>(mode, b); }
uint16_t dist_invfcd(uint16_t mode, FParams* b) { return f_entry<dist_inv_f_core>(mode, b); }
uint16_t dist_binomialpd(uint16_t mode, BinomParams* b) { return binom_entry<dist_binomial_pd_core>(mode, b); }
uint16_t dist_binomialcd(uint16_t mode, BinomParams* b) { return binom_entry<dist_binomial_cd_core>(mode, b); }
uint16_t dist_invbinomialcd(uint16_t mode, BinomParams* b) { return binom_entry<dist_inv_binomial_core>(mode, b); }
uint16_t dist_poissonpd(uint16_t mode, PoissonParams* b) { return poisson_entry<dist_poisson_pd_core>(mode, b); }
uint16_t dist_poissoncd(uint16_t mode, PoissonParams* b) { return poisson_entry<dist_poisson_cd_core>(mode, b); }
uint16_t dist_invpoissoncd(uint16_t mode, PoissonParams* b) { return poisson_entry<dist_inv_poisson_core>(mode, b); }
// The geometric commands share the Poisson block, working copy and conversions; only the core
// differs, so a change to the Poisson layout reaches them too.
uint16_t dist_geopd(uint16_t mode, PoissonParams* b) { return poisson_entry<dist_geo_pd_core>(mode, b); }
uint16_t dist_geocd(uint16_t mode, PoissonParams* b) { return poisson_entry<dist_geo_cd_core>(mode, b); }
uint16_t dist_invgeocd(uint16_t mode, PoissonParams* b) { return poisson_entry<dist_inv_geo_core>(mode, b); }
uint16_t dist_hypergeopd(uint16_t mode, HypergeoParams* b) { return hypergeo_entry<dist_hypergeo_pd_core>(mode, b); }
uint16_t dist_hypergeocd(uint16_t mode, HypergeoParams* b) { return hypergeo_entry<dist_hypergeo_cd_core>(mode, b); }
uint16_t dist_invhypergeocd(uint16_t mode, HypergeoParams* b) {
  return hypergeo_entry<dist_inv_hypergeo_core>(mode, b);
}
