/*
 * Builds, resets and edits a document and runs its one-level undo. New objects take their style
 * from the document, then enter the store through geo_doc_add_object, which fixes the scale and
 * adds implied relations. geo_doc_rebuild_lists saves the state before a command changes it, and
 * geo_doc_undo exchanges present and saved state, so calling it again is the redo. Geometry,
 * display list, scale constraints, traces and styles have to be exchanged together, or the drawing
 * would mix two states.
 */
#include "firmware/geometry/model/document/geometry_document.h"

#include <cstring>
#include <new>
#include <utility>

#include "firmware/geometry/model/animation/geo_animation_edit.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geo_scale_rules.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geo_tangent_sides.h"
#include "firmware/geometry/model/document/geo_transform_listener.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
BcdWork hundredths(int32_t n) { return geo_num_div(geo_num_from_int(n), geo_num_from_int(100)); }

// Where each default-style word goes: flag word (1 or 2), shift, mask.
struct StyleField {
  // 1 selects flags1; another value selects flags2.
  int word;
  int shift;
  // Width of the field before shifting; geo_doc_apply_style shifts it into place.
  uint16_t mask;
};
// The order must follow GeoStyleIndex, because the same index reads this table and the document's
// style array.
constexpr StyleField kStyleFields[kGeoStyleCount] = {
    {2, gflag2::kLabelColourShift, 0x7}, {1, gflag1::kLineStyleShift, 0x7},   {2, gflag2::kLineColourShift, 0x7},
    {2, gflag2::kFillColourShift, 0x7},  {2, gflag2::kFillPatternShift, 0x3},
};
// Values are stored whole and cut by the mask only when applied: fill colour 254 with mask 0x7
// reaches an object as 6.
constexpr uint16_t kStyleDefaults[kGeoStyleCount] = {0, 1, 0, 254, 1};

}  // namespace

// The order is left, right, top, bottom, valid. Dividing whole numbers by 100 gives the decimals
// exactly, so -764 becomes -7.64.
NumRect geo_doc_default_window() { return {hundredths(-764), hundredths(768), hundredths(384), hundredths(-380), 1}; }

GeometryDocument::GeometryDocument() : names(&name_generator), length_scale(geo_num_zero()) {
  // Purging gives the names of removed objects back to the generator.
  store.name_registry = &name_generator;
  view_window = {geo_num_zero(), geo_num_zero(), geo_num_zero(), geo_num_zero(), 0};
  std::memset(background_path, 0, sizeof background_path);
  geo_doc_set_defaults(this);
}

GeometryDocument::~GeometryDocument() {
  // Points keep their curves as incidences; the trace plots go with the
  // store.
  geo_anim_remove_all(this);
  geo_anim_remove_traces(this);
  geo_selection_release(selection);
  selection = nullptr;
}

// The old selection stays in place while the maker runs and is released only after the new pointer
// is stored, so the document does not point to a released object. Without a maker the selection
// becomes null.
void GeometryDocument::after_load() {
  GeometrySelection* made = geo_selection_maker ? geo_selection_maker(this) : nullptr;
  GeometrySelection* old = selection;
  selection = made;  // the maker's reference becomes the document's
  geo_selection_release(old);
}

void geo_doc_set_defaults(GeometryDocument* doc) {
  geo_selection_release(doc->selection);
  doc->selection = nullptr;
  doc->length_scale = geo_num_from_int(1);
  doc->display_flags = 0;
  doc->display_mode = 0;
  doc->view_window = geo_doc_default_window();
  doc->selector_mask = kGeoSelectorMaskAll;
  doc->settings_byte1 = 0;
  doc->settings_byte2 = 1;
  doc->settings_word = 0;
  // Equal copies mean that exchanging them in an undo changes no style.
  for (int i = 0; i < kGeoStyleCount; ++i) doc->style[i] = {kStyleDefaults[i], kStyleDefaults[i]};
}

void geo_doc_apply_style(const GeometryDocument* doc, gobject* object) {
  for (int i = 0; i < kGeoStyleCount; ++i) {
    const StyleField& f = kStyleFields[i];
    uint16_t& word = f.word == 1 ? object->flags1 : object->flags2;
    const uint16_t field = static_cast<uint16_t>(f.mask << f.shift);
    // Clears the field and then writes it; masking the shifted value keeps an oversized style from
    // spilling into neighbouring bits.
    word = static_cast<uint16_t>((word & ~field) | ((doc->style[i].current << f.shift) & field));
  }
}

void geo_doc_add_object(GeometryDocument* doc, gobject* object) {
  if (!object) return;
  GeoObjectStore& store = doc->store;
  store.adopt(object);
  object->set_state(kGeoStateAdded);
  // Both are read only when geo_length_fixed_by returns true. The scale is fixed before the object
  // joins all_objects, so a walk of that list does not meet it yet.
  BcdWork wanted, present;
  if (geo_length_fixed_by(object, &wanted, &present)) geo_doc_fix_scale(&store, wanted, present);
  store.all_objects.prepend_object(object);
  object->add_implied_relations(doc);
  store.changed = 1;
  if (object->class_tag() == kGeoTagCongruence3 || object->class_tag() == kGeoTagCongruence4)
    geo_doc_renumber_congruence(&store);
}

// The point is styled but not in the store; the caller still has to add it.
gpoint* geo_doc_new_point(GeometryDocument* doc) {
  gpoint* p = new (std::nothrow) gpoint;
  if (p) geo_doc_apply_style(doc, p);
  return p;
}

gpolygon* geo_doc_new_polygon(GeometryDocument* doc) {
  gpolygon* p = new (std::nothrow) gpolygon;
  if (p) geo_doc_apply_style(doc, p);
  return p;
}

gpoint* geo_doc_add_point_at(GeometryDocument* doc, const GeoPoint& at) {
  gpoint* p = new (std::nothrow) gpoint(at);
  if (!p) return nullptr;
  geo_doc_apply_style(doc, p);
  char name[kGeoGeneratedNameSize];
  // The name is drawn only after the allocation has succeeded, so running out of memory uses up no
  // name.
  p->set_name(doc->names->slot(kGeoPointNameSlot)->next_name(name));
  geo_doc_add_object(doc, p);
  // geo_doc_add_object puts the point in all_objects; the display list is a separate step.
  doc->store.display_list.append(p);
  return p;
}

void geo_doc_rebuild_lists(GeometryDocument* doc) {
  geo_anim_purge_traces(&doc->animations);
  geo_store_set_undo_point(&doc->store);
  for (GeoStyleWord& w : doc->style) w.saved = w.current;
}

void geo_doc_undo(GeometryDocument* doc) {
  GeoObjectStore& store = doc->store;
  if (store.undo_status == kGeoUndoNone) return;
  if (store.all_objects.undo_swap()) store.changed = 1;
  geo_doc_record_tangent_sides(&store);
  if (store.transform_changed && store.listener) {
    GeoTransform xf = store.world_transform;
    // The status still tells the direction here, as it is switched only at the end. An undo needs
    // the inverse and a redo the transform itself: a scaling by 2 is undone by 1/2. The inversion
    // works on a copy, so the store keeps the forward transform for the redo.
    if (store.undo_status == kGeoUndoPossible) geo_xf_invert(&xf);
    store.listener->on_transform(xf, 0);
  }
  std::swap(store.undo_word, store.saved_undo_word);
  std::swap(store.scale_constraints, store.saved_scale_constraints);
  gob_list shown;
  shown.copy_from(store.display_list);
  store.display_list.copy_from(store.saved_display_list);
  store.saved_display_list.copy_from(shown);
  geo_anim_swap_trace_states(&doc->animations);
  for (GeoStyleWord& w : doc->style) std::swap(w.current, w.saved);
  store.undo_status = store.undo_status == kGeoUndoPossible ? kGeoRedoPossible : kGeoUndoPossible;
}

// At most 265 characters are kept. The field is zeroed first, which supplies the terminator and
// leaves an empty path for null text. A unit such as 0x0141 is stored as 0x41.
void geo_doc_set_background_path(GeometryDocument* doc, const uint16_t* text) {
  std::memset(doc->background_path, 0, sizeof doc->background_path);
  if (!text) return;
  // One byte is kept for the terminator: a longer text is cut.
  for (size_t i = 0; i + 1 < kGeoPathSize && text[i] != 0 && text[i] != 0xFFFF; ++i)
    doc->background_path[i] = static_cast<char>(text[i] & 0xFF);
}

void geo_doc_set_view_window(GeometryDocument* doc, const NumRect& r) { doc->view_window = r; }

NumRect geo_doc_get_view_window(const GeometryDocument* doc) { return doc->view_window; }
