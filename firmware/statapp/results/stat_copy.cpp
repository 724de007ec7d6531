// COPY of LinearReg tTest: the regression line as a graph function, chosen
// in the statistics application's function list.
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
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/stat/record/stat_record.h"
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
}  // namespace

int stat_regression_formula(const BcdReal* values, char* out, int size) {
  // The full values: the screen's rounding (6 digits past 1E6, the x10 form
  // below 1E-2) is no expression of the line.
  char a[kCoefficientText], b[kCoefficientText];
  val_to_text_plain(&values[0], a);
  val_to_text_plain(&values[1], b);
  char text[kFormulaSize];
  const int n = str_length(b) + str_length(kXPlus) + str_length(a);
  if (n >= size || n >= static_cast<int>(sizeof text)) return ERR_MEMORY;
  str_cat(str_cat(str_copy(text, b), kXPlus), a);
  if (g_setup_record[SETUP_INPUT_MODE] == 1) {
    std::memcpy(out, text, static_cast<size_t>(n) + 1);
    return 0;
  }
  return mathio_linear_text(reinterpret_cast<uint8_t*>(out), static_cast<size_t>(size),
                            reinterpret_cast<const uint8_t*>(text))
             ? 0
             : ERR_MEMORY;
}

int stat_regression_text(int number, const BcdReal* values) {
  char formula[kFormulaSize];
  if (const int e = stat_regression_formula(values, formula, sizeof formula)) return e;
  return graph_func_store_entry(reinterpret_cast<const uint8_t*>(formula), number, 0, 0, 1);
}

void stat_copy_regression(const BcdReal* values) {
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  if (const int n = choose_function())
    if (const int e = stat_regression_text(n, values)) stat_record_report(static_cast<uint16_t>(e), 1);
  g_fkey_family_disable = families;
}
