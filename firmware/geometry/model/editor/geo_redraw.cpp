// The redraw every command ends with, and stopping the blink of the object
// that the front end makes blink with timer slot 9.
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/ui/frame/geo_frame.h"

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/kernel/timers/timers.h"

namespace {
constexpr int32_t kBlinkTimerSlot = 9;
}  // namespace

void geo_redraw(GeoEditorState* editor) {
  if (kern_ready_word != 1) sbar_busy_show();
  editor->blinking = nullptr;
  editor->second_redraw_word = 0;
  if (editor->blink_timer_running) geo_editor_stop_blink(editor);
  view_window* holder = editor->holder;
  if (holder) {
    holder->resized = 1;
    geo_redraw_prepare_marks(editor);
    if (holder->view && holder->context) {
      holder->view->repaint(*holder->context);
      holder->resized = 0;
    }
  }
  if (!editor->bottom_bar_guard) {
    editor->bottom_bar_guard = 1;
    geo_draw_bottom_bar();
  }
  editor->bottom_bar_guard = 0;
}

void geo_editor_stop_blink(GeoEditorState* editor) {
  // timer_delete stops the slot and erases its record; it does nothing
  // while the host holds its timer lock.
  timer_delete(kBlinkTimerSlot);
  view_window* holder = editor->holder;
  if (editor->blinking && holder && holder->context) {
    editor->blinking->draw_highlight(*holder->context, 0);
    editor->blinking->draw(*holder->context, 0);
  }
  editor->blink_timer_running = 0;
}

void geo_editor_draw_bar(GeoEditorState* editor) {
  if (editor->bottom_bar_guard) return;
  editor->bottom_bar_guard = 1;
  geo_draw_bottom_bar();
  editor->bottom_bar_guard = 0;
}
