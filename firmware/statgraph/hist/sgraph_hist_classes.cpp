/*
 * Loads a slot's class table from its two work lists in one pass and answers, for each class,
 * where it ends and whether it holds data. Class numbers count from 1, the vectors from 0.
 */
#include "firmware/statgraph/hist/sgraph_hist_classes.h"

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"

BcdReal SgraphClasses::right_of(uint32_t k) const {
  // edges[k] is the left edge of class k + 1, so neighbouring bars share one exact value. With
  // edges 0, 5, 10 and width 5, class 2 ends at 10 and class 3 at 10 + 5 = 15.
  if (k < edges.size()) return edges[k];
  return reg::fx(reg::kFnTrim, reg::add(edges[k - 1], width));
}

bool SgraphClasses::empty(uint32_t k) const { return reg::is_zero(frequencies[k - 1]); }

int sgraph_classes_load(int slot, SgraphClasses* classes) {
  if (var_gcnd_read_field(classes->start.bytes, classes->width.bytes)) return kSgNoMemory;
  const uint8_t edges = sgraph_stat(slot, 0), freqs = sgraph_stat(slot, 1);
  const uint32_t n = var_list_dim(kStatListFileStat, edges);
  if (n == 0) return kSgNoData;
  if (var_list_dim(kStatListFileStat, freqs) != n) return -1;
  classes->edges.resize(n);
  classes->frequencies.resize(n);
  for (uint32_t k = 1; k <= n; ++k) {
    if (int c = sgraph_read_real(kStatListFileStat, edges, k, &classes->edges[k - 1])) return c;
    if (int c = sgraph_read_real(kStatListFileStat, freqs, k, &classes->frequencies[k - 1])) return c;
  }
  return 0;
}
