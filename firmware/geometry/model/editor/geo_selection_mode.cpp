// The selection mode that decides which menus and measurements apply,
// from the selection object's code (1-25).
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/selection/geo_pair_selections.h"

namespace {
// Mode of each code 0-25; codes 17 and 18 are decided below.
constexpr uint8_t kModeOfCode[26] = {0,  1,  21, 2,  3,  4, 17, 5, 6, 0,  0,  0,  0,
                                     11, 16, 16, 15, 13, 7, 12, 0, 0, 18, 19, 20, 22};
constexpr int32_t kCodeTwoSegments = 17;
constexpr int32_t kCodeObjectAndImage = 18;
constexpr int32_t kTagRotation = 24, kTagDilatation = 25;

// The planner reads the current editor's mode.
uint32_t current_mode() { return geo_editor ? geo_editor->selection_mode : 0; }
const bool registered = (geo_planner_selection_mode = current_mode, true);
}  // namespace

uint32_t geo_editor_selection_mode(GeoEditorState* editor) {
  GeometrySelection* s = editor->document ? editor->document->selection : nullptr;
  if (!s) return editor->selection_mode = 0;
  s->set_kind(s->kind);
  const int32_t code = s->menu_code();
  uint32_t mode = code >= 0 && code < 26 ? kModeOfCode[code] : 0;
  if (code == kCodeTwoSegments) mode = s->polygon_test() ? 14 : 13;
  if (code == kCodeObjectAndImage) {
    // A rotation (mode 9) or dilatation (mode 10) that maps the first point
    // onto the second offers its angle or factor, and a pair reopened on
    // that kind keeps it; any other pair measures the distance (mode 7).
    const gobject* t = geo_find_image_transform(s->entity(0), s->entity(1));
    const int32_t tag = t ? t->class_tag() : 0;
    mode = tag == kTagRotation ? 9 : tag == kTagDilatation ? 10 : 7;
    const int32_t own = mode == 9 ? kKindRotationAngle : mode == 10 ? kKindDilationFactor : kKindLength;
    if (s->kind != own) s->set_kind(kKindLength);
  }
  return editor->selection_mode = mode;
}

namespace {
void deselect(GeometryDocument* doc) {
  gob_list& shown = doc->store.display_list;
  for (gobject* o = shown.first(); o; o = shown.next())
    o->flags1 = static_cast<uint16_t>(o->flags1 & ~gflag1::kSelected);
  doc->after_load();
}
}  // namespace

void geo_doc_deselect_all() {
  if (geo_document) deselect(geo_document);
}

void geo_editor_deselect_all(GeoEditorState* editor) {
  if (editor->document) deselect(editor->document);
  geo_editor_selection_mode(editor);
  geo_editor_draw_bar(editor);
}
