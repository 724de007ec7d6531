// COPY of LinearReg tTest: the regression line as a graph function, chosen
// in the statistics application's function list, written as the graph
// screen's COPY writes a LinearReg.
#include "firmware/statapp/results/stat_copy.h"

#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funclist_linear/funclist_linear.h"
#include "firmware/graph/funclist_math/funclist_math.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/stat/record/stat_record.h"
#include "firmware/statapp/sgraph_regcopy/sgraph_centred_formula.h"
#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/regress.h"
#include "firmware/statcalc/tests/linreg_t/linreg_t.h"
#include "registry/error_codes.h"

namespace {
constexpr char kXPlus[] = "X\x89";  // "X" and the plus token
constexpr uint16_t kFamiliesOff = 0xE7;
constexpr int kFormulaSize = 256;
constexpr int kCoefficientText = 128;

// The function chosen in the statistics application's function list (in
// the form of SETUP byte 83), or 0 when the user left it.
int choose_function() {
  const bool linear = g_setup_record[SETUP_INPUT_MODE] == 1;
  graph_funcs_normalise(linear ? 0 : 1);
  GraphFuncListPos pos = {1, 0, 1, 0};
  GraphFuncListEntry entry = {};
  graph_func_entry_set(&entry, 1);
  entry.top_y = kFuncListTop;
  for (;;) {
    if (linear)
      graph_func_list_draw_app(pos.top, pos.top_line, pos.cursor, pos.cursor_line);
    else
      graph_func_list_select_app(&entry);
    uint32_t key = 0;
    if (key_read(&key, 0, nullptr)) continue;
    if (key == KEY_EXIT || key == KEY_QUIT) return 0;
    if (key == KEY_EXE) return linear ? pos.cursor : entry.n;
    if (key != KEY_UP && key != KEY_DOWN) continue;
    if (linear) {
      graph_func_list_cursor_move(&pos, key, 0);
    } else {
      graph_func_list_move_2d(key, 0, &entry, &entry.top_y);
      graph_func_list_scroll(&entry, &entry.top_y);
    }
  }
}
// b·X+a in linear tokens from the intercept a (values[0]) and the slope b
// (values[1]) in full: the screen's rounding (6 digits past 1E6, the x10
// form below 1E-2) is no expression of the line. 0 or ERR_MEMORY.
int line_text(const BcdReal* values, char* text) {
  char a[kCoefficientText], b[kCoefficientText];
  val_to_text_plain(&values[0], a);
  val_to_text_plain(&values[1], b);
  if (str_length(b) + str_length(kXPlus) + str_length(a) >= kFormulaSize) return ERR_MEMORY;
  str_cat(str_cat(str_copy(text, b), kXPlus), a);
  return 0;
}

// A linear text in the form of SETUP byte 83 into out: 0 or ERR_MEMORY.
int to_input_form(const char* text, char* out, int size) {
  const int n = str_length(text);
  if (n >= size) return ERR_MEMORY;
  if (g_setup_record[SETUP_INPUT_MODE] == 1) {
    std::memcpy(out, text, static_cast<size_t>(n) + 1);
    return 0;
  }
  return mathio_linear_text(reinterpret_cast<uint8_t*>(out), static_cast<size_t>(size),
                            reinterpret_cast<const uint8_t*>(text))
             ? 0
             : ERR_MEMORY;
}

// The tTest's line fitted again on its lists, before the record tidies its
// a: a and b into line, and the line about x̄. False when the lists give no
// line (line then as the record has it) or x is no list 1-26 of the current
// list file (there its statistics number is its own).
bool fit_again(const StatLineLists& lists, BcdReal* line, RegCentred* form) {
  uint8_t code = 0, number = 0;
  if (!stat_list_address(lists.x, &code, &number) || code != 0 || number == 0) return false;
  TestLineSums sums;
  if (test_line_sums(&sums, test_list_number(lists.x), test_list_number(lists.y), test_list_number(lists.freq)) ||
      fine::is_zero(sums.sxx))
    return false;
  const BcdExt slope = fine::div(sums.sxy, sums.sxx);
  const BcdReal a = test_line_intercept(sums, slope), b = fine::to_real(slope);
  if (num_is_error_value(&a) || num_is_error_value(&b)) return false;
  line[0] = a, line[1] = b;
  *form = RegCentred{1, sums.xbar, {sums.ybar, slope}};
  return true;
}
}  // namespace

int stat_line_formula(const BcdReal* record, const StatLineLists& lists, char* out, int size) {
  BcdReal line[2] = {record[0], record[1]};
  RegCentred form;
  const bool fitted = fit_again(lists, line, &form);
  char text[kFormulaSize];
  if (const int e = line_text(line, text)) return e;
  if (fitted) {
    // b·X+a where it holds the line at the data, else the line about x̄.
    uint8_t centred[kFormulaSize];
    const int c = sgraph_centred_formula_of(kRegLinearABx, form, static_cast<uint16_t>(lists.x),
                                            reinterpret_cast<const uint8_t*>(text), centred, sizeof centred);
    if (c < 0) return ERR_MEMORY;
    if (c > 0) std::memcpy(text, centred, static_cast<size_t>(c) + 1);
  }
  return to_input_form(text, out, size);
}

int stat_regression_text(int number, const BcdReal* record, const StatLineLists& lists) {
  char formula[kFormulaSize];
  if (const int e = stat_line_formula(record, lists, formula, sizeof formula)) return e;
  return graph_func_store_entry(reinterpret_cast<const uint8_t*>(formula), number, 0, 0, 1);
}

void stat_copy_regression(const BcdReal* record, const StatLineLists& lists) {
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  if (const int n = choose_function())
    if (const int e = stat_regression_text(n, record, lists)) stat_record_report(static_cast<uint16_t>(e), 1);
  g_fkey_family_disable = families;
}
