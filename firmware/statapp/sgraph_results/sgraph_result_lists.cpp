// The title of a result screen and the scrolling 1-Variable and 2-Variable
// lists: six rows of label, "=" and value over the stored results.
#include <cstdio>

#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/sgraph_results/sgraph_result_common.h"
#include "firmware/statapp/sgraph_results/sgraph_results.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "registry/message_ids.h"

namespace {
// Prints result titles and draws the two scrolling lists as a window of six rows. The caller gets
// the row count from sgraph_result_title and passes it back as `total` with a 1-based `first`;
// each show function clears the rows, maps them to list indexes, draws label and value, and adds
// the scroll marks last.
constexpr int kTitleColour = 1;
constexpr int kModeList = 1;  // "STATV1"
// kOneVarTail is the 11 fixed rows plus the two closing rows, the number of modes and their
// frequency.
constexpr int kOneVarFixed = 11, kOneVarTail = 13, kTwoVarRows = 16;
constexpr int kCodeModeFreq = 27;
// Value codes of the list rows, in row order.
constexpr int kOneVarCodes[kOneVarFixed] = {2, 3, 4, 5, 6, 1, 7, 24, 25, 26, 8};
// Entry i belongs to the label message MSG_TWO_VAR_FIRST + i, so codes and messages have to keep
// the same order.
constexpr int kTwoVarCodes[kTwoVarRows] = {2, 3, 4, 5, 6, 1, 9, 10, 11, 12, 13, 16, 7, 8, 14, 15};

struct TitleRow {
  int kind;
  int32_t message;
  int rows;  // -1: the mode count (+ 13 for 1-Variable)
};
constexpr TitleRow kTitles[] = {
    {20, MSG_1_VARIABLE, -1},         {21, MSG_2_VARIABLE, kTwoVarRows},
    {19, MSG_SGRAPH_MODE, -1},        {9, MSG_SGRAPH_LINEARREG_A_X_B, 6},
    {10, MSG_SGRAPH_MED_MED, 3},      {11, MSG_SGRAPH_QUADREG, 6},
    {12, MSG_SGRAPH_CUBICREG, 7},     {13, MSG_QUARTREG, 8},
    {14, MSG_SGRAPH_LOGREG, 5},       {15, MSG_SGRAPH_EXPREG_A_E_BX, 5},
    {16, MSG_SGRAPH_POWERREG, 5},     {17, MSG_SGRAPH_SINREG, 4},
    {18, MSG_SGRAPH_LOGISTICREG, 4},  {25, MSG_SGRAPH_LINEARREG_A_B_X, 6},
    {26, MSG_SGRAPH_EXPREG_A_B_X, 5},
};

int mode_count() { return static_cast<int>(var_list_dim(kStatvCode, kModeList)); }

// Rows 2..7 cleared white, with the strip of the marks' column.
void clear_value_area() {
  // The six rows of 24 pixels cover y 48 to 191 here, while sgraph_row_y(2) is 24: these
  // rectangles count from 24 pixels above the work area. The strip starts at x 378, where the
  // value field ends.
  const FillRectDesc rows = {0, 48, 383, 191, 3};
  const FillRectDesc strip = {378, 24, 383, 191, 3};
  disp_fill_rect(&rows, FILL_VIDEO, palette_colour(7));
  disp_fill_rect(&strip, FILL_VIDEO, palette_colour(7));
}

void label_row(int row, int32_t label) {
  msg_print_xy(0, sgraph_row_y(row), label, 0, 0, 0);
  sgraph_result_equals(row);
}

// The stored value of a code, "Read Error" when there is none, nothing for
// an error value.
void stored_value_row(int row, int code) {
  CalcValue v = {};
  if (var_stat_result_value(code, &v) < 0) {
    msg_print_xy(kResultClipColumn, sgraph_row_y(row), MSG_READ_ERROR, 0, 0, kResultCell * kResultValueColumn);
    return;
  }
  if (!val_is_error(v.b)) sgraph_result_value(row, v);
}

void one_var_row(int row, int i, int total) {
  // The closing rows are found from the end because the number of modes varies. With two modes
  // total is 15: indexes 0 to 10 are fixed rows, 11 and 12 the modes, 13 the count (15 - 13 = 2)
  // and 14 the frequency.
  if (i == total - 2) {
    label_row(row, MSG_MOD_N);
    char count[16];
    std::snprintf(count, sizeof count, "%d", total - kOneVarTail);
    sgraph_result_text(row, count);
    return;
  }
  if (i == total - 1) {
    label_row(row, MSG_MOD_F);
    stored_value_row(row, kCodeModeFreq);
    return;
  }
  if (i < kOneVarFixed) {
    label_row(row, MSG_ONE_VAR_FIRST + i);
    stored_value_row(row, kOneVarCodes[i]);
    return;
  }
  label_row(row, MSG_MOD);
  CalcValue v = {};
  // List elements count from 1, so index 11, the first row after the fixed ones, reads element 1.
  if (var_list_get(kStatvCode, kModeList, static_cast<uint32_t>(i - kOneVarFixed + 1), &v) != 0)
    msg_print_xy(kResultClipColumn, sgraph_row_y(row), MSG_READ_ERROR, 0, 0, kResultCell * kResultValueColumn);
  else if (!val_is_error(v.b))
    sgraph_result_value(row, v);
}

void marks(int first, int total) {
  if (first != 1) sgraph_result_mark(2, true);
  // The last window starts at total - 5: with 15 rows, first 10 shows rows 10 to 15 and needs no
  // down mark.
  if (first != total - 5) sgraph_result_mark(7, false);
}
}  // namespace

int sgraph_result_title(int kind) {
  for (const TitleRow& t : kTitles) {
    if (t.kind != kind) continue;
    msg_print_cell_clipped(t.message, 1, 1, kResultClipColumn, kTitleColour);
    if (t.rows >= 0) return t.rows;
    // With two modes this gives 2 for the mode kind and 15 for 1-Variable.
    return mode_count() + (kind == kResultOneVar ? kOneVarTail : 0);
  }
  return 0;
}

void sgraph_show_one_var(int first, int total) {
  clear_value_area();
  for (int row = 2; row <= 7; ++row) {
    // Turns the 1-based first row into a 0-based index: first 1 gives 0 in row 2 and 5 in row 7.
    const int i = first - 3 + row;
    if (i >= 0 && i < total) one_var_row(row, i, total);
  }
  marks(first, total);
}

void sgraph_show_two_var(int first, int total) {
  clear_value_area();
  for (int row = 2; row <= 7; ++row) {
    const int i = first - 3 + row;
    // The bound is the size of the code table; `total` only decides the marks here.
    if (i < 0 || i >= kTwoVarRows) continue;
    label_row(row, MSG_TWO_VAR_FIRST + i);
    stored_value_row(row, kTwoVarCodes[i]);
  }
  marks(first, total);
}
