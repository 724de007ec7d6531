// The ANOVA table screen: a row a source (A, B, AB, ERR), the columns df,
// ss, ms, F and P, three at a time.

#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/results/stat_anova.h"
#include "firmware/statapp/results/stat_grid.h"
#include "firmware/statapp/results/stat_results.h"
#include "firmware/statapp/results/stat_screen_frame.h"
#include "firmware/statapp/store/stat_store.h"
#include "firmware/statapp/tests/stat_test_body.h"
#include "registry/message_ids.h"

namespace {
constexpr int32_t kTitle = 262;  // "ANOVA"
constexpr int32_t kHeads[kStatAnovaColumns] = {MSG_DF, MSG_SS, MSG_MS, MSG_F, MSG_P_1413};
constexpr int32_t kRowA = 1404, kRowB = 1414, kRowAB = 1415, kRowErr = 1405;

constexpr int kColumnF = 3, kColumnP = 4;

struct Table {
  const BcdReal* values;
  int32_t labels[4];
  int error_row;
};

// The error row has no F and no p: those cells stay empty, and nothing is
// shown below the grid when one is selected.
bool cell(const void* ctx, int row, int column, BcdReal* out) {
  const Table* t = static_cast<const Table*>(ctx);
  if (row == t->error_row && (column == kColumnF || column == kColumnP)) return false;
  *out = t->values[row * kStatAnovaColumns + column];
  return true;
}

void head(const void*, int column, MsgText* out) { msg_get(kHeads[column], out); }
void row_label(const void* ctx, int row, MsgText* out) { msg_get(static_cast<const Table*>(ctx)->labels[row], out); }

StatGrid grid_of(int factors, int interaction) {
  return {stat_anova_rows(factors, interaction), kStatAnovaColumns, 4, 3, false, 0, 0, 0, 0};
}

// The first view of a computed record's table.
void draw_record(int factors, const void* record) {
  BcdReal values[4 * kStatAnovaColumns] = {};
  int interaction = 0;
  stat_test_anova_table(factors, record, values, &interaction);
  Table t = {values, {}, stat_anova_rows(factors, interaction) - 1};
  stat_anova_row_labels(factors, interaction, t.labels);
  const StatGrid g = grid_of(factors, interaction);
  const StatGridView view = {0, kTitle, head, row_label, cell, &t};
  stat_grid_draw(&g, &view);
}
}  // namespace

void stat_anova_row_labels(int factors, int interaction, int32_t out[4]) {
  const int rows = stat_anova_rows(factors, interaction);
  out[0] = kRowA;
  out[1] = rows == 2 ? kRowErr : kRowB;
  out[2] = rows == 3 ? kRowErr : kRowAB;
  out[3] = kRowErr;
}

int stat_show_anova(int factors, int interaction, const BcdReal* table) {
  Table t = {table, {}, stat_anova_rows(factors, interaction) - 1};
  stat_anova_row_labels(factors, interaction, t.labels);
  StatGrid g = grid_of(factors, interaction);
  const StatGridView view = {0, kTitle, head, row_label, cell, &t};
  return stat_grid_screen(&g, &view, false);
}

void stat_anova_table(const void* record) { draw_record(1, record); }

void stat_anova2_table(const void* record) { draw_record(2, record); }
