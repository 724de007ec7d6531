// The animation timer's key on the firmware thread: one step of playback,
// the figure recomputed and redrawn, playback stopped after the last step.
#include "firmware/geometry/model/animation/geo_anim_playback.h"
#include "firmware/geometry/model/animation/geo_animation_set.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"

bool geo_workspace_tick_key(uint32_t key) {
  if (key != kGeoAnimTickKey) return false;
  GeoEditorState* editor = geo_editor;
  GeometryDocument* doc = editor ? editor->document : nullptr;
  // A key queued before playback stopped (the stop clears the flag) or
  // after the workspace went away is dropped.
  if (!doc || !editor->playing || !g_geo_anim_tick_pending.exchange(0)) return true;
  if (!geo_anim_tick(&doc->animations)) {
    // The stop puts the points back where the steps say and redraws.
    geo_anim_stop(doc, editor);
    return true;
  }
  geo_doc_update(&doc->store);
  geo_redraw(editor);
  return true;
}
