// The X data of a slot by class, searched in ascending order of value.
#include "firmware/statgraph/format/sgraph_format_classes.h"

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/hist/sgraph_class_data.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr uint8_t kCurrentFile = 0;
constexpr int kUnreadable = 4, kBreak = 1;
}  // namespace

int sgraph_class_index_load(uint8_t xlist, SgraphClassIndex* index) {
  *index = {};
  // On failure the index stays empty, so sgraph_class_members would then find no members.
  if (var_gcnd_read_field(index->start.bytes, index->width.bytes)) return kUnreadable;
  const uint32_t count = var_list_dim(kCurrentFile, xlist);
  for (uint32_t i = 1; i <= count; ++i) {
    BcdReal v{};
    // Skipped elements leave a gap in the numbering, which elements records: for a list of 5, an
    // error and 2, values is {5, 2}, elements {1, 3} and order {1, 0}.
    if (sgraph_read_real(kCurrentFile, xlist, i, &v) || reg::is_error(v)) continue;
    index->values.push_back(v);
    index->elements.push_back(i);
  }
  return sgraph_sort_ascending(index->values, &index->order) ? kBreak : 0;
}

void sgraph_class_members(const SgraphClassIndex& index, uint32_t i, std::vector<uint32_t>* members) {
  members->clear();
  // An empty order must stop here, or size() - 1 below would wrap round. Classes count from 1, so
  // 0 has no lower edge.
  if (index.order.empty() || i == 0) return;
  const BcdReal lo = sgraph_class_edge(index.start, index.width, i - 1);
  const BcdReal hi = sgraph_class_edge(index.start, index.width, i);
  const uint32_t last = static_cast<uint32_t>(index.order.size() - 1);
  const uint32_t from = sgraph_lower_bound(index.values, index.order, 0, last, lo);
  const uint32_t to = sgraph_lower_bound(index.values, index.order, 0, last, hi);
  // Both edges use the same lower bound, so a value equal to hi falls to the next class. The test
  // against last keeps p inside order.
  for (uint32_t p = from; p < to && p <= last; ++p) members->push_back(index.elements[index.order[p]]);
}
