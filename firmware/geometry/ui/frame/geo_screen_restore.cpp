// Making room for the bottom bar, and giving the screen back to the
// drawing when a Geometry sub-screen ends.
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/view/view_window.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_state.h"
#include "host/core/host_message.h"

namespace {
constexpr uint16_t kViewModeExpression = 16;

// Null without an editor or a window, so callers test the result.
view_window* holder() { return geo_editor ? geo_editor->holder : nullptr; }
}  // namespace

void geo_view_set_bar(uint32_t on) {
  view_window* w = holder();
  if (!w) return;
  // Works on a copy in which only the bottom edge changes, leaving the other edges as they are.
  CPRect area = w->area;
  area.bottom = on ? kGeoBarAreaBottom : kGeoFullArea.bottom;
  view_window_set_area(w, area);
}

void geo_view_repaint() {
  GeoEditorState* editor = geo_editor;
  view_window* w = holder();
  // Cleared even when there is no window to paint.
  if (editor) editor->drag_words[0] = editor->drag_words[1] = 0;
  if (!w) return;
  // Set for the repaint and cleared after it; without a view or context it stays set.
  w->resized = 1;
  if (w->view && w->context) {
    w->view->repaint(*w->context);
    w->resized = 0;
  }
}

void geo_screen_restore() {
  GeoEditorState* editor = geo_editor;
  view_window* w = holder();
  // A background picture in colour needs the host's 16-bit screen form.
  if (geo_document && geo_document->background_path[0] && w && w->context && w->context->mode == kViewModeExpression)
    disp_set_colour_mode(1);
  // The busy frame is left out when this word is 1.
  if (kern_ready_word != 1) {
    sbar_busy_show();
    sbar_mark_dirty();
  }
  if (editor) {
    editor->drag_words[0] = editor->drag_words[1] = 0;
    // Pending objects are drawn before the full repaint, and the bar after it, because the repaint
    // does not draw the bar.
    if (editor->pending_list && w && w->context)
      for (gobject* o : editor->pending)
        if (o) o->draw(*w->context, 0);
    geo_view_repaint();
    geo_editor_draw_bar(editor);
  }
  // Sent last, once all drawing is done, so the host shows the finished screen.
  if (geo_host_repaint) host_send_message(HM_REPAINT);
}
