// The values of the box-and-whisker figures, computed into the slot's
// work lists before anything is drawn. Data are compared in plain decimal
// order: time stamps agree in their first 13 places, and the relation's
// tolerance would end a whisker inside the box and hide outliers.
#include <initializer_list>
#include <utility>

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/box/sgraph_box.h"
#include "firmware/statgraph/data/sgraph_extremes.h"
#include "firmware/statgraph/data/sgraph_list_element.h"
#include "firmware/statgraph/data/sgraph_list_stats.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
constexpr int kBoxValues = 5;

BcdReal trim(const BcdReal& x) { return reg::fx(reg::kFnTrim, x); }

// A statistic's code: the call's, else that of an error value it gave.
int statistic_code(int call, const CalcValue& v) {
  // The call's own code goes first; an error value carries its code in byte 1.
  if (call) return call;
  return val_is_error(v.b) ? v.b[1] : 0;
}

// Frequency i of the data walk: true when the element takes part.
bool counts(uint8_t freq, uint32_t i) {
  if (!freq) return true;
  BcdReal f;
  // A frequency that cannot be read leaves its element out instead of ending the walk.
  if (sgraph_read_real(0, freq, i, &f)) return false;
  return !reg::is_zero(f);
}

// Every data value of a frequency other than zero, in list order, to
// `visit` (which answers 0 to go on): 0, 1 on break, or the first code.
template <typename Visit>
int walk_data(const SgraphLists& l, Visit visit) {
  const uint32_t n = var_list_dim(0, l.x);
  reg_arm_break();
  for (uint32_t i = 1; i <= n; ++i) {
    if (reg_poll()) return kSgBreak;
    // The frequency is tested before the value is read, so an unreadable value of frequency 0 does
    // not end the walk.
    if (!counts(l.freq, i)) continue;
    BcdReal x;
    if (int c = sgraph_read_real(0, l.x, i, &x)) return c;
    if (int c = visit(x)) return c;
  }
  return 0;
}

// The data value nearest the fence on the fence's side of `start` (the
// quartile): the whisker end.
int whisker_end(const SgraphLists& l, const BcdReal& fence, const BcdReal& start, BcdReal* out) {
  // Starting at the quartile gives a whisker of no length when no data value lies between it and
  // the fence.
  BcdReal candidate = start;
  const int c = walk_data(l, [&](const BcdReal& x) {
    // The first test keeps x between fence and quartile, the second takes it if it is nearer the
    // fence than the best so far. With fence -2, quartile 5 and data 3, 1, 4 the candidate goes 5,
    // 3, 1 and stays.
    if (sgraph_value_between(&fence, &start, &x) && sgraph_value_between(&fence, &candidate, &x)) candidate = x;
    return 0;
  });
  if (c == 0) *out = candidate;
  return c;
}

int read_box(int slot, int index, BcdReal* out) {
  return sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), static_cast<uint32_t>(index), out);
}

int insert_at(int slot, uint32_t index, const BcdReal& v) {
  const CalcValue c = reg::value_of(v);
  return var_list_insert_element(&c, kStatListFileStat, sgraph_stat(slot, 0), index);
}

// Values equal to a fence or to an extreme are left out, because the comparisons are strict. With
// lower fence -2 and data -9, -5, -5, -2, the lower list gets -5 once. When the minimum is not
// below the fence no value can pass both tests, so no separate check is needed.
int outlier_lists(int slot, const SgraphLists& l, const BcdReal& lower, const BcdReal& upper, const BcdReal& min,
                  const BcdReal& max) {
  return walk_data(l, [&](const BcdReal& x) {
    if (reg::above(x, min) && reg::above(lower, x))
      if (int c = sgraph_insert_outlier(sgraph_stat(slot, 1), x)) return c;
    if (reg::above(x, upper) && reg::above(max, x)) return sgraph_insert_outlier(sgraph_stat(slot, 2), x);
    return 0;
  });
}

int prepare_outliers(int slot, const uint8_t* cond) {
  const SgraphLists l = sgraph_lists_of(cond);
  if (int c = sgraph_prepare_box(slot, cond)) return c;
  BcdReal min, q1, q3, max;
  for (auto [index, out] : {std::pair{1, &min}, {2, &q1}, {4, &q3}, {5, &max}})
    if (int c = read_box(slot, index, out)) return c;
  // The difference is taken as Q1 - Q3, so k is negative or zero: it is added for the lower fence
  // and subtracted for the upper. Quartiles 4 and 8 give k = -6 and fences -2 and 14.
  const BcdReal k = trim(reg::mul(reg::parse("1.5"), reg::sub(q1, q3)));
  if (reg::is_error(k)) return k.bytes[1];
  const BcdReal lower = trim(reg::add(q1, k)), upper = trim(reg::sub(q3, k));
  if (reg::is_error(lower)) return lower.bytes[1];
  if (reg::is_error(upper)) return upper.bytes[1];
  // A whisker ends at the extreme itself unless that lies beyond its fence; only then are the data
  // walked for a nearer end.
  BcdReal low_end = min, high_end = max;
  if (reg::above(lower, min))
    if (int c = whisker_end(l, lower, q1, &low_end)) return c;
  if (reg::above(max, upper))
    if (int c = whisker_end(l, upper, q3, &high_end)) return c;
  // The order matters. Inserting at 2 moves the maximum from position 5 to 6, and inserting at 6
  // then moves it to 7: minimum, low end, Q1, median, Q3, high end, maximum.
  if (insert_at(slot, 2, low_end) || insert_at(slot, 6, high_end)) return ERR_NO_DATA;
  return outlier_lists(slot, l, lower, upper, min, max);
}
}  // namespace

int sgraph_prepare_box(int slot, const uint8_t* cond) {
  const SgraphLists l = sgraph_lists_of(cond);
  if (l.x == 0) return kSgNoMemory;
  CalcValue v[kBoxValues];
  // The five statistics are computed before the slot's lists are touched, so a failing one leaves
  // this function without having deleted anything.
  for (int k = 0; k < kBoxValues; ++k) {
    int c = 0;
    switch (k) {
      case 0:
        c = sgraph_data_min(l.x, l.freq, &v[k]);
        break;
      case 1:
        c = sgraph_calc_q1(l.x, l.freq, &v[k]);
        break;
      case 2:
        c = sgraph_calc_median(l.x, l.freq, &v[k]);
        break;
      case 3:
        c = sgraph_calc_q3(l.x, l.freq, &v[k]);
        break;
      default:
        c = sgraph_data_max(l.x, l.freq, &v[k]);
        break;
    }
    if ((c = statistic_code(c, v[k])) || val_is_error(v[k].b)) return c;
  }
  // Clears the whole slot, so outlier lists of an earlier figure do not outlast the new values.
  sgraph_delete_slot_lists(slot);
  const uint8_t list = sgraph_stat(slot, 0);
  bool ok = var_list_create(kStatListFileStat, list, kBoxValues) == 0;
  for (int k = 0; k < kBoxValues && ok; ++k)
    ok = var_list_store_element(kStatListFileStat, list, static_cast<uint32_t>(k + 1), &v[k]) == 0;
  if (ok) return 0;
  // A list created but only partly filled must not stay behind for the drawing code to read.
  sgraph_delete_slot_lists(slot);
  return kSgNoMemory;
}

int sgraph_prepare_box_outliers(int slot, const uint8_t* cond) {
  // Deleted at the start as well as on failure, because sgraph_prepare_box can return before it
  // reaches its own deletion.
  sgraph_delete_slot_lists(slot);
  const int c = prepare_outliers(slot, cond);
  if (c) sgraph_delete_slot_lists(slot);
  return c;
}

int sgraph_insert_outlier(uint8_t list, const BcdReal& value) {
  const uint32_t n = var_list_dim(kStatListFileStat, list);
  const CalcValue v = reg::value_of(value);
  if (n == 0) {
    if (var_list_create(kStatListFileStat, list, 1)) return kSgNoMemory;
    return var_list_store_element(kStatListFileStat, list, 1, &v) ? kSgNoMemory : 0;
  }
  reg_arm_break();
  // Position n + 1 appends, for a value above every element. In 3, 7 the value 5 stops at 7 and
  // goes in at position 2, while 9 goes in at 3.
  uint32_t at = n + 1;
  for (uint32_t i = 1; i <= n; ++i) {
    if (reg_poll()) return kSgBreak;
    BcdReal e;
    if (int c = sgraph_read_real(kStatListFileStat, list, i, &e)) return c;
    // An equal element means that the value is already listed, which counts as success. The
    // ascending order lets the search stop at the first greater element.
    if (reg::same(e, value)) return 0;
    if (reg::above(e, value)) {
      at = i;
      break;
    }
  }
  return var_list_insert_element(&v, kStatListFileStat, list, at) ? kSgNoMemory : 0;
}

int sgraph_box_has_outliers(int slot, int side) {
  // The length tells the figures apart: seven elements once the whisker ends are in, five for the
  // plain box.
  if (var_list_dim(kStatListFileStat, sgraph_stat(slot, 0)) != 7 || (side != 0 && side != 1)) return 0;
  BcdReal min, q1, q3, max;
  // The quartiles stand at 3 and 5 here, not at 2 and 4 as during preparation, since the low
  // whisker end now sits before them.
  for (auto [index, out] : {std::pair{1, &min}, {3, &q1}, {5, &q3}, {7, &max}})
    if (read_box(slot, index, out)) return 0;
  // The fences are not stored but worked out again. Here k is Q3 - Q1 times 1.5, so the signs are
  // the reverse of those in prepare_outliers. An extreme exactly on its fence is no outlier.
  const BcdReal k = trim(reg::mul(reg::parse("1.5"), reg::sub(q3, q1)));
  if (side == 0) return reg::above(trim(reg::sub(q1, k)), min) ? 1 : 0;
  return reg::above(max, trim(reg::add(q3, k))) ? 1 : 0;
}
