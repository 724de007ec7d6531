#pragma once
// The one record of the running graph screen: its GraphScreen, the copies
// of the condition records, the saved menus and status words, and what the
// key loop keeps between keys. The end routine puts everything back.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/statgraph/cond/sgraph_cond.h"

constexpr int kSgAppMenus = 27;  // app menus 0-26 are saved and restored
constexpr int kSgOwnMenus = 7;
// The first SHIFT record, installed after the screen's own menus: zoom and
// sketch run on a level of their own with it.
constexpr int kSgShiftMenu = kSgOwnMenus;

struct SgraphScreenState {
  GraphScreen screen;
  int kind;
  int last_action;  // index into the 26-entry action table, -1 none
  int result_held;
  uint8_t* extended;             // the caller's extended records while the screen runs
  int chosen_slot, chosen_data;  // the graph of the last calculation
  uint32_t handed_key;           // 0 none
  SbarAppIcon saved_icon;
  const FkeyMenu* menus[kSgAppMenus];
  int16_t contexts[FAM_COUNT];
  uint16_t mask;
  uint32_t status_word;
  bool saved;  // the menus and words above hold what the screen replaced
};
extern SgraphScreenState g_sgraph_screen;

// The seven app menus of the screen (constant data).
extern const FkeyMenu kSgraphMenus[kSgOwnMenus];
// Calculation code of an action 37..62, -2 for none.
int sgraph_action_code(uint32_t action);
// The screen's base menu level: 4 for one-variable graphs, else 0.
int sgraph_base_level(int kind);
// The end of the screen on every way out: menus, contexts, mask, status
// title, icon and word put back; the answer passed through.
int sgraph_screen_end(int code);
// The pieces of the key loop (sgraph_screen_actions.cpp).
int sgraph_calc_action(uint32_t action, uint8_t* conds, uint8_t* extended, int* end);
int sgraph_follow_up(int answer, uint8_t* conds, uint8_t* extended, int* end);
int sgraph_func_list_key(uint8_t* conds, int* end);
bool sgraph_pie_shown(const uint8_t* conds);
