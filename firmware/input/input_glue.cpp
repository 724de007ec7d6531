#include "firmware/input/input_glue.h"

#include "firmware/dialogs/dialog_input.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/input/input.h"

void input_error_box(int code) { err_report(static_cast<uint32_t>(code)); }

void input_save_cursor(InputCursorSave* s) {
  disp_save_cursor(&s->text);
  s->graph_x = g_graph_cursor.x;
  s->graph_y = g_graph_cursor.y;
}

void input_restore_cursor(const InputCursorSave* s) {
  disp_restore_cursor(&s->text);
  g_graph_cursor.x = s->graph_x;
  g_graph_cursor.y = s->graph_y;
}

void input_install_dialog_reader() {
  static_assert(INPUT_ACCEPTED == kDialogInputAccepted);
  g_dialog_input = {input_read_line_alt,
                    [](int y, int first_column, int last_column, int max_length, int brackets, char* dst, int cursor) {
                      return input_read_digits({y, first_column, last_column, max_length, brackets}, dst, cursor);
                    }};
}
