/*
 * Looks up the document's own polygon that equals the one held by a selection.
 */
#include "firmware/geometry/model/commands/standin_geo_polygon_find_same.h"

#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/ui/geo_globals.h"

gpolygon* geo_polygon_find_same(GeometrySelection* selection) {
  gobject* area = selection ? selection->entity(0) : nullptr;
  // The search runs over the global geo_document, so the selection has to belong to that document.
  // The tag test must come before the cast, and it turns away selections whose first entity is no
  // polygon.
  if (!geo_document || !area || area->class_tag() != kGeoTagPolygon) return nullptr;
  gpolygon* wanted = static_cast<gpolygon*>(area);
  for (gobject* o : geo_document->store.all_objects.members())
    if (o->class_tag() == kGeoTagPolygon && static_cast<gpolygon*>(o)->same_polygon(*wanted))
      return static_cast<gpolygon*>(o);
  return nullptr;
}

void geo_selection_set_area_flag(GeometrySelection*) {}
