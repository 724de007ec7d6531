/*
 * Brackets the life of a box: begin records the chosen cursors, may push the screen area, and
 * draws the frame; end undoes that from the same PopupSession. Nested sessions must end in reverse
 * order, because popup_close pops whatever level is on top.
 */
#include "firmware/dialogs/popup/popup_session.h"

#include "firmware/kernel/keys/key_read.h"

void popup_session_begin(PopupSession* s, int saves, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int push,
                         PopupFrameFn frame) {
  s->saves = saves;
  if (saves & POPUP_SAVE_CURSOR) popup_save_cursor(&s->cursor);
  if (saves & POPUP_SAVE_GRAPH) {
    s->graph = g_graph_cursor;
    g_graph_cursor.shown = 0;
  }
  if (saves & POPUP_SAVE_CURSOR) disp_cursor_off();
  // The push must come before the frame is drawn, or the snapshot would contain the box itself.
  s->pushed = push ? popup_save_area(x1, y1, x2, y2) : 0;
  (frame ? frame : popup_draw_frame)(x1, y1, x2, y2);
}

void popup_session_begin_size(PopupSession* s, int saves, int size, int push) {
  const PopupSize& p = kPopupSizes[popup_size_valid(size) ? size : 4];
  popup_session_begin(s, saves, kPopupLeft, p.top, kPopupRight, p.bottom, push);
}

void popup_session_end(PopupSession* s) {
  if (s->pushed) popup_close();
  s->pushed = 0;
  // popup_close leaves the cursor as it finds it, here switched off, so the saved one goes back
  // afterwards.
  if (s->saves & POPUP_SAVE_CURSOR) disp_restore_cursor(&s->cursor);
  if (s->saves & POPUP_SAVE_GRAPH) g_graph_cursor = s->graph;
}

uint32_t popup_wait_keys(const uint32_t* keys, int count) {
  for (;;) {
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr) != 0) continue;  // a character
    for (int i = 0; i < count; ++i)
      if (keys[i] == code) return code;
  }
}
