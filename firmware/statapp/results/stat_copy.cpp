// COPY of LinearReg tTest: the regression line as a graph function, chosen
// from a list of the twenty graph functions.
#include "firmware/statapp/results/stat_copy.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/stat/record/stat_record.h"
#include "firmware/statapp/results/stat_results.h"
#include "firmware/statapp/results/stat_screen_frame.h"

namespace {
constexpr int kSetupCopyForm = 83;  // 1: the 2-D text is stored as it is
constexpr char kPlusToken = '\x89';
constexpr int kFunctions = 20, kLines = 6;
constexpr uint16_t kFamiliesOff = 0xE7;
constexpr int kFormulaSize = 256;
constexpr uint16_t kErrMemory = 4;

void draw_list(int selected, int top) {
  disp_fill_rows(0, 0xFFFF);
  for (int line = 0; line < kLines; ++line) {
    const int n = top + line;
    if (n > kFunctions) break;
    char text[300];
    const uint8_t* f = graph_func_text_ptr(n);
    stat_text_join(text, sizeof text, "Y", std::to_string(n).c_str(), ":", f ? reinterpret_cast<const char*>(f) : "");
    const bool on = n == selected;
    disp_print_xy(0, 24 * line, text, 0, 377, palette_colour(on ? 7 : 0), palette_colour(on ? 0 : 7), 1);
  }
}
}  // namespace

int stat_regression_formula(const BcdReal* values, char* out, int size) {
  char a[kStatLineText], b[kStatLineText];
  stat_result_value_text(&values[0], a, sizeof a);
  stat_result_value_text(&values[1], b, sizeof b);
  char text[kFormulaSize];
  const int n = std::snprintf(text, sizeof text, "%sX%c%s", a, kPlusToken, b);
  if (n < 0 || n >= size) return kErrMemory;
  if (g_setup_record[kSetupCopyForm] == 1) {
    std::memcpy(out, text, static_cast<size_t>(n) + 1);
    return 0;
  }
  return mathio_linear_text(reinterpret_cast<uint8_t*>(out), static_cast<size_t>(size),
                            reinterpret_cast<const uint8_t*>(text))
             ? 0
             : kErrMemory;
}

int stat_regression_text(int number, const BcdReal* values) {
  char formula[kFormulaSize];
  if (const int e = stat_regression_formula(values, formula, sizeof formula)) return e;
  return graph_func_set_text(reinterpret_cast<const uint8_t*>(formula), number);
}

void stat_copy_regression(const BcdReal* values) {
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  int selected = 1, top = 1;
  for (;;) {
    draw_list(selected, top);
    uint32_t key = 0;
    if (key_read(&key, 0, nullptr)) continue;
    if (key == KEY_UP && selected > 1 && --selected < top) top = selected;
    if (key == KEY_DOWN && selected < kFunctions && ++selected >= top + kLines) ++top;
    if (key == KEY_EXIT || key == KEY_QUIT) break;
    if (key == KEY_EXE) {
      if (const int e = stat_regression_text(selected, values)) stat_record_report(static_cast<uint16_t>(e), 1);
      break;
    }
  }
  g_fkey_family_disable = families;
}
