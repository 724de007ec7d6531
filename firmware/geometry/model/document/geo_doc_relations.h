#pragma once
// Finding and adding relations and congruences in a document.
class GeoObjectStore;
class GeometryDocument;
class gobject;
class gcongruence;

// The first live object of the same kind (ce_type) whose two ends are the
// given relation's, in either order; null without one.
gobject* geo_doc_find_same_relation(GeoObjectStore* store, gobject* relation);
// Adds the relation unless an equal one exists, and shows it when added.
// The equal relation found, or null when this one was added.
gobject* geo_doc_add_relation_unique(GeometryDocument* doc, gobject* relation);
// The first live congruence object of the two segments (either order).
gcongruence* geo_doc_find_congruence(GeoObjectStore* store, gobject* first, gobject* second);
// A new congruence of the two segments, added; null when memory runs out.
gcongruence* geo_doc_add_congruence(GeometryDocument* doc, gobject* first, gobject* second);
