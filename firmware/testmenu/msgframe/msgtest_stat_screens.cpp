// The statistics screens of the message-screen test: result screens by
// result name, parameter forms by row label, and the statistical-graph
// result rows.
#include "firmware/screen/video_memory.h"
#include "firmware/stat/params/stat_params.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/results/stat_results.h"
#include "firmware/statapp/sgraph_results/sgraph_list_rows.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "registry/message_ids.h"

namespace {
constexpr int kWhiteIndex = 7;
constexpr int kMaxFamilies = 8;
constexpr int kKinds = 10;
constexpr int16_t kCommandCode = 68;

// The statistics screens write the records they are handed to "STATap"
// and "STATapX". The test's records are made up, so the user's stored
// ones are put back afterwards.
class StoredParamsKept {
 public:
  StoredParamsKept() : had_(stat_params_read(&p_, &x_) == 0) {}
  ~StoredParamsKept() {
    if (had_) stat_params_write_all(&p_, &x_);
  }

 private:
  StatParams p_{};
  StatParamsX x_{};
  bool had_;
};

// The test's records: the command code in STATap, and the first three
// words of STATapX 1.
void test_records(StatParams* p, StatParamsX* x) {
  *p = {};
  *x = {};
  stat_set(p, STAT_CODE, kCommandCode);
  for (StatSettingX s : {STATX_OBS_LIST, STATX_EXP_LIST, STATX_CNTRB_LIST}) stat_set_x(x, s, 1);
}

// The result screen of one result of `kind`, its labels at the column of
// `family`; it reads its own keys.
void result_screen(int kind, int family) {
  StoredParamsKept kept;
  StatParams p;
  StatParamsX x;
  test_records(&p, &x);
  StatResults results{};
  results.count = 1;
  uint32_t ids[kKinds] = {static_cast<uint32_t>(kind)};
  stat_show_results(&results, ids, family, &p, &x);
}

// The parameter form with one row of `row_kind`; it reads its own keys.
void param_form(int row_kind) {
  StoredParamsKept kept;
  StatParams p;
  StatParamsX x;
  test_records(&p, &x);
  for (StatSetting s :
       {STAT_ROWS, STAT_DEP_LIST, STAT_LIST1, STAT_LIST2, STAT_FACTOR_A, STAT_FACTOR_B, STAT_OBS_MAT, STAT_EXP_MAT})
    stat_set(&p, s, 1);
  const uint32_t kinds[kKinds] = {static_cast<uint32_t>(row_kind)};
  BcdReal values[kKinds] = {};
  int cursor = 1, top = 1;
  stat_param_form(&cursor, &x, &top, &p, values, kinds);
}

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
  for (int i = 0; i < count; ++i) result_screen(kind, families[i]);
}

int msgtest_show_result_names(int32_t first, int32_t last) {
  return each_number(first, last, msgtest_show_result_name);
}

void msgtest_show_param_row(int32_t msg) { param_form(msgtest_param_row_kind(msg)); }

int msgtest_show_param_rows(int32_t first, int32_t last) { return each_number(first, last, msgtest_show_param_row); }

void msgtest_result_rows(int32_t label, int32_t value) {
  // Row 1 with the value at column 13, row 2 at column 11.
  sgraph_draw_msg_row(value, 1, label, 13, 0);
  sgraph_draw_msg_row(value, 2, label, 11, 0);
  msgtest_wait_key();
}

int msgtest_show_colour_values() {
  return each_number(MSG_COLOUR_VALUES, MSG_COLOUR_VALUES_LAST,
                     [](int32_t v) { msgtest_result_rows(MSG_BOX_INSIDE, v); });
}
