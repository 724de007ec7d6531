#pragma once
// A tangent from a point keeps the side it touches its conic on while the
// point moves. That side can only be read while the line and its point
// agree: when a document is read, after undo has exchanged the geometry,
// and before a drag moves the point.
class GeoObjectStore;

// Every tangent from a point whose side is not known yet gets the side its
// present line touches on (none while the point is on the conic or
// inside: the first rebuild outside reads it).
void geo_doc_record_tangent_sides(GeoObjectStore* store);
