// The current selection's measurement as the status line shows it.
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/ui/frame/geo_selection_texts.h"
#include "firmware/geometry/ui/frame/geo_units.h"
#include "firmware/geometry/ui/geo_globals.h"

namespace {
// The unit kind of a menu code; 0 for a code that measures nothing.
int32_t unit_kind(int32_t code) {
  switch (code) {
    case 1:
    case 13:
    case 18:
      return kGeoUnitLength;
    case 2:
    case 3:
    case 5:
    case 8:
      return 4;
    case 4:
      return kGeoUnitRadius;
    case 6:
      return kGeoUnitArea;
    case 7:
    case 12:
      return 1;
    case 16:
    case 17:
      return kGeoUnitAngle;
    default:
      return 0;
  }
}
}  // namespace

int32_t geo_measure_text(MsgText* out) {
  out->code_page = 0;
  out->text[0] = 0;
  GeometrySelection* sel = geo_document ? geo_document->selection : nullptr;
  if (!sel) return 0;
  const int32_t unit = unit_kind(sel->menu_code());
  if (!unit) return 0;
  geo_selection_value_text(sel, sel->kind, out);
  geo_unit_suffix(unit, out->text);
  return 0;
}
