/*
 * Adds, resets and removes the animations and traces of a document while keeping its object list
 * in step. A trace entry points to the object it follows and to a plot that is itself a document
 * object, so plots are made through new_document_plot and removed by marking, not deleted here.
 * Adding and removing set the change flags of the animation set; resetting only readies the plots
 * for a new run.
 */
#include "firmware/geometry/model/animation/geo_animation_edit.h"

#include <new>

#include "firmware/geometry/model/animation/geo_animation_set.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/gpointplot.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"

namespace {

gpointplot* new_document_plot(GeometryDocument* doc, uint32_t n) {
  gpointplot* plot = new (std::nothrow) gpointplot(n);
  if (!plot) return nullptr;
  geo_doc_add_object(doc, plot);
  doc->store.display_list.append(plot);
  return plot;
}

// Relations already marked removed do not count. The list keeps its own walking position, so a
// caller must not be in the middle of a walk over o->relations.
bool used_by_relation(gobject* o) {
  if (!o->relations) return false;
  for (gobject* r = o->relations->first(); r; r = o->relations->next())
    if (r->state() != kGeoStateRemoved) return true;
  return false;
}

void mark_removed_steps(GeoAnimationSet* set) {
  set->changed = 1;
  set->steps_changed = 1;
}

}  // namespace

// The entry is written only once the plot exists; on false it is unchanged and still the caller's
// to free.
bool geo_trace_entry_init(GeometryDocument* doc, GeoTraceEntry* entry, gobject* object, uint32_t n) {
  gpointplot* plot = new_document_plot(doc, n);
  if (!plot) return false;
  entry->object = object;
  entry->plot = plot;
  entry->state = kGeoTraceKept;
  return true;
}

void geo_anim_add_trace(GeometryDocument* doc, gobject* object) {
  if (!doc || !object) return;
  GeoAnimationSet& set = doc->animations;
  GeoTraceEntry* entry = new (std::nothrow) GeoTraceEntry;
  if (!entry) return;
  if (!geo_trace_entry_init(doc, entry, object, static_cast<uint32_t>(set.steps + 1))) {
    delete entry;
    return;
  }
  // Overrides the kGeoTraceKept that geo_trace_entry_init has just set.
  entry->state = kGeoTraceAdded;
  // The count before and after is how a failed append is noticed: if it has not grown, the list
  // does not hold the entry and it must be freed here.
  const int32_t before = set.traces.count;
  set.traces.append(entry);
  if (set.traces.count == before) {
    // The plot stays an ordinary object of the document.
    delete entry;
    return;
  }
  mark_removed_steps(&set);
}

// entry->object must not be null, since its flags are read below; geo_anim_reset_traces checks
// that before calling.
void geo_trace_reset(GeometryDocument* doc, GeoTraceEntry* entry, uint32_t n) {
  gpointplot* plot = entry->plot;
  const bool own_plot = plot && plot != entry->placeholder_plot;
  // A plot that a relation still uses keeps its points and stays in the document, while the entry
  // moves on to a fresh one. The placeholder plot is never reset either. If no new plot can be
  // made, the entry stays as it was.
  if (!own_plot || plot->state() == kGeoStateRemoved || used_by_relation(plot)) {
    gpointplot* fresh = new_document_plot(doc, n);
    if (!fresh) return;
    plot = entry->plot = fresh;
  }
  plot->reset(n);
  const uint16_t colours =
      (gflag2::kColourMask << gflag2::kLabelColourShift) | (gflag2::kColourMask << gflag2::kLineColourShift);
  // Only the colour bits come from the traced object; the plot's other flag bits are kept. The
  // line style below is merged the same way.
  plot->flags2 = static_cast<uint16_t>((plot->flags2 & ~colours) | (entry->object->flags2 & colours));
  plot->flags1 = static_cast<uint16_t>((plot->flags1 & ~gflag1::kLineStyleMask) |
                                       (entry->object->flags1 & gflag1::kLineStyleMask));
}

void geo_anim_reset_traces(GeometryDocument* doc) {
  GeoAnimationSet* set = &doc->animations;
  const uint32_t n = static_cast<uint32_t>(set->steps + 1);
  geo_anim_each_trace(set, [doc, n](GeoTraceEntry& e) {
    if (e.state != kGeoTraceRemoved && e.object && e.object->state() != kGeoStateRemoved) geo_trace_reset(doc, &e, n);
  });
}

void geo_anim_remove_at(GeometryDocument* doc, int32_t i) {
  GeoAnimationSet& set = doc->animations;
  gobject* o = set.animations.begin();
  // An index past the end leaves o null and nothing is changed.
  for (int32_t k = 0; o && k < i; ++k) o = set.animations.next();
  if (!o) return;
  // The incidence is made while the animation is still live; only then are it and what depends on
  // it marked.
  edge_promote_to_incidence(static_cast<edge*>(o), doc);
  geo_doc_mark_related(&doc->store, o);
  mark_removed_steps(&set);
}

void geo_anim_remove_all(GeometryDocument* doc) {
  GeoAnimationSet& set = doc->animations;
  // Starts again from first() each time instead of using next(), because marking changes the
  // states of objects in the list being walked.
  for (gobject* o = set.animations.first(); o; o = set.animations.first()) {
    edge_promote_to_incidence(static_cast<edge*>(o), doc);
    geo_doc_mark_related(&doc->store, o);
    // Removed animations are skipped by first(): the walk always moves on.
    if (o->state() != kGeoStateRemoved) break;
  }
  mark_removed_steps(&set);
}

void geo_anim_remove_traces(GeometryDocument* doc) {
  GeoAnimationSet* set = &doc->animations;
  geo_anim_each_trace(set, [doc](GeoTraceEntry& e) {
    // A placeholder plot is left alone. The entries themselves stay in the list with the removed
    // state, which geo_anim_reset_traces skips.
    if (e.plot && e.plot != e.placeholder_plot) geo_doc_mark_related(&doc->store, e.plot);
    e.state = kGeoTraceRemoved;
  });
  mark_removed_steps(set);
}
