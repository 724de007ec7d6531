// The other layers' drawn screens behind the builders' cases: memory and
// connection rows, the V-Window rows, Finance and statistics foot lines,
// the browser's output mode, the main menu and the sheet's relation lines.
#include <cstring>

#include "firmware/browser/ops/browse_ops.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/main_menu/menu_main.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/link/settings/link_settings.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/sheet/condition/sheet_condition.h"
#include "firmware/statapp/graph/stat_dgraph.h"
#include "firmware/storage/graphcond/graph_services.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "registry/message_ids.h"

namespace {
// Draws screens that read no keys themselves, then holds them until a key arrives and answers 1.
// The void functions draw without waiting, so a caller can put several lines up before a single
// key. Where a screen depends on global state, such as the link settings or the menu's scroll
// position, that state is saved before drawing and put back after the key.
int keyed() {
  msgtest_wait_key();
  return 1;
}

// The rows of the connection settings that a case shows; `value` rows show
// their message as the value of the setting they name.
struct LinkRowsCase {
  int32_t first, last;
  int32_t rows[kLinkRows];  // up to the first 0
};
// Entries not listed are zero, which ends the row list: {557} shows one row. Id 576 falls in
// 575..577 and shows the three rows together. 1143 and 1144 share the cable row, so the setting
// itself has to tell them apart.
constexpr LinkRowsCase kLinkCases[] = {
    {554, 556, {554, 555, 556}},   {557, 557, {557}},
    {575, 577, {575, 576, 577}},   {584, 587, {584, 585, 586, 587}},
    {1143, 1144, {kLinkRowCable}}, {2140, 2140, {kLinkRowCapture}},
};
}  // namespace

int msgtest_free_bytes(int id) {
  sbar_set_title_message(static_cast<uint32_t>(id), 0);
  // Fixed counts stand in for the real free space, so the line looks the same on every run.
  fls_show_free_bytes(id == 348 ? 20000000u : 1234567u);
  return keyed();
}

int msgtest_backup_screen(int) { return msgtest_drawn(fls_draw_backup_screen); }

int msgtest_link_rows(int id) {
  // Both settings are saved whatever the id, so the restore at the end needs no conditions.
  const uint8_t cable = g_link_cable_type, capture = g_link_capture_mode;
  // Set before the rows are drawn, since the row shows the current value: 1143 needs USB to
  // appear, 1144 the 3-pin cable.
  if (id == 1143 || id == 1144) g_link_cable_type = id == 1143 ? LINK_CABLE_USB : LINK_CABLE_3PIN;
  if (id == 2140) g_link_capture_mode = LINK_CAPTURE_BITMAP;
  for (const LinkRowsCase& c : kLinkCases)
    if (id >= c.first && id <= c.last) link_settings_rows(c.rows, 0);
  keyed();
  // Put back only after the key, so the setting matches the screen for as long as it is shown.
  g_link_cable_type = cable;
  g_link_capture_mode = capture;
  return 1;
}

int msgtest_view_window_rows(int id) {
  static const uint8_t kZeroWindow[kViewWindowSize] = {};
  constexpr int kPage2 = 1079;
  msg_print_xy(0, 0, MSG_VIEW_WINDOW, 0, 0, 0);
  // 1078 is still below kPage2 and starts at row 1; 1079 starts at row 5.
  vwin_editor_rows_of(kZeroWindow, id < kPage2 ? 1 : 5, 0, 0);
  return keyed();
}

void msgtest_fina_foot(int32_t first, int32_t second, uint32_t code) {
  // Static, so the previous call's contents are still there and have to be cleared first.
  static FinaResultPair pair;
  std::memset(&pair, 0, sizeof pair);
  // Must follow the clearing of the whole pair, which would otherwise turn these bytes back to 0.
  std::memset(pair.saved, 0xFF, sizeof pair.saved);  // a white rectangle to restore
  // The message number doubles as the value, so label 1201 appears with the number 1201. It has to
  // fit 16 signed bits, at most 32767.
  num_from_int16(&pair.value1, static_cast<int16_t>(first));
  num_from_int16(&pair.value2, static_cast<int16_t>(second));
  pair.label1 = static_cast<uint32_t>(first);
  pair.label2 = static_cast<uint32_t>(second);
  fina_draw_result_pair(&pair, code);
}

int msgtest_fina_foot_line(int id) {
  msgtest_fina_foot(id, id, 129);
  return keyed();
}

int msgtest_fina_feet_1200(int) {
  // Both pairs are drawn before the one key wait; the differing codes keep the second from
  // covering the first.
  msgtest_fina_foot(MSG_N_EQUALS, MSG_N_EQUALS, 117);
  msgtest_fina_foot(MSG_NO_TEXT_1201, MSG_NO_TEXT_1202, 143);
  return keyed();
}

void msgtest_dist_value_line() {
  static StatCurveData curve;
  static StatDgraph graph;
  // Both records are static and are zeroed on each call; the number and the curve pointer are set
  // afterwards, or the reset would wipe them.
  curve = {};
  graph = {};
  graph.number = SGN_NORMAL_PD;
  graph.curve = &curve;
  stat_dgraph_dist_lines(&graph);
}

int msgtest_output_mode(int id) {
  browse_output_mode_line(id == 1877);
  return keyed();
}

int msgtest_main_menu(int) {
  // Copied before menu_draw, so that the values put back are the ones from before the test.
  const uint16_t first_row = g_menu_first_row, previous = g_menu_previous;
  menu_draw(1);
  keyed();
  g_menu_first_row = first_row;
  g_menu_previous = previous;
  return 1;
}

void msgtest_condition_lines() {
  sheet_condition_line_draw(kRelBetween, 0, 1);
  sheet_condition_line_draw(kRelOutside, 0, 2);
}
