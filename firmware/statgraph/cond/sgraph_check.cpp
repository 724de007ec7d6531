/*
 * Decides whether a graph's lists can be drawn or calculated, and answers 0 or the code of the
 * first rule broken. sgraph_check_graph_data reads the type from the condition record and hands
 * the lists to the check for that family of types. The checks go from presence to matching length
 * to real numbers, so a graph with several faults reports the earliest. The counting functions
 * signal through their result: 0 for an empty list and, where lengths must match, -1 for a
 * difference. Nothing is stored between calls.
 */
#include "firmware/statgraph/cond/sgraph_check.h"

#include <algorithm>
#include <initializer_list>

#include "firmware/statgraph/calc/sgraph_sheet_check.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr int kDimension = 9, kComplex = 25, kCondition = 30, kNoData = 77, kTooMany = 78, kNotEnough = 79;
constexpr uint32_t kPieMaxElements = 20;

// A number above 255 counts as an empty list. Without this test the cast would wrap it, and 257
// would be read as list 1.
int32_t count_of(uint16_t list) {
  return list > 255 ? 0 : static_cast<int32_t>(var_list_dim(0, static_cast<uint8_t>(list)));
}
// List 0 passes, so callers can hand over optional lists without testing them first.
bool real(uint16_t list) { return list == 0 || (list <= 255 && var_list_is_real(0, static_cast<uint8_t>(list))); }

// The common count of the given lists: 0 when one is empty, -1 when two differ.
int32_t common_count(std::initializer_list<uint16_t> lists) {
  // -2 marks that no list has been counted yet, which keeps it apart from the results 0 and -1.
  int32_t common = -2;
  bool differ = false;
  for (uint16_t list : lists) {
    if (list == 0) continue;
    const int32_t n = count_of(list);
    if (n == 0) return 0;
    // The difference is remembered rather than returned at once, because an empty list further on
    // takes precedence: counts 5, 4, 0 give 0, while 5, 4, 4 give -1.
    if (common != -2 && n != common) differ = true;
    common = n;
  }
  if (common == -2) return 0;
  return differ ? -1 : common;
}

// The fewest data of each type; 0 none.
struct Minimum {
  uint16_t type;
  int32_t count;
  int code;
};
// A type without a row has no minimum beyond having data. Type 12 needs 4, so three points answer
// 79.
constexpr Minimum kMinimum[] = {
    {9, 2, kNotEnough},  {14, 2, kNotEnough}, {15, 2, kNotEnough}, {16, 2, kNotEnough}, {25, 2, kNotEnough},
    {26, 2, kNotEnough}, {10, 3, kNotEnough}, {11, 3, kNotEnough}, {18, 3, kNotEnough}, {12, 4, kNotEnough},
    {17, 4, kNotEnough}, {13, 5, kNotEnough}, {19, 1, kNoData},    {20, 1, kNoData},    {21, 1, kNoData},
};

// Source byte 0 means plain lists, and the sheet is then not asked at all.
int check_spreadsheet(const uint8_t* extended) {
  if (extended[kCondExSource] == 0) return 0;
  return sgraph_sheet_ranges_check();
}

int check_pie(const uint8_t* extended) {
  const uint16_t list = sgraph_rec_word(extended, kCondExPieList);
  const uint32_t n = static_cast<uint32_t>(count_of(list));
  if (n == 0) return kNoData;
  // The size is tested before the sheet and the element types, so a list of 21 elements answers 78
  // even when it holds complex numbers.
  if (n > kPieMaxElements) return kTooMany;
  if (int c = check_spreadsheet(extended)) return c;
  return real(list) ? 0 : kComplex;
}

int check_bar(const uint8_t* extended) {
  const uint16_t d1 = sgraph_rec_word(extended, kCondExBarData1);
  const uint16_t d2 = sgraph_rec_word(extended, kCondExBarData2);
  const uint16_t d3 = sgraph_rec_word(extended, kCondExBarData3);
  // This must come before the count, because common_count skips list 0 and would accept Data1 with
  // Data3 alone.
  if (d2 == 0 && d3 != 0) return kCondition;
  const int32_t n = sgraph_count_bar(d1, d2, d3);
  if (n == 0) return kNoData;
  if (n < 0) return kDimension;
  if (int c = check_spreadsheet(extended)) return c;
  return sgraph_lists_real(d1, d2, d3) ? 0 : kComplex;
}

// NPPlot, Hist, the box types, N-Dist and Broken: one data list and its
// frequencies (NPPlot has none).
int check_distribution(uint16_t type, uint16_t x, uint16_t freq) {
  // Clearing the frequency list drops it from both the length test and the real-number test.
  if (type == kSgNpPlot) freq = 0;
  const int32_t n = count_of(x);
  if (n == 0) return kNoData;
  if (freq) {
    const int32_t f = count_of(freq);
    if (f == 0) return kNoData;
    if (f != n) return kDimension;
  }
  return sgraph_lists_real(x, freq, 0) ? 0 : kComplex;
}
}  // namespace

int sgraph_lists_real(uint16_t first, uint16_t second, uint16_t third) {
  return real(first) && real(second) && real(third) ? 1 : 0;
}

// Unequal lengths are no error here: 5 X values with 3 Y values count as 3 points.
int32_t sgraph_count_xy(uint16_t x, uint16_t y) {
  const int32_t n = count_of(x);
  if (y == 0) return n;
  return std::min(n, count_of(y));
}

int32_t sgraph_count_xy_work(int slot, uint16_t x, uint16_t y) {
  if (slot == 0) return sgraph_count_xy(x, y);
  // Above slot 0 the X count comes from a work list, number 25 for slot 2, but Y is still counted
  // in the current file.
  const int32_t n = static_cast<int32_t>(var_list_dim(kStatListFileStat, static_cast<uint8_t>(10 * slot + 5)));
  return y == 0 ? n : std::min(n, count_of(y));
}

int32_t sgraph_count_bar(uint16_t data1, uint16_t data2, uint16_t data3) { return common_count({data1, data2, data3}); }

int32_t sgraph_count_reg(uint16_t x, uint16_t y, uint16_t freq, uint16_t type) {
  // Replacing Y by 0 makes common_count pass over it.
  return common_count({x, type == 20 ? uint16_t{0} : y, freq});
}

// Sine and logistic regressions ignore the frequency list, so its length and contents cannot fail
// them. Scatter and xyLine take the smaller count, whereas the other types need equal counts and
// can therefore answer 9.
int sgraph_check_reg_count(uint16_t type, uint16_t x, uint16_t y, uint16_t freq) {
  if (type == kSgSin || type == kSgLogistic) freq = 0;
  const int32_t n =
      type == kSgScatter || type == kSgXyLine ? sgraph_count_xy(x, y) : sgraph_count_reg(x, y, freq, type);
  if (n == 0) return kNoData;
  if (n < 0) return kDimension;
  if (!sgraph_lists_real(x, y, freq)) return kComplex;
  for (const Minimum& m : kMinimum)
    if (m.type == type && n < m.count) return m.code;
  return 0;
}

int sgraph_check_graph_data([[maybe_unused]] int slot, const uint8_t* cond, const uint8_t* extended) {
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  const uint16_t x = sgraph_rec_word(cond, kCondXList), y = sgraph_rec_word(cond, kCondYList);
  const uint16_t freq = sgraph_rec_word(cond, kCondFreq);
  if (type == kSgScatter || type == kSgXyLine) {
    if (sgraph_count_xy(x, y) == 0) return kNoData;
    return sgraph_lists_real(x, y, freq) ? 0 : kComplex;
  }
  // The range test relies on the enum values 3 to 8 staying consecutive. Pie and Bar fall through
  // to 0 when no extended record is given.
  if (type >= kSgNpPlot && type <= kSgBroken) return check_distribution(type, x, freq);
  if (sgraph_type_is_regression(type)) return sgraph_check_reg_count(type, x, y, freq);
  if (type == kSgPie && extended) return check_pie(extended);
  if (type == kSgBar && extended) return check_bar(extended);
  return 0;
}
