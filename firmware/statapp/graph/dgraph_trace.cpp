// The trace of the two-way ANOVA means: the cursor on the mean of a cell,
// moved across the levels of A with LEFT and RIGHT and between the levels
// of B with UP and DOWN (which wrap), A and M shown and stored.
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statapp/graph/stat_dgraph.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int32_t kLevelsA = 101, kLevelsB = 102;
constexpr int kRowRight = 377;

// "Factor B:" and the level of B on the first text row.
void factor_row(uint32_t j) {
  if (g_setup_record[SETUP_GRAPH_FUNC] != 0) return;
  BcdReal level = {};
  stat_get_list_element(kLevelsB, j, &level);
  CalcValue v = {};
  std::memcpy(v.b, level.bytes, sizeof level.bytes);
  char value[kFmtTextSize];
  fmt_value_geometry(&v, value);
  MsgText text;
  msg_get(MSG_FACTOR_B, &text);
  msg_text_append_calc(&text, value);
  msg_draw_text_clipped(0, 0, kRowRight, &text, 0, 0, -1);
}
}  // namespace

int stat_dgraph_trace_means(StatDgraph* g) {
  fkey_clear_level();
  const uint32_t a = stat_anova_levels_a(), b = stat_anova_levels_b();
  if (a == 0 || b == 0) return 0;
  uint32_t i = 1, j = 1;
  for (;;) {
    factor_row(j);
    BcdReal level = {}, mean = {}, x = {};
    stat_get_list_element(kLevelsA, i, &level);
    stat_anova_cell(i, j, &mean);
    x = plot_real::integer(static_cast<int32_t>(i));
    stat_dgraph_store_letter('A', level);
    stat_dgraph_store_letter('M', mean);
    stat_dgraph_show_values(&mean, &level, 'A', 'M', false);
    uint32_t key = 0;
    if (const int r = stat_dgraph_point_wait(g, &key, x, mean, KEY_TRACE)) return r;
    switch (key) {
      case KEY_UP:
        j = j == 1 ? b : j - 1;
        break;
      case KEY_DOWN:
        j = j == b ? 1 : j + 1;
        break;
      case KEY_LEFT:
        if (i > 1) --i;
        break;
      case KEY_RIGHT:
        if (i < a) ++i;
        break;
      case KEY_TRACE:
        graph_refresh_screen(&g->screen);
        return 0;
      default:
        graph_refresh_screen(&g->screen);
        break;
    }
  }
}
