// The statistics graph screen: the drawing, the run loop over draw and
// redraw, and the keys of the screen (the statistic, P, the X input, the
// trace of the ANOVA means, V-Window, SET UP, colour and pictures).
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/exam/exam.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/stat/params/stat_params.h"
#include "firmware/statapp/graph/stat_dgraph.h"
#include "firmware/statapp/graph/stat_dgraph_band.h"
#include "firmware/statapp/graph/stat_dgraph_menus.h"
#include "registry/error_codes.h"

StatDgraph g_stat_dgraph;
uint16_t g_stat_dgraph_state_word = 0;

namespace {
constexpr uint16_t kShownState = 0x8000;
// The menus live while the screen runs (the bar keeps pointers to them).
StatDgraphMenus g_menus;

char statistic_letter(int number) {
  if (number <= SGN_TWO_PROP_Z) return 'Z';
  if (number <= SGN_TWO_SAMPLE_T) return 'T';
  return number == SGN_TWO_SAMPLE_F ? 'F' : 'C';
}

bool same_point_keys(uint32_t key) { return key == KEY_SETUP || key == KEY_VWIN; }

// TEST F1: the statistic at one bound after the other. 0 never: the
// wait's exit code.
int show_statistic(StatDgraph* g, uint32_t mode) {
  int k = 0;
  for (;;) {
    const BcdReal bound = g->curve->bounds[k];
    const BcdReal y = stat_curve_value(&g->screen, bound);
    const char letter = statistic_letter(g->number);
    stat_dgraph_store_letter(letter, bound);
    stat_dgraph_show_values(nullptr, &bound, letter, 0, true);
    uint32_t key = 0;
    if (const int r = stat_dgraph_point_wait(g, &key, bound, y, mode)) return r;
    if (same_point_keys(key))
      graph_refresh_screen(&g->screen);
    else
      k ^= 1;
  }
}

// TEST F2: P at the last point shown (the lower bound).
int show_p(StatDgraph* g) {
  const BcdReal x = g->curve->bounds[0];
  const BcdReal y = stat_curve_value(&g->screen, x);
  stat_dgraph_store_letter('P', g->value);
  for (;;) {
    stat_dgraph_show_values(nullptr, &g->value, 'P', 0, true);
    uint32_t key = 0;
    if (const int r = stat_dgraph_point_wait(g, &key, x, y, DGK_P)) return r;
    if (same_point_keys(key)) graph_refresh_screen(&g->screen);
  }
}

// The submenu that chose P-CAL closes as the X input opens: the values then
// show above the base bar, and one EXIT leaves.
void close_sub_menus() {
  while (fkey_top_menu() != fkey_level_base())
    if (fkey_pop_sub_menu() == kFkeyMarker) break;
}

// P-CAL: x typed, the density there shown and stored.
int input_x(StatDgraph* g) {
  uint32_t first = 0;
  close_sub_menus();
  for (;;) {
    BcdReal x;
    if (const int r = stat_dgraph_input_x(g, first, &x)) return r;
    for (;;) {
      const BcdReal y = stat_curve_value(&g->screen, x);
      stat_dgraph_store_letter('X', x);
      stat_dgraph_store_letter('P', y);
      stat_dgraph_show_values(&y, &x, 'X', 'P', false);
      uint32_t key = 0;
      const int r = stat_dgraph_point_wait(g, &key, x, y, KEY_GSOLVE_Y_CAL);
      if (r == DGRAPH_CHARACTER) {
        first = key;
        break;
      }
      if (r) return r;
      if (same_point_keys(key)) {
        graph_refresh_screen(&g->screen);
        continue;
      }
      first = 0;
      break;
    }
  }
}

// The graph colour chosen in the colour list: redrawn either way.
void colour(StatDgraph* g) {
  StatParams p;
  StatParamsX x;
  if (stat_params_read(&p, &x) != 0) return;
  const uint8_t chosen = popup_colour_pick(static_cast<uint8_t>(stat_get_x(&x, STATX_COLOR)));
  if (chosen != 255) {
    stat_set_x(&x, STATX_COLOR, chosen);
    stat_params_write_all(&p, &x);
    stat_dgraph_draw(g);
  } else {
    graph_refresh_screen(&g->screen);
  }
}

// A key of the screen: an exit code, or 0 to go on (lines: the DIST
// value lines are to be written again).
int key_of_screen(StatDgraph* g, uint32_t key, bool* lines) {
  switch (key) {
    case 1:
    case 2:
    case 3:
    case DGK_STATISTIC_LAST:
      return stat_graph_is_test(g->number) ? show_statistic(g, key) : 0;
    case DGK_P:
      return stat_graph_is_test(g->number) ? show_p(g) : 0;
    case KEY_GSOLVE_Y_CAL:
      return g->number >= SGN_NORMAL_PD && g->number <= SGN_F_PD ? input_x(g) : 0;
    case KEY_TRACE:
      return g->number == SGN_ANOVA ? stat_dgraph_trace_means(g) : 0;
    case KEY_QUIT:
      return DGRAPH_QUIT;
    case KEY_EXIT:
    case KEY_GRAPH_TABLE:
      g_stat_dgraph_state_word = kShownState;
      return DGRAPH_LEFT;
    case KEY_VWIN:
      if (graph_vwin_screen_command(0)) return DGRAPH_CHANGED;
      break;
    case KEY_SETUP:
      if (graph_setup_command()) return DGRAPH_CHANGED;
      break;
    case KEY_FORMAT:
      colour(g);
      *lines = true;
      return 0;
    case KEY_FADE_IO:
    case KEY_PICT_OPEN:
    case KEY_PICT_OPEN_PICT:
    case KEY_PICT_MEMORY:
    case KEY_PICT_SAVE_AS:
    case KEY_BACKGROUND_FROM_FILE:
    case KEY_BACKGROUND_SET:
      stat_dgraph_picture_key(g, key);
      *lines = true;
      return 0;
    case KEY_EXAM_LOCKED:
      popup_stack_guard(0);
      return 0;
    default:
      return 0;
  }
  graph_refresh_screen(&g->screen);
  *lines = true;
  return 0;
}

bool ends_screen(int r) {
  return r == DGRAPH_CHANGED || r == DGRAPH_AC || r == DGRAPH_CHARACTER || r == DGRAPH_LEFT || r == DGRAPH_EXIT ||
         r == DGRAPH_QUIT;
}
}  // namespace

int stat_dgraph_draw(StatDgraph* g) {
  g->drawing_started = 0;
  g->redraw = 1;
  GraphScreen* s = &g->screen;
  int e = vwin_setup(s, 1);
  if (!e) e = graph_draw_screen(s);
  if (!e) stat_dgraph_fit_origin_name(g);
  if (!e) {
    graph_pict_background(s, s->flags);
    e = stat_dgraph_plot(s);
  }
  graph_refresh_screen(s);
  if (!e) return 0;
  err_report(static_cast<uint32_t>(e));
  return DGRAPH_EXIT;
}

int stat_dgraph_screen(StatDgraph* g) {
  StatParams p;
  StatParamsX x;
  if (stat_params_read(&p, &x) != 0) {
    err_show_box(ERR_MEMORY, 1);
    return DGRAPH_NO_PARAMS;
  }
  stat_dgraph_menus_open(&g_menus, g->number);
  bool lines = true;
  int result = 0;
  while (!result) {
    if (lines) stat_dgraph_dist_lines(g);
    lines = false;
    StatDgraphBand band;
    stat_dgraph_band_save(&band);
    if (stat_graph_is_test(g->number) || fkey_top_menu() != fkey_level_base()) fkey_draw_bar();
    uint32_t key = 0;
    const uint32_t character = key_read(&key, 0, nullptr);
    stat_dgraph_band_restore(&band);
    if (character) continue;
    const int r = key_of_screen(g, key, &lines);
    if (ends_screen(r)) {
      result = r;
    } else if (r) {
      graph_refresh_screen(&g->screen);
      lines = true;
    }
  }
  stat_dgraph_menus_close(&g_menus);
  return result;
}

int stat_dgraph_run(int command, StatDgraph* g) {
  if (command != kDgraphDraw && command != kDgraphRedraw) return 0;
  g->graph_flag = 1;
  int r = 0;
  for (;;) {
    // A redraw draws the kept curve again: the window, the F bounds and
    // the ANOVA means are not computed anew.
    r = stat_dgraph_draw(g);
    if (r == 0) {
      r = stat_dgraph_screen(g);
      if (command == kDgraphDraw) g_stat_dgraph_state_word = kShownState;
    }
    if (r == 0 || r == DGRAPH_QUIT || r == DGRAPH_EXIT || r == DGRAPH_NOT_NUMBER || r == DGRAPH_LEFT ||
        r == DGRAPH_AC || r == DGRAPH_CHANGED)
      break;
    if (r == kDgraphDraw || r == kDgraphRedraw) command = r;
  }
  g->graph_flag = 0;
  return r;
}
