#include "firmware/statcalc/dist/dist_entries.h"

#include "firmware/statcalc/dist/dist_family_cores.h"

namespace {
template <class P, class W, void (*In)(const P*, W*), void (*Out)(const W*, P*), uint16_t (*Core)(uint16_t, W*)>
uint16_t entry(uint16_t mode, P* block) {
  W w;
  In(block, &w);
  const uint16_t code = Core(mode == 1 ? 1 : 0, &w);
  Out(&w, block);
  return code;
}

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
}  // namespace

uint16_t dist_tpd(uint16_t mode, TParams* b) { return t_entry<dist_t_pd_core>(mode, b); }
uint16_t dist_tcd(uint16_t mode, TParams* b) { return t_entry<dist_t_cd_core>(mode, b); }
uint16_t dist_invtcd(uint16_t mode, TParams* b) { return t_entry<dist_inv_t_core>(mode, b); }
uint16_t dist_chipd(uint16_t mode, ChiParams* b) { return chi2_entry<dist_chi2_pd_core>(mode, b); }
uint16_t dist_chicd(uint16_t mode, ChiParams* b) { return chi2_entry<dist_chi2_cd_core>(mode, b); }
uint16_t dist_invchicd(uint16_t mode, ChiParams* b) { return chi2_entry<dist_inv_chi2_core>(mode, b); }
uint16_t dist_fpd(uint16_t mode, FParams* b) { return f_entry<dist_f_pd_core>(mode, b); }
uint16_t dist_fcd(uint16_t mode, FParams* b) { return f_entry<dist_f_cd_core>(mode, b); }
uint16_t dist_invfcd(uint16_t mode, FParams* b) { return f_entry<dist_inv_f_core>(mode, b); }
