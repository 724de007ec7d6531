// The Pie chart's percentages: the data list summed, each element's share
// in STAT10, and its copies into a list and into the sheet.
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/pie/sgraph_pie.h"
#include "firmware/statgraph/pie/sgraph_sheet_pie.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr uint8_t kCurrentFile = 0;

int error_code(const BcdReal& x) { return x.bytes[1]; }
}  // namespace

// Adds up elements 1..n and writes *sum only on success. An empty list or one of zeros leaves s at
// 0 and returns kSgInvalidSetting, so the division by the sum never meets zero.
int sgraph_pie_sum(uint8_t list, BcdReal* sum) {
  const uint32_t n = var_list_dim(kCurrentFile, list);
  BcdReal s = reg::integer(0);
  reg_arm_break();
  for (uint32_t i = 1; i <= n; ++i) {
    BcdReal x;
    if (int c = sgraph_read_real(kCurrentFile, list, i, &x)) return c;
    // Zero is the first operand here: FirstGreater means 0 > x, a negative element, and the test
    // after the loop wants 0 < s.
    if (num_sign(&x) == kNum3FirstGreater) return kSgDomain;
    s = reg::fx(reg::kFnTrim, reg::add(s, x));
    if (reg::is_error(s)) return error_code(s);
    if (reg_poll()) return kSgBreak;
  }
  if (num_sign(&s) != kNum3FirstSmaller) return kSgInvalidSetting;
  *sum = s;
  return 0;
}

int sgraph_pie_percentages(uint8_t list, const BcdReal& sum) {
  // STAT10 receives the result, so it is refused as the data list.
  if (list == kPieList) return kSgCondition;
  const uint32_t n = var_list_dim(kCurrentFile, list);
  if (var_list_ensure(kStatListFileStat, kPieList, n)) return kSgNoMemory;
  reg_arm_break();
  for (uint32_t i = 1; i <= n; ++i) {
    BcdReal x;
    if (int c = sgraph_read_real(kCurrentFile, list, i, &x)) return c;
    // For x = 1 and sum = 4 the share is 0.25 and p is 25. Only p is tested, so an error in the
    // division is noticed through the product.
    const BcdReal share = reg::fx(reg::kFnTrim, reg::div(x, sum));
    const BcdReal p = reg::fx(reg::kFnTrim, reg::mul(share, reg::integer(100)));
    if (reg::is_error(p)) return error_code(p);
    if (sgraph_store_real(kStatListFileStat, kPieList, i, p)) return kSgNoMemory;
    if (reg_poll()) return kSgBreak;
  }
  return 0;
}

// The sum is checked before STAT10 is touched, but a break or failure in the second pass leaves
// STAT10 partly written.
int sgraph_pie_prepare(int slot, const uint8_t*, const uint8_t* extended) {
  if (!extended) return kSgCondition;
  const auto list = static_cast<uint8_t>(sgraph_rec_word(extended, kPieData));
  BcdReal sum;
  if (int c = sgraph_pie_sum(list, &sum)) return c;
  if (int c = sgraph_pie_percentages(list, sum)) return c;
  const auto target = static_cast<uint8_t>(sgraph_rec_word(extended, kPieTarget));
  // A target word of 0 means no copy.
  if (target && var_list_copy(kStatListFileStat, kPieList, target, 0)) return kSgNoMemory;
  if (extended[kPieSource] == 1) return sgraph_sheet_store_pie_percentages(slot);
  return 0;
}
