/*
 * Creates the document's annotations and adds each one to its object store and display list. An
 * object is allocated without throwing, named if it needs a name, styled and then placed, and a
 * failed allocation comes back as null. The public text, expression and measurement functions call
 * geo_doc_rebuild_lists first, while geo_doc_new_attached_angle leaves that to its caller, so that
 * a mark and its label share one undo point. The two commands at the end also update the editor
 * that shows the document.
 */
#include "firmware/geometry/model/commands/geo_annotation_commands.h"

#include <new>

#include "firmware/geometry/model/commands/geo_cmd_box.h"
#include "firmware/geometry/model/commands/geo_cmd_refresh.h"
#include "firmware/geometry/model/commands/geo_doc_commands.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/attached_angle.h"
#include "firmware/geometry/ui/annotations/gexpression.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/selection/geo_selection_codes.h"
#include "registry/geometry_message_ids.h"

namespace {
constexpr char kExpressionLabel[] = "EXPR=";
// The next side of a mark between two segments that share an end.
constexpr uint32_t kRightAngleStep[4] = {1, 3, 0, 2};

GeoPoint origin() { return {geo_num_zero(), geo_num_zero()}; }

// Style, then added and shown.
void place(GeometryDocument* doc, gobject* o) {
  // The style goes on before the object enters the store and the display list, so it is never
  // listed unstyled.
  geo_doc_apply_style(doc, o);
  geo_doc_add_object(doc, o);
  doc->store.display_list.append(o);
}

void name_from_generator(GeometryDocument* doc, gobject* o) {
  char name[kGeoGeneratedNameSize];
  o->set_name(doc->names->slot(kGeoMeasurementNameSlot)->next_name(name));
}

// The measurement without the undo point.
gmeasurement* new_measurement(GeometryDocument* doc, const GeoPoint& at, int32_t kind) {
  GeometrySelection* s = doc->selection;
  if (!s) return nullptr;
  gmeasurement* m = new (std::nothrow) gmeasurement(at, s, kind);
  if (!m) return nullptr;
  AttachmentBehavior* a = m->attachment();
  // Only selections that give a number or coordinates use up a generated name, and an attachment
  // can decline it; without an attachment the name is given.
  if ((s->kind_is_numeric() || s->kind_is_coordinates()) && (!a || a->wants_name())) name_from_generator(doc, m);
  m->set_text("");
  place(doc, m);
  return m;
}

// Whether the two measurements measure the same two objects, in either
// order.
bool same_pair(gmeasurement* a, gmeasurement* b) {
  GeometrySelection* s = a->selection();
  GeometrySelection* t = b->selection();
  if (!s || !t) return false;
  gobject *a0 = s->entity(0), *a1 = s->entity(1), *b0 = t->entity(0), *b1 = t->entity(1);
  // A mark on (A, B) matches one on (B, A) as well as one on (A, B).
  return (a0 == b0 && a1 == b1) || (a0 == b1 && a1 == b0);
}
}  // namespace

gannotation* geo_doc_add_text(GeometryDocument* doc, const GeoPoint& at, const char* text) {
  geo_doc_rebuild_lists(doc);
  gannotation* a = new (std::nothrow) gannotation(at);
  if (!a) return nullptr;
  a->set_text(text);
  place(doc, a);
  return a;
}

gexpression* geo_doc_add_expression(GeometryDocument* doc, const GeoPoint& at) {
  geo_doc_rebuild_lists(doc);
  gexpression* e = new (std::nothrow) gexpression(at);
  if (!e) return nullptr;
  name_from_generator(doc, e);
  e->set_text(kExpressionLabel);
  place(doc, e);
  return e;
}

gmeasurement* geo_doc_add_measurement(GeometryDocument* doc, const GeoPoint& at, int32_t attachment_kind) {
  // Tested before the undo point is taken, so a call without a selection leaves the undo state
  // alone.
  if (!doc->selection) return nullptr;
  geo_doc_rebuild_lists(doc);
  return new_measurement(doc, at, attachment_kind);
}

gmeasurement* geo_doc_new_attached_angle(GeometryDocument* doc, int32_t variant) {
  if (!doc->selection) return nullptr;
  // This changes the document's own selection, and must happen before the measurement is built
  // from it; the kind stays Angle afterwards.
  doc->selection->set_kind(kKindAngle);
  return new_measurement(doc, origin(), variant);
}

gmeasurement* geo_doc_find_attachment_clash(GeometryDocument* doc, gmeasurement* mark, uint32_t side) {
  for (gobject* o : doc->store.all_objects.members()) {
    // The mark is already in the store when this runs and would otherwise clash with itself. The
    // tag test also guards the cast that follows.
    if (o == mark || o->class_tag() != kGeoTagMeasurement) continue;
    gmeasurement* other = static_cast<gmeasurement*>(o);
    AttachedAngleSymbol* symbol = geo_angle_mark_of(other);
    // geo_angle_mark_of gives null for a measurement that carries no angle mark, and such a
    // measurement takes up no side.
    if (symbol && symbol->angle_side == side && same_pair(mark, other)) return other;
  }
  return nullptr;
}

namespace geo_model {

void geo_cmd_attached_angle(GeometryDocument* doc) {
  GeoEditorState* editor = geo_model::geo_cmd_editor_of(doc);
  // Cleared before the selection is checked, so a refused or failed command does not leave an
  // earlier pair in the editor.
  if (editor) editor->attached_angles[0] = editor->attached_angles[1] = nullptr;
  const int32_t code = doc->selection ? doc->selection->menu_code() : 0;
  if (code != kMenuLineAndLine && code != kMenuSegmentAndSegment) {
    geo_cmd_box(GEO_MSG_TWO_SEGMENTS_BOX, 4);
    return;
  }
  geo_doc_rebuild_lists(doc);
  gmeasurement* mark = geo_doc_new_attached_angle(doc, kGeoAttachAngleMark);
  if (!mark) return;
  gmeasurement* label = geo_doc_new_attached_angle(doc, kGeoAttachAngleLabel);
  if (!label) {
    // The mark is already in the store and the display list, so it is flagged as purged instead of
    // being deleted here.
    mark->change |= gchange::kPurged;
    return;
  }
  AttachedAngleSymbol* symbol = geo_angle_mark_of(mark);
  AttachmentBehavior* text = label->attachment();
  if (!symbol || !text) {
    mark->change |= gchange::kPurged;
    label->change |= gchange::kPurged;
    return;
  }
  // The link runs both ways: the mark reaches its label through partner_a, and the label reaches
  // its mark through partner_b.
  symbol->partner_a = label;
  text->partner_b = mark;
  const uint32_t side = symbol->angle_side;
  if (geo_doc_find_attachment_clash(doc, mark, side)) {
    // With a shared end the sides step 0, 1, 3, 2 and back to 0; otherwise 0 swaps with 3 and 1
    // with 2. A side above 3 would wrap round in the unsigned subtraction, which the test for next
    // < 4 rejects. Only this one alternative is tried, so if it is taken too the mark keeps its
    // first side.
    const uint32_t next = angle_pair_is_vertex(*mark) ? kRightAngleStep[side & 3] : 3 - side;
    if (next < 4 && !geo_doc_find_attachment_clash(doc, mark, next)) symbol->angle_side = next;
  }
  if (editor) {
    editor->attached_angles[0] = mark;
    editor->attached_angles[1] = label;
  }
}

bool geo_cmd_expression(GeometryDocument* doc, int32_t px, int32_t py) {
  GeoEditorState* editor = geo_model::geo_cmd_editor_of(doc);
  const GeoDrawContext* view = editor && editor->holder ? editor->holder->context : nullptr;
  // Without a view the pixel cannot be turned into a world point, so nothing is made and no undo
  // point is taken.
  if (!view) return false;
  gexpression* e = geo_doc_add_expression(doc, geo_view_from_pixel(*view, {px, py}));
  if (!e) return false;
  // Everything is deselected before the new expression gets its flag, and after_load runs only
  // once the flags are final, ahead of the editor's selection mode and the redraw.
  doc->store.display_list.set_selected_all(false);
  e->flags1 |= gflag1::kSelected;
  doc->after_load();
  geo_editor_selection_mode(editor);
  geo_redraw(editor);
  return true;
}

}  // namespace geo_model
