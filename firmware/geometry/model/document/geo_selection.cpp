#include "firmware/geometry/model/document/geo_selection.h"

GeoSelectionMaker geo_selection_maker = nullptr;

GeometrySelection* geo_selection_take(GeometrySelection* s) {
  if (s) ++s->references;
  return s;
}

void geo_selection_release(GeometrySelection* s) {
  if (!s) return;
  if (s->references < 2)
    delete s;
  else
    --s->references;
}
