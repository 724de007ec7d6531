// The one-line value editor of the table screens.
#include "firmware/sheetapp/valueline/edit_line.h"

#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/expr/entry/expr_evaluate_text.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/sheetapp/valueline/value_line.h"
#include "host/core/host_settings.h"
#include "registry/error_codes.h"

// Keeps one line of editable text in a TableEditLine and turns it into a value. A caller starts
// the line, may fill it from a value, then calls table_line_key in a loop, which draws, reads a
// key and applies it to the buffer, and finally evaluates. Cursor and scroll live in the struct
// and are carried from one call to the next, so table_line_start must come first.
void table_line_start(TableEditLine* line, int capacity, int y, int first_column, int last_column) {
  std::memset(line, 0, sizeof *line);
  line->capacity = capacity < kEditLineMost ? capacity : kEditLineMost;
  line->y = y, line->first_column = first_column, line->last_column = last_column;
}

void table_line_set_value(TableEditLine* line, const CalcValue* value) {
  shown_value_fill(&line->shown, value, line->buf, line->capacity);
  line->cursor = input_text_length(line->buf);
}

void table_line_draw(TableEditLine* line) {
  // The scroll that the drawing settles on is kept, as the next draw and the cursor keys start
  // from it.
  line->scroll = input_draw_line(0, line->buf, line->scroll, line->cursor, line->cursor, line->first_column, line->y,
                                 line->last_column, 0, 0, 0);
}

void table_line_put(TableEditLine* line, uint32_t code) {
  line->cursor = input_put_char(line->cursor, line->buf, line->capacity, code);
}

bool table_line_edit_key(TableEditLine* line, uint32_t code) {
  switch (code) {
    case KEY_AC:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_DEL:
    case KEY_PASTE:
    case KEY_CLIP_LEFT:
    case KEY_CLIP_RIGHT:
      input_cursor_keys(&line->cursor, code, &line->scroll, line->buf, line->capacity, line->first_column, line->y, 0,
                        line->last_column, 0, 0);
      return true;
    default:
      return false;
  }
}

uint32_t table_line_key(TableEditLine* line, bool units) {
  table_line_draw(line);
  uint32_t code = 0;
  if (key_read(&code, 0, nullptr)) {
    table_line_put(line, code);
    return 0;
  }
  if (code == KEY_XTHETAT) {
    table_line_put(line, key_xthetat_token());
    return 0;
  }
  if (table_line_edit_key(line, code)) return 0;
  if (units && unit_popup_key(code)) {
    // In examination mode the unit key is still swallowed: 0 is returned, but nothing is
    // converted.
    if (host_exam_state.load() != EXAM_ON) unit_popup_convert_key(code);
    return 0;
  }
  return code;
}

bool table_line_evaluate(TableEditLine* line, CalcValue* value, int kind) {
  // Must precede the evaluation: the text may show a surd or pi form as decimals, and evaluating
  // those would lose the exact form.
  if (shown_value_unchanged(&line->shown, line->buf, value)) return true;
  *value = {};
  const char* at = line->buf;
  int ok;
  {
    // The inner block ends the exact-form setting before any error is reported.
    ExactFormScope exact;
    ok = expr_evaluate(&at, value->b, kind);
  }
  if (ok) return true;
  err_report(val_is_error(value->b) ? value->b[1] : ERR_NONE);
  // expr_evaluate moves `at` along the text; stopping at buf + 4 puts the cursor at 4.
  line->cursor = static_cast<int>(at - line->buf);
  return false;
}
