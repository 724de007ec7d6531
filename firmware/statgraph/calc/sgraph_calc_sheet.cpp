// The CALC entries of the Spreadsheet: the cell ranges of "@SC_CND" are
// copied into the fixed work lists 27-31 of the current list file, then the
// list workers run on them.
#include <cstring>

#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/statgraph/calc/sgraph_sheet_services.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"

SgraphSheetServices g_sgraph_sheet = {};

namespace {
constexpr int kNoConditions = 4;
constexpr uint16_t kSin = 17, kLogistic = 18;
// "@SC_CND": the code word, then the ranges.
constexpr int kSheetCalcSize = 42;
constexpr int kOneXAt = 2, kOneFreqAt = 10, kTwoXAt = 18, kTwoYAt = 26, kTwoFreqAt = 34;

bool range_set(const uint8_t* range8) {
  for (int k = 0; k < 8; ++k)
    if (range8[k]) return true;
  return false;
}

int copy(const uint8_t* sheet_condition, int at, uint16_t list) {
  if (!g_sgraph_sheet.range_to_list) return kNoConditions;
  return g_sgraph_sheet.range_to_list(sheet_condition + at, list);
}

void put_word(uint8_t* condition, int offset, uint16_t value) {
  condition[offset] = static_cast<uint8_t>(value);
  condition[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// The entry around a worker: the conditions read and the ranges copied, the
// results dropped on failure.
int entry(int one_var, int (*worker)(const uint8_t*)) {
  uint8_t sheet_condition[kSheetCalcSize] = {};
  uint8_t condition[kCalcCondSize] = {};
  int c = g_sgraph_sheet.read_calc_cond && g_sgraph_sheet.read_calc_cond(sheet_condition) == 0 ? 0 : kNoConditions;
  if (c == 0) c = sgraph_sheet_calc_lists(sheet_condition, condition, one_var);
  if (c == 0) c = worker(condition);
  if (c) var_statv_delete();
  return c;
}

int one_var_sheet(const uint8_t* condition) { return sgraph_one_var_results(condition, 1); }
}  // namespace

int sgraph_sheet_calc_lists(const uint8_t* sheet_condition, uint8_t* condition, int one_var) {
  std::memcpy(condition, sheet_condition, 2);
  const uint16_t code = static_cast<uint16_t>(sheet_condition[0] | sheet_condition[1] << 8);
  if (one_var) {
    if (int c = copy(sheet_condition, kOneXAt, kSheetOneX)) return c;
    put_word(condition, kCalcOneX, kSheetOneX);
    const bool freq = range_set(sheet_condition + kOneFreqAt);
    put_word(condition, kCalcOneFreq, freq ? kSheetOneFreq : 0);
    if (freq) return copy(sheet_condition, kOneFreqAt, kSheetOneFreq);
    // The mode looks for list 28: one left from an earlier run must not count.
    var_list_delete(0, kSheetOneFreq);
    return 0;
  }
  if (int c = copy(sheet_condition, kTwoXAt, kSheetTwoX)) return c;
  if (int c = copy(sheet_condition, kTwoYAt, kSheetTwoY)) return c;
  put_word(condition, kCalcTwoX, kSheetTwoX);
  put_word(condition, kCalcTwoY, kSheetTwoY);
  const bool freq = range_set(sheet_condition + kTwoFreqAt) && code != kSin && code != kLogistic;
  put_word(condition, kCalcTwoFreq, freq ? kSheetTwoFreq : 0);
  return freq ? copy(sheet_condition, kTwoFreqAt, kSheetTwoFreq) : 0;
}

int sgraph_calc_one_var_sheet() { return entry(1, one_var_sheet); }
int sgraph_calc_two_var_sheet() { return entry(0, sgraph_two_var_results); }
int sgraph_calc_regression_sheet() { return entry(0, sgraph_regression_results); }
