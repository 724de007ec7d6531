#pragma once
// The walks that keep a document consistent: the removal cascades (an
// object goes with every relation and derived object that depends on it
// and the inputs nothing else needs), the congruence group numbers of
// segments, clearing the constraints, preparing a drag, the construction
// plan (which recipe computes which object, in which order) and the
// recomputation in that order.
#include <cstdint>

class GeoObjectStore;
class GeometryDocument;
class construction_list;
class gobject;

// The removal cascade over the objects that carry the move mark: they and
// what depends on them become removed; changed set.
void geo_doc_spread_removal(GeoObjectStore* store);
// Both marks cleared everywhere, the object marked, the cascade.
void geo_doc_mark_related(GeoObjectStore* store, gobject* object);
// geo_doc_mark_related, then the removed objects purged at once (for
// rollbacks: not undoable).
void geo_doc_remove_object(GeoObjectStore* store, gobject* object);
// Four passes of mark_from_inputs, then the mark conversion.
void geo_doc_spread_removal_simple(GeoObjectStore* store);
void geo_doc_remove_object_simple(GeoObjectStore* store, gobject* object);

// Congruence groups: segments congruent directly or through a chain share
// one number; the numbers run 1, 2, 3 ... without gaps.
void geo_doc_number_congruence(GeoObjectStore* store);
void geo_doc_merge_congruence(GeoObjectStore* store);
void geo_doc_compact_congruence(GeoObjectStore* store);
// The three above.
void geo_doc_renumber_congruence(GeoObjectStore* store);
// Renumbers when any congruence object, removed ones included, is marked.
void geo_doc_renumber_congruence_if_marked(GeoObjectStore* store);
// The largest group number of a live segment (0 when none).
int32_t geo_doc_max_congruence(GeoObjectStore* store);

// Removes every relation, derived and congruence object but the implied
// ones, clears pinned and fixed radius; congruence groups renumbered.
void geo_doc_clear_constraints(GeoObjectStore* store);
// Live points that may be held and are not pinned become held.
void geo_doc_mark_points(GeoObjectStore* store);
void geo_doc_unhold_non_points(GeoObjectStore* store);
// The dragged object goes last and is held (unless pinned).
void geo_doc_prepare_drag(GeoObjectStore* store, gobject* object);

// A new recipe list from the objects' constructions: 0 success (the list
// replaces the old one), 1 failure (the old list stays); also the store's
// construction error.
int32_t geo_doc_rebuild_constructions(GeoObjectStore* store);
// Every recipe in order: compute when its inputs are defined, else its
// result becomes undefined.
void geo_doc_recompute(construction_list* recipes);
// Rebuild when changed, then recompute when the construction error is 0;
// the construction error.
int32_t geo_doc_update(GeoObjectStore* store);

// The editor's selection mode, which the planner's first and third release
// passes read (5: a tangency selection); registered by the editor, none
// counts as 0.
extern uint32_t (*geo_planner_selection_mode)();
