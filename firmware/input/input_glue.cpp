// STAND-IN bodies until the popup layer's error box exists: the box is
// reported to the host's trace ("ERROR <code>") and, like the real box,
// waits for EXIT, AC/ON, LEFT, RIGHT or QUIT. Replace the body of
// input_error_box with err_report when it lands.
#include "firmware/input/input_glue.h"

#include <string>

#include "firmware/kernel/keys/key_read.h"
#include "host/core/display_words.h"
#include "host/core/host_message.h"

void input_error_box(int code) {
  if (code == 0) return;
  host_trace_text(0, 0, "error", "ERROR " + std::to_string(code));
  for (;;) {
    uint32_t key = 0;
    key_read_plain(&key);
    if (key == KEY_EXIT || key == KEY_AC || key == KEY_LEFT || key == KEY_RIGHT || key == KEY_QUIT) return;
  }
}

void input_save_cursor(InputCursorSave* s) {
  s->column = g_cursor.column;
  s->row = g_cursor.row;
  s->on = g_cursor.on;
  s->kind = g_cursor.kind;
  s->pixel_mode = g_cursor.pixel_mode;
  s->px_top = g_cursor.px_top;
  s->px_height = g_cursor.px_height;
}

void input_restore_cursor(const InputCursorSave* s) {
  g_cursor.column = s->column;
  g_cursor.row = s->row;
  g_cursor.kind = s->kind;
  g_cursor.pixel_mode = s->pixel_mode;
  g_cursor.px_top = s->px_top;
  g_cursor.px_height = s->px_height;
  g_cursor.on = s->on;
}
