// The statistics screens of the message-screen test: result screens by
// result name, parameter forms by row label, and the statistical-graph
// result rows.
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/sgraph_results/sgraph_list_rows.h"
#include "firmware/testmenu/messages/standin_message_services.h"
#include "firmware/testmenu/msgframe/msgframe.h"

namespace {
constexpr int kWhiteIndex = 7;
constexpr int kMaxFamilies = 8;

// For every number of first..last: status reset, white work area, `show`.
int each_number(int32_t first, int32_t last, void (*show)(int32_t)) {
  for (int32_t n = first; n <= last; ++n) {
    msgtest_status_reset();
    disp_clear_work_area(kWhiteIndex);
    show(n);
  }
  return 1;
}
}  // namespace

void msgtest_show_result_name(int32_t msg) {
  int families[kMaxFamilies];
  const int count = msgtest_result_families(msg, families);
  const int kind = msgtest_result_kind(msg);
  for (int i = 0; i < count; ++i) msgtest_stat_result_screen(kind, families[i]);
}

int msgtest_show_result_names(int32_t first, int32_t last) {
  return each_number(first, last, msgtest_show_result_name);
}

void msgtest_show_param_row(int32_t msg) { msgtest_stat_param_form(msgtest_param_row_kind(msg)); }

int msgtest_show_param_rows(int32_t first, int32_t last) { return each_number(first, last, msgtest_show_param_row); }

void msgtest_result_rows(int32_t label, int32_t value) {
  // Row 1 with the value at column 13, row 2 at column 11.
  sgraph_draw_msg_row(value, 1, label, 13, 0);
  sgraph_draw_msg_row(value, 2, label, 11, 0);
  msgtest_wait_key();
}

int msgtest_show_colour_values() {
  constexpr int32_t kFirst = 1987, kLast = 2004;
  return each_number(kFirst, kLast, [](int32_t v) { msgtest_result_rows(1517, v); });  // label "Box Inside"
}
