/*
 * Passes error codes on to err_report and copies the text cursor's state and the graph cursor's
 * position to and from a caller's InputCursorSave.
 */
#include "firmware/input/input_glue.h"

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
