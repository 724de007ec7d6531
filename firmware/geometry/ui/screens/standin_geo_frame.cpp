// Stand-in (branch wt-gu1a owns the real frame); see standin_geo_frame.h.
#include "firmware/geometry/ui/screens/standin_geo_frame.h"

#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/standin_geo_screen_flags.h"

// Does nothing without an editor, so it can run after the workspace is closed.
void geo_screen_restore() {
  if (geo_editor) geo_redraw(geo_editor);
}

void geo_view_set_bar(int32_t on) {
  // The flag changes even without an editor. Nothing is repainted here, so the new rectangle shows
  // at the next redraw.
  geo_bar_shown = on ? 1 : 0;
  if (geo_editor && geo_editor->holder) geo_editor->holder->pixels.bottom = on ? 163 : 191;
}
