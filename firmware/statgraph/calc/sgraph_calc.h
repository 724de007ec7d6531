#pragma once
// The statistics calculations of the CALC menus: one-variable,
// two-variable and regression, from the lists of the calculation conditions
// ("C_CND") or the Spreadsheet's ranges, their results left in "STATV0"
// (and the modes in "STATV1") for the result screens and result variables.
// Every entry returns 0 or the code that ended it; a failing entry leaves
// neither result list. A statistic that fails without ending the
// calculation is stored as its error value.
#include <cstdint>

// StatCalcCond: six little-endian words, the byte offsets below.
constexpr int kCalcCondSize = 12;
enum CalcCondWord : int {
  kCalcCode = 0,
  kCalcOneX = 2,
  kCalcOneFreq = 4,
  kCalcTwoX = 6,
  kCalcTwoY = 8,
  kCalcTwoFreq = 10,
};
constexpr uint16_t kCalcOneVar = 20;
constexpr uint16_t kCalcTwoVar = 21;

// The spreadsheet's copies of its cell ranges: one-variable X and
// frequency, two-variable X, Y and frequency.
constexpr uint16_t kSheetOneX = 27, kSheetOneFreq = 28;
constexpr uint16_t kSheetTwoX = 29, kSheetTwoY = 30, kSheetTwoFreq = 31;

int sgraph_calc_one_var_lists();
int sgraph_calc_two_var_lists();
int sgraph_calc_regression_lists();
int sgraph_calc_one_var_sheet();
int sgraph_calc_two_var_sheet();
int sgraph_calc_regression_sheet();
// The Spreadsheet's "@SC_CND" record into a StatCalcCond over lists 27-31
// (one_var 1 one-variable, 0 two-variable).
int sgraph_sheet_calc_lists(const uint8_t* sheet_condition, uint8_t* condition, int one_var);
// The regression of the graph screen: the regression below, with slot 0's
// work lists deleted first and its values also written into "STAT0" for
// the regression graph. Codes 19-24 do nothing.
int sgraph_calc_regression_graph(const uint8_t* condition);

// The workers (they leave clearing up after a failure to the entries).
// mode_source 0 takes the mode's lists from "C_CND", 1 lists 27 and 28.
int sgraph_one_var_results(const uint8_t* condition, int mode_source);
int sgraph_two_var_results(const uint8_t* condition);
int sgraph_regression_results(const uint8_t* condition);
// The modes into "STATV1" (kept deleted when there are none) and their
// frequency into mode_freq (12 bytes); 0 or the code of the mode search.
int sgraph_mode_results(int mode_source, uint8_t* mode_freq);
// How many regression values (a, b, ... as the graph keeps them) and fit
// values a regression kind stores; false for the kinds that compute nothing.
bool sgraph_reg_result_counts(uint16_t code, uint32_t* values, uint32_t* fits);
