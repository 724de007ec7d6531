/*
 * Carries out the user's commands to add an animation, trace the selected points and start
 * playback. Each command rebuilds the document's lists before it looks at the selection or the
 * animations, and a refused request ends in a message box. Adding and starting first stop a
 * running animation.
 */
#include "firmware/geometry/model/commands/geo_anim_commands.h"

#include <vector>

#include "firmware/geometry/model/animation/geo_anim_playback.h"
#include "firmware/geometry/model/animation/geo_animation_edit.h"
#include "firmware/geometry/model/animation/geo_animation_set.h"
#include "firmware/geometry/model/commands/geo_cmd_box.h"
#include "firmware/geometry/model/commands/geo_cmd_refresh.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "registry/error_codes.h"
#include "registry/geometry_message_ids.h"

namespace geo_model {
namespace {
// Walking the list uses its own cursor, so the points are gathered into a separate vector before
// any trace is added.
std::vector<gobject*> selected_points(gob_list& display) {
  std::vector<gobject*> out;
  for (gobject* o = display.first(); o; o = display.next())
    if (o->is_selected() && dynamic_cast<gpoint*>(o)) out.push_back(o);
  return out;
}
}  // namespace

void geo_cmd_add_animation(GeometryDocument* doc, int32_t replace) {
  geo_anim_stop(doc, geo_cmd_editor_of(doc));
  geo_doc_rebuild_lists(doc);
  gobject* animation = doc->selection ? doc->selection->add_animation(doc) : nullptr;
  if (!animation) {
    geo_cmd_box(GEO_MSG_APPLICABLE_BOX, 4);
    return;
  }
  GeoAnimationSet* set = &doc->animations;
  // The new animation is made before the old ones are removed, so a selection that cannot be
  // animated leaves them in place. Replacing needs no check of the limit.
  if (replace) {
    geo_anim_remove_all(doc);
  } else if (set->animations.count >= kGeoAnimMaxAnimations) {
    // The animation has not joined the document yet, so it is deleted here directly; after
    // geo_doc_add_object it has to be taken out through the document.
    delete animation;
    geo_cmd_box(GEO_MSG_TOO_MANY_ANIMATIONS, 3);
    return;
  }
  geo_doc_add_object(doc, animation);
  if (geo_doc_update(&doc->store) != 0) {
    // Not undoable: the animation never was.
    geo_doc_remove_object(&doc->store, animation);
    geo_cmd_box(GEO_MSG_CANNOT_ADD, 3);
    return;
  }
  set->animations.append(animation);
  geo_anim_set_steps(set, set->steps);
  geo_anim_sync_step(set);
  set->changed = 1;
  geo_doc_update(&doc->store);
  geo_cmd_refresh(doc);
}

void geo_cmd_trace(GeometryDocument* doc) {
  geo_doc_rebuild_lists(doc);
  const std::vector<gobject*> points = selected_points(doc->store.display_list);
  if (points.empty()) {
    geo_cmd_box(GEO_MSG_POINTS, 4);
    return;
  }
  // Old traces go only once there are points to trace, so an empty selection keeps them.
  geo_anim_remove_traces(doc);
  for (gobject* p : points) {
    if (doc->animations.trace_count() >= kGeoAnimMaxTraces) {
      geo_cmd_box(GEO_MSG_TOO_MANY_TRACES, 3);
      // Too many points leave no traces at all, rather than the first few.
      geo_anim_remove_traces(doc);
      return;
    }
    geo_anim_add_trace(doc, p);
  }
}

int32_t geo_cmd_anim_go(GeometryDocument* doc, GeoEditorState* editor, int32_t mode) {
  geo_anim_stop(doc, editor);
  geo_doc_rebuild_lists(doc);
  if (!doc->animations.animations.first()) {
    geo_cmd_box(GEO_MSG_CONFIGURE, 4);
    return kGeoAnimNoAnimation;
  }
  // The selection is cleared only after an animation is known to exist, so a refused start keeps
  // it.
  if (editor) geo_editor_deselect_all(editor);
  const GeoAnimGoResult r = geo_anim_go(doc, editor, mode);
  // Only a bad range is reported here; the result goes back to the caller in every case.
  if (r == kGeoAnimBadRange) {
    geo_error_box(ERR_RANGE);
  }
  return r;
}
}  // namespace geo_model
