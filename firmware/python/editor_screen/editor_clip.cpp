// Clip mode: the arrows stretch a selection from the cursor; DEL deletes
// it, CUT and COPY put it on the clipboard; any other key ends the mode.
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/python/editor_screen/editor_screen.h"
#include "firmware/python/editor_screen/editor_session.h"
#include "host/core/host_screen.h"

namespace {}

uint32_t pyedit_clip_mode(PyeditState& st) {
  PyeditCursor& c = st.cursor;
  c.anchor_column = c.end_column = c.column;
  c.anchor_line = c.end_line = c.line;
  for (;;) {
    pyedit_draw_screen(st, &c);
    g_cursor.on = 0;
    fkey_draw_bar();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) return KEY_EXIT;
    switch (code) {
      case KEY_CLIP_UP:
      case KEY_CLIP_LEFT:
      case KEY_CLIP_RIGHT:
      case KEY_CLIP_DOWN:
        pyedit_cursor_key(st, code);
        c.end_column = c.column;
        c.end_line = c.line;
        break;
      case KEY_DEL:
        pyedit_delete_selection(st);
        return KEY_DEL;
      case KEY_CUT:
        if (pyedit_copy_selection(c)) {
          pyedit_delete_selection(st);
          return KEY_CUT;
        }
        return KEY_EXIT;
      case KEY_COPY:
        pyedit_selection_normalise(c);
        pyedit_copy_selection(c);
        return KEY_COPY;
      default: return KEY_EXIT;
    }
  }
}
