// The two loops of the TEST and INTR bodies: the form, an execution on EXE
// (or DRAW), the result screen or the graph, and back to the form until
// the user leaves it.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/statapp/dist/stat_dist_body.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/results/stat_anova.h"
#include "firmware/statapp/store/stat_store.h"
#include "firmware/statapp/tests/stat_test_body.h"

namespace {
constexpr int kQuit = -1, kExit = -2, kReloadFailed = 0;
constexpr uint16_t kOneSampleZ = 53, kAnova = 52;

// The form of one turn: -1 or -2 when the user left it, else its answer.
int form(const TestBodyRow& row, StatParams* p, StatParamsX* x, TestTurn* t) {
  uint32_t kinds[kTestRowsMax] = {};
  const int answer = stat_param_form_turn(&t->cursor, &t->top, p, x, kinds, stat_test_form_rows(row, p, kinds));
  if (answer == STAT_FORM_QUIT) return kQuit;
  if (answer == STAT_FORM_EXIT) return kExit;
  return answer;
}

// The result screen of the last execution: kQuit, or 0 to go on.
int show(const TestBodyRow& row, StatParams* p, StatParamsX* x, const TestTurn& t) {
  const int answer = row.code == kAnova ? stat_show_anova(t.factors, t.interaction, t.table)
                                        : stat_show_results(&t.results, t.ids, row.label_column, p, x);
  return answer == STAT_SCREEN_QUIT ? kQuit : 0;
}

// The graph of the last execution, drawn anew or again: kQuit or the exit
// code of the graph screen.
int draw(const TestBodyRow& row, StatParams* p, TestTurn* t, bool redraw, int* exit_code) {
  if (!redraw)
    for (uint32_t i = 0; i < t->results.count; ++i) stat_keep_data_values(t->ids[i], &t->results.values[i], p);
  *exit_code = stat_test_draw(row.code, t->record, t->data, redraw ? kDistRedraw : kDistDraw);
  const int valid = stat_dist_graph_valid(*exit_code, redraw, t->graph_valid);
  if (valid == kDistGraphQuit) return kQuit;
  t->graph_valid = valid;
  return 0;
}

// The codes after a first drawing on which 1-Sample ZTest reloads.
bool reloads_after(int e) { return e == -11 || e == -14 || e == -6 || e == -2 || e == 0; }
}  // namespace

int stat_test_run(const TestBodyRow& row, StatParams* p, StatParamsX* x) {
  TestTurn t;
  const int16_t code = stat_get(p, STAT_CODE);
  for (;;) {
    // Reloaded each turn; a missing item leaves the records in hand.
    stat_params_read(p, x);
    stat_set(p, STAT_CODE, code);
    stat_set(p, STAT_GRAPH_OK, static_cast<int16_t>(t.graph_valid));
    const int answer = form(row, p, x, &t);
    if (answer == kQuit || answer == kExit) return answer;
    int e = 0;
    if (answer == STAT_FORM_REDRAW_GRAPH) {
      if (row.graph && stat_get(p, STAT_GRAPH_OK) == 1 && draw(row, p, &t, true, &e) == kQuit) return kQuit;
      continue;
    }
    const bool drawing = answer == STAT_FORM_DRAW && row.graph;
    if (answer != STAT_FORM_CALC && !drawing) continue;
    if (!row.execute(row, p, x, &t)) continue;
    if (!drawing) {
      if (show(row, p, x, t) == kQuit) return kQuit;
      continue;
    }
    if (draw(row, p, &t, false, &e) == kQuit) return kQuit;
    if (row.code == kOneSampleZ && reloads_after(e) && stat_params_read(p, x) != 0) {
      err_show_box(kStatStoreMemory, 1);
      return kReloadFailed;
    }
  }
}

int stat_intr_run(const TestBodyRow& row, StatParams* p, StatParamsX* x) {
  TestTurn t;
  for (;;) {
    const int answer = form(row, p, x, &t);
    if (answer == kQuit || answer == kExit) return answer;
    if (answer != STAT_FORM_CALC) continue;
    if (row.execute(row, p, x, &t) && show(row, p, x, t) == kQuit) return kQuit;
  }
}
