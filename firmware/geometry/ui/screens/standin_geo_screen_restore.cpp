// Stand-in (branch wt-gu1a owns the real frame); see
// standin_geo_screen_restore.h.
#include "firmware/geometry/ui/screens/standin_geo_screen_restore.h"

#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/ui/geo_globals.h"

void geo_screen_restore() {
  if (geo_editor) geo_redraw(geo_editor);
}
