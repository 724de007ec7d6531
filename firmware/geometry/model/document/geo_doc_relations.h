#pragma once
// Finding and adding relations, congruences and images in a document.
#include <cstdint>

class GeoObjectStore;
class GeometryDocument;
class gobject;
class gcongruence;

// The first live object of the same kind (ce_type) whose two ends are the
// given relation's, in either order; null without one.
gobject* geo_doc_find_same_relation(GeoObjectStore* store, gobject* relation);
// Adds the relation unless an equal one exists, and shows it when added.
// The equal relation found (the caller keeps the one not added), or null
// when this one was added.
gobject* geo_doc_add_relation_unique(GeometryDocument* doc, gobject* relation);
// The first live congruence object of the two segments (either order).
gcongruence* geo_doc_find_congruence(GeoObjectStore* store, gobject* first, gobject* second);
// A new congruence of the two segments, added; null when memory runs out.
gcongruence* geo_doc_add_congruence(GeometryDocument* doc, gobject* first, gobject* second);
// Ties the source (direction 1) and its image (direction 0) to the
// transformation with a pair of twin image relations, added.
void geo_doc_link_image(GeometryDocument* doc, gobject* transform, gobject* source, gobject* image);
// The image of the source under the transformation: the existing one when
// the source is already linked to it; else a new copy, primed name, the
// source's style with the three colours (label, line, fill), added (and
// shown when the source is shown) and linked. Null when the source makes
// no copy.
gobject* geo_doc_add_transformed_copy(GeometryDocument* doc, gobject* source, gobject* transform, int32_t label,
                                      int32_t line, int32_t fill);
// The image of a defining object of a figure being mapped: the object
// itself when it is the excluded one, else its transformed copy in its own
// label, line and fill colours.
gobject* geo_doc_image_of_input(GeometryDocument* doc, gobject* input, gobject* transform, gobject* excluded);
// Flag word 2's label, line and fill colours (each taken modulo 8).
void geo_set_colours(gobject* object, int32_t label, int32_t line, int32_t fill);
