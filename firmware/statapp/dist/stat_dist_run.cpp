// The loop every DIST body runs: form, execution, result screen or graph,
// and back to the form until the user leaves it.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/input/input.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/statapp/dist/stat_dist_body.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/results/stat_results.h"
#include "firmware/statapp/store/stat_store.h"
#include "firmware/statcalc/dist/commands/dist_func_table.h"
#include "firmware/storage/statresult/statresult.h"

namespace {
constexpr int kQuit = -1, kExit = -2;
constexpr uint16_t kRelLess = 8;
constexpr uint8_t kShowErrors = 1;

struct Turn {
  int cursor = 1, top = 1, graph_valid = 0;
  alignas(4) uint8_t block[sizeof(NormParams)] = {};
};

// The Variable-mode results in screen order and their ids; the count.
int variable_results(const DistBodyRow& row, const uint8_t* block, int tail, StatResults* r, uint32_t ids[3]) {
  int count = row.show == SHOW_THREE ? 3 : 1;
  for (int i = 0; i < count; ++i) {
    std::memcpy(&r->values[i], block + row.result_at[i], sizeof(BcdReal));
    ids[i] = row.result_id[i];
  }
  if (row.show == SHOW_INV_NORM && tail == kDistTailCentral) {
    // The smaller bound first; x1 first when they are equal or x2 is above.
    const auto* b = reinterpret_cast<const NormParams*>(block);
    const bool x2_first = num_compare(&b->x2_inv, &b->x1_inv, kRelLess) == 1;
    r->values[0] = x2_first ? b->x2_inv : b->x1_inv;
    r->values[1] = x2_first ? b->x1_inv : b->x2_inv;
    ids[0] = RID_X1_INV, ids[1] = RID_X2_INV;
    count = 2;
  }
  r->count = static_cast<uint32_t>(count);
  r->alt = 0;
  return count;
}

// The List-mode result lists and their heads; the count.
int list_results(const DistBodyRow& row, const uint8_t* block, int tail, StatResultColumn columns[3]) {
  if (row.show == SHOW_THREE) {
    for (int i = 0; i < 3; ++i) columns[i] = {row.lists[i], row.labels[i]};
    return 3;
  }
  if (row.show == SHOW_INV_NORM && tail == kDistTailCentral) {
    const auto* b = reinterpret_cast<const NormParams*>(block);
    // "0LIST0" holds the lower bound, "APST2" the upper one.
    columns[0] = {b->result_lists[1], row.labels[0]};
    columns[1] = {b->result_lists[2], row.labels[1]};
    return 2;
  }
  columns[0] = {{0, 0}, 0};
  return 1;
}

// One execution: the check, the computation, the record and the stores.
// False when the form is to come back at once.
bool execute(const DistBodyRow& row, StatParams* p, StatParamsX* x, Turn* t) {
  StatParamsX no_lists = {};
  const int16_t save_res = stat_get(p, STAT_SAVE_RES);
  if (stat_check_save_res(p, &no_lists, save_res, row.save_mask) != 0) return false;
  var_statv_delete();
  stat_dist_fill_block(row, p, x, t->block);
  if (sbar_busy_suppress != 1) sbar_busy_show();
  break_arm();
  const uint16_t data = stat_get(p, STAT_DATA) != 0 ? 1 : 0;
  if (const uint16_t e = DistFuncTable[row.func](data, t->block, kShowErrors)) {
    err_report(e);
    return false;
  }
  if (DistFuncTable[kDistRecorderBase + row.func](data, t->block, kShowErrors) != 0) return false;
  const int tail = stat_get(p, STAT_TAIL);
  if (data) {
    StatResultColumn columns[3];
    const int k = list_results(row, t->block, tail, columns);
    ResultList lists[3];
    for (int i = 0; i < k; ++i) lists[i] = columns[i].list;
    if ((k == 1 ? stat_save_result_list(save_res) : stat_save_result_lists(save_res, lists, k)) != 0) return false;
  } else {
    StatResults r;
    uint32_t ids[3];
    const int count = variable_results(row, t->block, tail, &r, ids);
    const uint16_t e =
        count == 1 ? stat_store_results(1, r.values, save_res, 1) : stat_store_result_values(r.values, count, save_res);
    if (e) return false;
  }
  if (row.recheck) stat_inverse_recheck_popup();
  return true;
}

// The result screen of the last execution: kQuit, or 0 to go on.
int show(const DistBodyRow& row, StatParams* p, StatParamsX* x, const Turn& t) {
  const int tail = stat_get(p, STAT_TAIL);
  int answer;
  if (stat_get(p, STAT_DATA) != 0) {
    StatResultColumn columns[3];
    const int k = list_results(row, t.block, tail, columns);
    answer = k == 1 ? stat_show_result_list(row.code) : stat_show_result_lists(row.code, columns, k);
  } else {
    StatResults r;
    uint32_t ids[3];
    variable_results(row, t.block, tail, &r, ids);
    const int column = row.show == SHOW_INV_NORM && tail == kDistTailCentral ? 0 : row.label_column;
    answer = stat_show_results(&r, ids, column, p, x);
  }
  return answer == STAT_SCREEN_QUIT ? kQuit : 0;
}

// The graph of the last execution, drawn anew or again: kQuit or 0.
int draw(const DistBodyRow& row, StatParams* p, Turn* t, bool redraw) {
  if (!redraw) {
    StatResults r;
    uint32_t ids[3];
    const int count = variable_results(row, t->block, stat_get(p, STAT_TAIL), &r, ids);
    for (int i = 0; i < count; ++i) stat_keep_data_values(ids[i], &r.values[i], p);
  }
  const int e = stat_dist_draw(row.code, t->block, redraw ? kDistRedraw : kDistDraw);
  const int valid = stat_dist_graph_valid(e, redraw, t->graph_valid);
  if (valid == kDistGraphQuit) return kQuit;
  t->graph_valid = valid;
  return 0;
}
}  // namespace

int stat_dist_run(const DistBodyRow& row, StatParams* p, StatParamsX* x) {
  Turn t;
  const int16_t code = stat_get(p, STAT_CODE);
  for (;;) {
    if (row.graph) {
      // Reloaded each turn; a missing item leaves the records in hand.
      stat_params_read(p, x);
      stat_set(p, STAT_CODE, code);
      stat_set(p, STAT_GRAPH_OK, static_cast<int16_t>(t.graph_valid));
    }
    uint32_t kinds[kDistRowsMax] = {};
    const int answer = stat_param_form_turn(&t.cursor, &t.top, p, x, kinds, stat_dist_form_rows(row, p, kinds));
    if (answer == STAT_FORM_QUIT) return kQuit;
    if (answer == STAT_FORM_EXIT) return kExit;
    const bool list = stat_get(p, STAT_DATA) != 0;
    if (row.graph && answer == STAT_FORM_REDRAW_GRAPH) {
      if (stat_get(p, STAT_GRAPH_OK) == 1 && draw(row, p, &t, true) == kQuit) return kQuit;
      continue;
    }
    const bool drawing = row.graph && answer == STAT_FORM_DRAW;
    if (answer != STAT_FORM_CALC && !drawing) continue;
    if (!execute(row, p, x, &t)) continue;
    if (!drawing) {
      if (show(row, p, x, t) == kQuit) return kQuit;
    } else if (!list && draw(row, p, &t, false) == kQuit) {
      return kQuit;
    }
  }
}
