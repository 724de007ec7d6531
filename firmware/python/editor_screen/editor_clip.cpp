// Clip mode: the arrows stretch a selection from the cursor; DEL deletes
// it, CUT and COPY put it on the clipboard; any other key ends the mode.
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/python/editor_screen/editor_screen.h"
#include "firmware/python/editor_screen/editor_session.h"
#include "host/core/host_screen.h"

namespace {
constexpr uint32_t kCut = 30051, kCopy = 30035;
}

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
      case PYEDIT_KEY_CLIP_UP:
      case PYEDIT_KEY_CLIP_LEFT:
      case PYEDIT_KEY_CLIP_RIGHT:
      case PYEDIT_KEY_CLIP_DOWN:
        pyedit_cursor_key(st, code);
        c.end_column = c.column;
        c.end_line = c.line;
        break;
      case KEY_DEL:
        pyedit_delete_selection(st);
        return KEY_DEL;
      case kCut:
        if (pyedit_copy_selection(c)) {
          pyedit_delete_selection(st);
          return kCut;
        }
        return KEY_EXIT;
      case kCopy:
        pyedit_selection_normalise(c);
        pyedit_copy_selection(c);
        return kCopy;
      default: return KEY_EXIT;
    }
  }
}
