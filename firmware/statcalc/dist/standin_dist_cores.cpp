// STAND-IN for the cores of the binomial, Poisson, geometric and
// hypergeometric distributions: mode 1 runs the family's list
// loop as the real cores do, a computation answers 23 until its owner
// provides it. Delete each core here when its family lands.
#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_list_loops.h"

namespace {
constexpr uint16_t kNotBuilt = 23;
}  // namespace

#define DIST_STANDIN_CORE(core, Work, loop) \
  uint16_t core(uint16_t mode, Work* w) { return mode == 1 ? loop(w) : kNotBuilt; }

DIST_STANDIN_CORE(dist_binomial_pd_core, BinomWork, dist_binomialpd_list)
DIST_STANDIN_CORE(dist_binomial_cd_core, BinomWork, dist_binomialcd_list)
DIST_STANDIN_CORE(dist_inv_binomial_core, BinomWork, dist_invbinomialcd_list)
DIST_STANDIN_CORE(dist_poisson_pd_core, PoissonWork, dist_poissonpd_list)
DIST_STANDIN_CORE(dist_poisson_cd_core, PoissonWork, dist_poissoncd_list)
DIST_STANDIN_CORE(dist_inv_poisson_core, PoissonWork, dist_invpoissoncd_list)
DIST_STANDIN_CORE(dist_geo_pd_core, PoissonWork, dist_geopd_list)
DIST_STANDIN_CORE(dist_geo_cd_core, PoissonWork, dist_geocd_list)
DIST_STANDIN_CORE(dist_inv_geo_core, PoissonWork, dist_invgeocd_list)
DIST_STANDIN_CORE(dist_hypergeo_pd_core, HypergeoWork, dist_hypergeopd_list)
DIST_STANDIN_CORE(dist_hypergeo_cd_core, HypergeoWork, dist_hypergeocd_list)
DIST_STANDIN_CORE(dist_inv_hypergeo_core, HypergeoWork, dist_invhypergeocd_list)
