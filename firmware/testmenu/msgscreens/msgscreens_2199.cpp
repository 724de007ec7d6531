// Message screens 2199-2400: the statistical-graph types and regression
// names, zoom factors, the Eng mark, vector texts and errors. Numbers from
// 2259 on have no screen and show the asterisks. Every number first puts
// the stored statistical-graph conditions back to their defaults.
#include <cstring>
#include <iterator>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/statapp/graphset/graph_types.h"
#include "firmware/statapp/graphset/stat_condition.h"
#include "firmware/statapp/graphset/stat_graph_select.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/system_screens/setupscreen/setup_items.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "firmware/testmenu/msgscreens/msg_cases.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"

namespace {
constexpr int kMediumFont = 0x200;

// The condition record the settings screen takes: the graph records, then
// the extended ones.
struct ConditionRecord {
  uint8_t records[kGcndRecordsSize];
  uint8_t extended[kGcndexRecordsSize];
};
ConditionRecord g_conditions;

void put16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
void put32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// The stored conditions read, replaced by their defaults and read again.
void prepare_conditions() {
  var_gcndex_read(g_conditions.records, g_conditions.extended);
  var_gcndex_read(g_conditions.records, g_conditions.extended);
  var_statgraph_defaults();
  var_gcndex_read(g_conditions.records, g_conditions.extended);
}

// Graph 1's type word, then XList 1, the 32-bit word 2 (YList 2, Freq 0)
// and Mark 0.
void set_graph_type(uint16_t type) {
  uint8_t* block = g_conditions.records + kStatGraphBlockSize;  // StatGraph1
  put16(block + kBlockType, type);
  put16(block + kBlockXList, 1);
  put32(block + kBlockYList, 2);
  put16(block + kBlockMark, 0);
}

int graph_type(int id) {
  static constexpr uint16_t kTypes[22] = {1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 26, 30, 31, 0};
  set_graph_type(kTypes[id - 2199]);
  stat_condition_screen(g_conditions.extended, g_conditions.records);
  return 1;
}

int zoom_factor(int) {
  popup_zoom_factor();
  return 1;
}

// The display format set to Eng and left so; the SETUP rows drawn.
int eng_mark(int) {
  constexpr uint8_t kEng = 0x80;
  g_setup_record[SETUP_DISPLAY_FORMAT] = kEng;
  const SetupItemList* list = setup_list_for(g_kern_app_folder);
  if (!list) list = &kSetupItemLists[kSetupListCount - 1];
  // The page that holds the Display row, which carries the mark.
  int first = 0;
  for (int i = 0; i < list->count; ++i)
    if (list->items[i] == SETUP_DISPLAY_FORMAT && i > 6) first = i - 6;
  setup_draw_rows(list->items, list->count, first, 0);
  msgtest_wait_key();
  return 1;
}

// Right-aligned to end at x 384 at the top of the work area.
int right_aligned(int id) {
  constexpr int kLargeFont = 0x100;
  msg_print_xy(0, 0, id, 0, 0, 384 - msg_text_width(id, kLargeFont));
  msgtest_wait_key();
  return 1;
}

int banded(int id) {
  constexpr int kBandMode = 0x20;
  msg_print_xy(0, 32, id, kBandMode, 0, 0);
  msgtest_wait_key();
  return 1;
}

int cleared_row(int id) {
  popup_open(1);
  msg_print_popup_clear(1, 1, 1, id);
  msgtest_wait_key();
  popup_close();
  return 1;
}

int foot_right(int id) {
  constexpr int kFootMode = 0x8011;
  msg_print_medium_mode(380 - msg_text_width(id, kMediumFont), id, 150, kFootMode, 0, 7);
  msgtest_wait_key();
  return 1;
}

constexpr MsgCase kCases[] = {
    mc_call(2199, 2220, 0, graph_type),
    mc_call(2221, 2222, MF_GROUP, zoom_factor),
    mc_call(2223, 2223, 0, eng_mark),
    mc_popup(2224, 2224, 0, 1, 2224),
    mc_kind(2225, 2227, MC_LINES, MF_GROUP, 0, 2225, 2226, 2227),
    mc_err_show(2228, 89),
    mc_err_show(2231, 90),
    mc_err_show(2234, 91),
    mc_err_show(2237, 92),
    mc_err_show(2240, 93),
    mc_err_show(2243, 94),
    mc_call(2246, 2246, 0, banded),
    mc_self(2247, 2247),
    mc_call(2248, 2249, MF_GROUP, msgtest_sheet_store),
    mc_call(2250, 2251, 0, right_aligned),
    mc_call(2252, 2252, 0, cleared_row),
    mc_call(2253, 2254, MF_GROUP, msgtest_delete_vector),
    mc_call(2255, 2257, MF_GROUP, msgtest_delete_all_vectors),
    mc_call(2258, 2258, 0, foot_right),
};
}  // namespace

const MsgCase* msgscreens_2199_cases(size_t* count) {
  *count = std::size(kCases);
  return kCases;
}

int msgtest_screens_2199(int id, int prev_id) {
  prepare_conditions();
  return msgcase_run(kCases, std::size(kCases), id, prev_id);
}
