/*
 * Reads areas, perimeters and function expressions out of the selected objects for the measurement
 * box, and takes a typed expression back into a graph. The single polygon and the sum over the
 * document share one measuring helper, and their text methods call value() first, so number and
 * text agree. Kinds that are no area or perimeter measure zero and give an empty text. The
 * selection of all polygons keeps its kind in a slot looked up by menu code, and its list is
 * borrowed: after a read it is null and the sum is zero.
 */
#include "firmware/geometry/ui/selection/geo_group_selections.h"

#include <cstring>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gfunction.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/numerics/functions/cas_expression_function.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/selection/geo_selection_common.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
constexpr int32_t kTagPolygon = 8;
constexpr char kFunctionPrefix[] = "Y=";
constexpr char kCrossingPrefix[] = "**";

bool is_area_kind(int32_t k) { return k == kKindArea || k == kKindCircumference || k == kKindPerimeter; }

const char* area_label(int32_t k) {
  if (k == kKindArea) return geo_kind_label::kArea;
  return k == kKindCircumference || k == kKindPerimeter ? geo_kind_label::kPerimeter : geo_kind_label::kNone;
}

// Area (kind 7) or perimeter (8, 27) of a polygon.
BcdWork polygon_measure(gpolygon* p, int32_t k) {
  // Stays zero for a kind that is neither area nor perimeter, so callers may pass any kind.
  BcdWork v = geo_num_zero();
  if (k == kKindArea)
    gpolygon::area(*p, &v);
  else if (is_area_kind(k))
    gpolygon::perimeter(*p, &v);
  return v;
}
}  // namespace

// ---- function graphs and point plots ----------------------------------------------------------

void FunctionGeometrySelection::value_text(SelectionText* out, int32_t k) {
  const gfunction* f = dynamic_cast<const gfunction*>(object_a);
  if (!f || (k != kKindEquation && k != kKindGraphEquation)) return sel_text_empty(out);
  // The expression is calculator text (Xmin's second byte is 0) of at most
  // kCasExpressionSize bytes with its terminator.
  char text[sizeof kFunctionPrefix - 1 + kCasExpressionSize] = {};
  std::memcpy(text, kFunctionPrefix, sizeof kFunctionPrefix - 1);
  str_copy_text(text + sizeof kFunctionPrefix - 1, kCasExpressionSize, f->expression());
  sel_text_plain(out, text, sizeof text);
}

int32_t FunctionGeometrySelection::store_measurement(GeometryDocument*, const char* text) {
  gfunction* f = dynamic_cast<gfunction*>(object_a);
  if (!f || (kind != kKindEquation && kind != kKindGraphEquation)) return kGeoStoreRejected;
  // A null text counts as an empty expression. A refused one returns here, before the graph is
  // marked as moved.
  if (!f->set_expression(text ? text : "")) return kGeoStoreRejected;
  f->change |= gchange::kMoved;
  return kGeoStoreDone;
}

void PointPlotGeometrySelection::value_text(SelectionText* out, int32_t) { sel_text_empty(out); }

// ---- polygons --------------------------------------------------------------------------------------

PolygonGeometrySelection::~PolygonGeometrySelection() {
  // A polygon that belongs to a document must outlive the selection, so only one the selection
  // owns is deleted.
  if (owns_polygon) delete object_a;
}

void PolygonGeometrySelection::value(BcdWork* out, int32_t k) {
  gpolygon* p = dynamic_cast<gpolygon*>(object_a);
  *out = sel_defined(p) ? polygon_measure(p, k) : geo_num_zero();
}

void PolygonGeometrySelection::value_text(SelectionText* out, int32_t k) {
  gpolygon* p = dynamic_cast<gpolygon*>(object_a);
  if (!p || !is_area_kind(k)) return sel_text_empty(out);
  BcdWork v;
  value(&v, k);
  char number[kGeoNumTextSize];
  char text[sizeof kCrossingPrefix + kGeoNumTextSize] = {};
  // A crossing outline has no proper area: the number is flagged.
  if (p->is_self_intersecting()) str_copy(text, kCrossingPrefix);
  // 2 behind the crossing prefix, otherwise 0. The buffer has room for the prefix and a full
  // number with its terminator.
  const int n = str_length(text);
  str_copy_text(text + n, static_cast<int>(sizeof number), geo_num_to_text(number, sizeof number, v));
  sel_text_plain(out, text, sizeof text);
}

const char* PolygonGeometrySelection::kind_label(int32_t k) { return area_label(k); }

bool PolygonGeometrySelection::kind_is_numeric() { return is_area_kind(kind); }

// Runs the real selection step on the polygon to learn whether its parts select it, then puts the
// flag word back, so asking the question does not change the selection flags. The answer must be
// taken before the restore.
bool PolygonGeometrySelection::entity_marked() {
  if (!object_a) return false;
  const uint16_t kept = object_a->flags1;
  object_a->select_from_ends();
  const bool marked = object_a->flags1 & (gflag1::kSelected | gflag1::kSelectedThroughParts);
  object_a->flags1 = kept;
  return marked;
}

gpolygon* geo_polygon_find_same(GeometrySelection* selection, gob_list* objects) {
  gpolygon* mine = selection ? dynamic_cast<gpolygon*>(selection->object_a) : nullptr;
  if (!mine || !objects) return nullptr;
  // The tag test comes first because the cast to a polygon rests on it. The first match in list
  // order wins.
  for (gobject* o : objects->members())
    if (o->class_tag() == kTagPolygon && static_cast<gpolygon*>(o)->same_polygon(*mine))
      return static_cast<gpolygon*>(o);
  return nullptr;
}

// ---- the whole document ------------------------------------------------------------------------------

void MultiPolygonGeometrySelection::value(BcdWork* out, int32_t k) {
  *out = geo_num_zero();
  if (!objects || !is_area_kind(k)) return;
  // Each polygon is measured on its own and added, so overlaps and shared sides count once per
  // polygon: areas 3 and 4 give 7 even where they overlap.
  for (gobject* o : objects->members()) {
    if (o->class_tag() != kTagPolygon || !o->is_defined() || !o->visible()) continue;
    *out = geo_num_add(*out, polygon_measure(static_cast<gpolygon*>(o), k));
  }
}

void MultiPolygonGeometrySelection::value_text(SelectionText* out, int32_t k) {
  if (!is_area_kind(k)) return sel_text_empty(out);
  BcdWork v;
  value(&v, k);
  sel_text_number(out, v);
}

const char* MultiPolygonGeometrySelection::kind_label(int32_t k) { return area_label(k); }

bool MultiPolygonGeometrySelection::kind_is_numeric() { return is_area_kind(kind); }

void MultiPolygonGeometrySelection::on_kind_changed() { geo_remembered_kind(kMenuMultiPolygon) = kind; }

uint16_t MultiPolygonGeometrySelection::remembered_kind() { return geo_remembered_kind(kMenuMultiPolygon); }

void MultiPolygonGeometrySelection::read(CPReadFile& file) {
  GeometrySelection::read(file);
  // The list is not part of the record, and value() tests for null before it walks the list.
  objects = nullptr;
}

void MultipleEntityGeometrySelection::read(CPReadFile& file) {
  GeometrySelection::read(file);
  objects = nullptr;
}
