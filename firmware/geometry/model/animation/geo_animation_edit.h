#pragma once
// Adding and removing the animations and traces of a document: what goes
// through the document's objects (new plots, removal cascades, animations
// turned back into incidences).
#include <cstdint>

class GeometryDocument;
class gobject;
struct GeoTraceEntry;

// A new trace of the object (room for steps + 1 positions), marked added;
// nothing when the object is null or memory runs out.
void geo_anim_add_trace(GeometryDocument* doc, gobject* object);
// The entry traces the object into a new plot of the document with room n.
bool geo_trace_entry_init(GeometryDocument* doc, GeoTraceEntry* entry, gobject* object, uint32_t n);
// The entry's plot empty with room n (a new one when the plot is removed or
// still used by a relation), in the traced object's colours and style.
void geo_trace_reset(GeometryDocument* doc, GeoTraceEntry* entry, uint32_t n);
// geo_trace_reset with steps + 1 for every live trace.
void geo_anim_reset_traces(GeometryDocument* doc);
// The i-th animation (from 0) removed; its point stays on its curve
// through an incidence where it lies on it.
void geo_anim_remove_at(GeometryDocument* doc, int32_t i);
// Every animation removed, as above. Both removals mark the set and its
// steps changed.
void geo_anim_remove_all(GeometryDocument* doc);
// Every trace's plot removed; the entries marked removed.
void geo_anim_remove_traces(GeometryDocument* doc);
