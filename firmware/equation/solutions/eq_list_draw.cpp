// Drawing the solution list: the selected solution's full value at the
// bottom, then the window of names and values fitted around it.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/equation/editor/eq_editor.h"
#include "firmware/equation/solutions/eq_solutions.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/key_queue.h"
#include "registry/error_codes.h"

namespace {
constexpr int kInk = 0, kPaper = 7;
constexpr int kListTop = 24, kLineHeight = 24, kValueLine = 144, kBottom = 167, kScreenRight = 383;
constexpr int kCharWidth = 18, kFieldChars = 14;
// The work area starts under the status bar: its row 168 is screen row 192.
constexpr int kValueBottom = 168;
constexpr uint8_t kComplexPolar = 2;

bool form_key(uint32_t key) { return key == KEY_FD || key == KEY_SHIFT_FD; }

// A 2-D text right-aligned, its last row on work-area row 167 (screen row
// 191), where a one-line value ends too; the extra lines.
uint32_t draw_selected_2d(const char* text) {
  MathEditBuffer buffer = {};
  str_copy_n(kMathBufferSize - 1, reinterpret_cast<char*>(buffer.text), text);
  MathBufferScope keep(buffer.text);
  MathBox box = {};
  if (!mathio_fits(buffer.text, &box)) return 0;
  uint16_t cursor = 0;
  const int x = box.width < kMathLineWidth ? kMathLineWidth - box.width : 0;
  mathio_insert_token_into(&buffer, x, false, &cursor, kValueBottom - box.height, false, true, false, &box);
  disp_cursor_off();
  return box.height > 0 ? static_cast<uint32_t>((box.height - 1) / kLineHeight) : 0;
}

// The selected solution's value: a 2-D text (natural display) by the 2-D
// editor, else its one-line text right-aligned on row 144, or on rows 120
// and 144 when the formatter broke it in two; the extra lines it takes. A
// value without 2-D structure is drawn from its one-line text too: the 2-D
// bytes hold tokens the print font has no glyphs for, and no line break.
uint32_t draw_selected_value(const CalcValue* value, const char* text) {
  if (g_setup_record[SETUP_INPUT_MODE] == 0 && str_length(text) < kMathBufferSize &&
      mathio_has_structure(reinterpret_cast<const uint8_t*>(text)))
    return draw_selected_2d(text);
  char first[kAnswerTextSize];
  eq_answer_line(value, first);
  char* second = const_cast<char*>(str_find_char(first, '\r'));
  if (second) *second++ = 0;
  const char* rows[2] = {second ? first : nullptr, second ? second : first};
  for (int i = 0; i < 2; ++i) {
    if (!rows[i]) continue;
    const int y = kValueLine - kLineHeight * (1 - i);
    const int width = kCharWidth * str_char_count(rows[i]);
    disp_print_xy(width <= kScreenRight ? kScreenRight + 1 - width : 0, y, rows[i], 0, -1, palette_colour(kInk),
                  palette_colour(kPaper), 1);
  }
  return second ? 1 : 0;
}

void draw_rows(uint32_t n, const EqListWindow* w, const CalcValue (*values)[kEqWindowColumns]) {
  for (uint32_t r = 0; r < w->visible; ++r) {
    const int y = kListTop + kLineHeight * static_cast<int>(r);
    const bool cursor = r == w->cursor;
    disp_fill_rect_area(0, y, kScreenRight, y + kLineHeight - 1, 1, cursor ? kInk : kPaper);
    char name[12], text[kFmtTextSize];
    eq_unknown_name(n, w->first + r + 1, name);
    if (g_setup_record[SETUP_COMPLEX] == kComplexPolar)
      fmt_value_14_frac(&values[r][0], text);
    else
      fmt_value_14(&values[r][0], text);
    const uint16_t fg = palette_colour(cursor ? kPaper : kInk), bg = palette_colour(cursor ? kInk : kPaper);
    disp_print_xy(0, y, name, 0, -1, fg, bg, 1);
    disp_print_xy(kScreenRight + 1 - kCharWidth * kFieldChars, y, text, 0, -1, fg, bg, 1);
  }
}

bool read_rows(const EqListWindow* w, CalcValue (*values)[kEqWindowColumns]) {
  return eq_read_window(kMatSimlResult, values, w->first + 1, 1, w->visible, 1);
}
}  // namespace

int eq_solution_list(AnswerDisplayRecord* record, uint32_t n, EqListWindow* w, uint32_t key) {
  static CalcValue values[kEqListRows][kEqWindowColumns];
  const AnswerDisplayRecord record_on_entry = *record;
  const EqListWindow window_on_entry = *w;
  disp_clear_rect(0, kListTop, kScreenRight, kBottom + 1);
  expr_arm_breaks();
  if (g_setup_record[SETUP_COMPLEX] == kComplexPolar && form_key(key)) sbar_busy_show();
  bool switch_form = form_key(key);
  for (;;) {
    if (sbar_busy_shown()) sbar_busy_draw(sbar_busy_tick());
    if (g_break_request) {
      g_break_request = 0;
      *record = record_on_entry;
      *w = window_on_entry;
      read_rows(w, values);
      err_report(ERR_BREAK);
      return 0;
    }
    const uint32_t sel = w->first + w->cursor;
    CalcValue value{};
    if (var_mat_get(kMatSimlResult, &value, sel + 1, 1, 1) != 0) return 0;
    char text[kAnswerTextSize];
    if (switch_form) {
      *record = record_on_entry;
      eq_format_result(record, &value, key, text);
      switch_form = false;
    } else {
      if (record->bytes[ANSWER_EXACT_KIND] == 0) record->bytes[ANSWER_FORMAT] = 0;
      eq_layout_answer(&value, record, text);
    }
    const uint32_t extra = draw_selected_value(&value, text);
    eq_fit_window(n, extra, key, w);
    if (!read_rows(w, values)) return 0;
    if (w->first + w->cursor == sel) break;
    disp_clear_rect(0, kValueLine - kLineHeight * 2, kScreenRight, kBottom);
  }
  draw_rows(n, w, values);
  return 1;
}
