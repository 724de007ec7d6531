// The list screens of the DIST commands run on List data: "0LIST0" alone
// in five rows, or the two or three result lists side by side in four rows
// under their heads.
#include <cstring>

#include "firmware/number/value/calc_value.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/results/stat_grid.h"
#include "firmware/statapp/results/stat_results.h"
#include "firmware/statapp/results/stat_screen_frame.h"
#include "firmware/storage/lists/lists.h"

namespace {
struct Lists {
  const StatResultColumn* columns;
  int count;
};

bool cell(const void* ctx, int row, int column, BcdReal* out) {
  const auto* l = static_cast<const Lists*>(ctx);
  const ResultList list = l->columns[column].list;
  CalcValue v = {};
  if (var_list_get(list.file, list.number, static_cast<uint32_t>(row + 1), &v) != 0) return false;
  std::memcpy(out->bytes, v.b, sizeof out->bytes);
  return true;
}

void head(const void* ctx, int column, MsgText* out) {
  msg_get(static_cast<const Lists*>(ctx)->columns[column].label, out);
}

int show(uint32_t code, const StatResultColumn columns[], int count, bool heads) {
  Lists lists = {columns, count};
  int rows = 0;
  for (int i = 0; i < count; ++i) {
    const int n = static_cast<int>(var_list_dim(columns[i].list.file, columns[i].list.number));
    if (n > rows) rows = n;
  }
  StatGrid g = {rows, count, heads ? 4 : 5, count < 3 ? count : 3, true, 0, 0, 0, 0};
  const StatGridView view = {code, 0, heads ? head : nullptr, nullptr, cell, &lists};
  return stat_grid_screen(&g, &view, !heads);
}
}  // namespace

int stat_show_result_list(uint32_t code) {
  const StatResultColumn answer = {{0, 0}, 0};
  return show(code, &answer, 1, false);
}

int stat_show_result_lists(uint32_t code, const StatResultColumn columns[], int count) {
  return show(code, columns, count, true);
}
