// The preparations of the point graphs and the extremes of a slot's lists.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/statcalc/regress/graph_stats.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/plot/sgraph_points.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr int kCreateNoRoom = 48, kCreateOther = 22;

int companion_code(int creation) { return creation == kCreateNoRoom ? kSgNoMemory : kCreateOther; }

// The positions of the points kept: every one without a frequency list,
// else those of a positive frequency (an error value counts as zero).
int kept_points(const SgraphLists& l, uint32_t n, std::vector<uint32_t>* kept) {
  reg_arm_break();
  for (uint32_t i = 1; i <= n; ++i) {
    if (!l.freq) {
      kept->push_back(i);
      continue;
    }
    // The frequency only decides whether a point is kept, not how often: frequencies 2, 0, 1 keep
    // positions 1 and 3, once each.
    BcdReal f;
    if (int c = sgraph_read_real(0, l.freq, i, &f)) return c;
    if (num_is_error_value(&f)) continue;
    const int sign = num_sign(&f);
    // In this three-way result kNum3FirstGreater marks a negative value; a single one rejects the
    // whole graph.
    if (sign == kNum3FirstGreater) return kSgNegative;
    if (sign != kNum3Equal) kept->push_back(i);
  }
  return 0;
}

int fill_points(int slot, const SgraphLists& l, bool link, const std::vector<uint32_t>& kept) {
  const uint8_t xs = sgraph_stat(slot, 5), ys = sgraph_stat(slot, 6);
  // Without a YList the XList serves for both coordinates.
  const uint8_t ylist = l.y ? l.y : l.x;
  if (var_list_create(kStatListFileStat, xs, static_cast<uint32_t>(kept.size())) ||
      var_list_create(kStatListFileStat, ys, static_cast<uint32_t>(kept.size())))
    return kSgNoMemory;
  if (link) {
    // The companions must exist before the loop below writes the colours into them.
    for (uint8_t n : {xs, ys})
      if (int c = var_list_companion_create(kStatListFileStat, n, static_cast<uint32_t>(kept.size())))
        return companion_code(c);
  }
  // k is the place in the work lists, i the place in the data lists: with positions 1 and 3 kept,
  // k = 2 copies element 3.
  for (uint32_t k = 1; k <= kept.size(); ++k) {
    const uint32_t i = kept[k - 1];
    BcdReal x, y;
    if (sgraph_read_real(0, l.x, i, &x) || sgraph_read_real(0, ylist, i, &y)) return kSgNoMemory;
    if (sgraph_store_real(kStatListFileStat, xs, k, x) || sgraph_store_real(kStatListFileStat, ys, k, y))
      return kSgNoMemory;
    if (!link) continue;
    // The colours move with their point, from entry i of the data lists' companions to entry k of
    // the work lists'.
    uint8_t cx = 0, cy = 0;
    var_list_companion_get(0, l.x, i, &cx);
    var_list_companion_get(0, ylist, i, &cy);
    var_list_companion_set(kStatListFileStat, xs, k, cx);
    var_list_companion_set(kStatListFileStat, ys, k, cy);
  }
  return 0;
}
}  // namespace

int sgraph_prepare_points(int slot, const uint8_t* cond, const uint8_t* extended) {
  // Work lists of an earlier run go first, so old points cannot be drawn with new settings.
  sgraph_delete_slot_lists(slot);
  const SgraphLists l = sgraph_lists_of(cond);
  // The shortest list decides: XList 10, YList 8 and frequencies 9 give n = 8. An empty XList or
  // YList gives 0, and the work lists are then created with no elements.
  const uint32_t nx = var_list_dim(0, l.x), ny = l.y ? var_list_dim(0, l.y) : nx;
  uint32_t n = nx && ny ? std::min(nx, ny) : 0;
  if (l.freq) n = std::min(n, var_list_dim(0, l.freq));
  const bool link = sgraph_link_on(extended);
  // The data lists' own companions: a failure is the creation's code and
  // leaves the work lists alone.
  if (int c = sgraph_ensure_companion(0, l.x)) return c;
  if (l.y)
    if (int c = sgraph_ensure_companion(0, l.y)) return c;
  std::vector<uint32_t> kept;
  int c = kept_points(l, n, &kept);
  if (c == 0) c = fill_points(slot, l, link, kept);
  // A failure halfway may leave one list made or only partly filled, so all of the slot's lists
  // are dropped.
  if (c) sgraph_delete_slot_lists(slot);
  return c;
}

int sgraph_prepare_npplot(int slot, const uint8_t* cond) {
  sgraph_delete_slot_lists(slot);
  const SgraphLists l = sgraph_lists_of(cond);
  if (var_list_dim(0, l.x) == 0) return kSgNoData;
  // The exact-results setting is global. It is switched off just for the computation and put back
  // before the result is examined, so it is restored on failure too.
  const uint8_t exact = g_setup_record[SETUP_EXACT_RESULTS];
  g_setup_record[SETUP_EXACT_RESULTS] = 0;
  const int c = stat_normal_plot_data(l.x, 10 * slot, 10 * slot + 1);
  g_setup_record[SETUP_EXACT_RESULTS] = exact;
  if (c) sgraph_delete_slot_lists(slot);
  return c;
}

int sgraph_slot_list_extreme(int slot, BcdReal* out, int mode) {
  // The tens of mode choose the list and the units the direction: 11 is the maximum of
  // STAT(10s+1), 0 the minimum of STAT(10s).
  const uint8_t list = sgraph_stat(slot, mode >= 10 ? 1 : 0);
  const bool maximum = mode % 10 == 1;
  // The count comes from STAT(10s) for both lists, so STAT(10s+1) must have at least as many
  // elements.
  const uint32_t n = var_list_dim(kStatListFileStat, sgraph_stat(slot, 0));
  if (n == 0) return kSgNoData;
  reg_arm_break();
  // i is unsigned, so the loop stops when it reaches 0; n is at least 1 here.
  for (uint32_t i = n; i >= 1; --i) {
    if (reg_poll()) return kSgBreak;
    BcdReal v;
    if (int c = sgraph_read_real(kStatListFileStat, list, i, &v)) return c;
    // The last element is taken without a comparison, so out needs no starting value. After a
    // break or a read error it may hold the extreme of only part of the list.
    const bool better = i == n || (maximum ? num_compare(&v, out, 7) == 1 : num_compare(&v, out, 8) == 1);
    if (better) *out = v;
  }
  return 0;
}
