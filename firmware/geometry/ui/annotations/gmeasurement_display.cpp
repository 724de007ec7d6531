// What a measurement shows: its label (annotation text and the value of the
// selection's kind in the annotation's number format), the value as text
// for expressions, and the short label of expression entry.
#include <cstring>
#include <vector>

#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/circles/gbasic_circle.h"
#include "firmware/geometry/model/objects/conics/gellipse3points.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/annotation_text.h"
#include "firmware/geometry/ui/annotations/attachment.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"
#include "firmware/geometry/ui/frame/geo_units.h"
#include "firmware/geometry/ui/selection/geo_selection_codes.h"

namespace {
// 63 bytes, the longest text that still leaves room for the terminator in a 64-byte buffer.
constexpr size_t kMax = kGeoMeasureTextSize - 1;

// Two-byte symbols of the figures of area labels.
constexpr char kSymbolArc[] = "\xE5\xAE";
constexpr char kSymbolCircle[] = "\xE6\xA3";
constexpr char kSymbolTriangle[] = "\xE6\xAC";
constexpr char kSymbolQuadrilateral[] = "\xE6\xA5";

// The symbol and defining points of an area's figure; false for a figure
// without a short label.
bool figure_points(gobject* figure, const char** symbol, std::vector<gobject*>* points) {
  // The selection may have no first entity; the caller then falls back to the "@" form.
  if (!figure) return false;
  // The class tag decides each downcast below, so a tag and its class must stay paired. The points
  // handed out may include nulls, which the caller skips.
  switch (figure->class_tag()) {
    case 1: {
      const garc* a = static_cast<const garc*>(figure);
      *symbol = kSymbolArc;
      *points = {a->centre_object, a->on_object, a->end_object};
      return true;
    }
    case 3: {
      const gellipse3points* e = static_cast<const gellipse3points*>(figure);
      *symbol = kSymbolArc;
      *points = {e->centre_object, e->first_axis_object, e->second_axis_object};
      return true;
    }
    case 5: {
      const gcircle* c = static_cast<const gcircle*>(figure);
      *symbol = kSymbolCircle;
      *points = {c->centre_object, c->on_object};
      return true;
    }
    // Three vertices give the triangle symbol and four the quadrilateral; any other count takes
    // the arc symbol.
    case 8: {
      *points = static_cast<gpolygon*>(figure)->vertices.members();
      *symbol = points->size() == 3 ? kSymbolTriangle : points->size() == 4 ? kSymbolQuadrilateral : kSymbolArc;
      return true;
    }
    default:
      return false;
  }
}

// "(x,y)" of a coordinate pair, each as `one` formats it.
template <class Format>
void coordinate_pair(const GeoPoint& p, char* out, Format one) {
  // Each component is formatted in its own 64-byte buffer, so `one` must not write more than that.
  // With "3" and "-2" the result is "(3,-2)".
  char x[kGeoMeasureTextSize], y[kGeoMeasureTextSize];
  one(p.x, x);
  one(p.y, y);
  out[0] = 0;
  text_append_limited(out, "(", kMax);
  text_append_limited(out, x, kMax);
  text_append_limited(out, ",", kMax);
  text_append_limited(out, y, kMax);
  text_append_limited(out, ")", kMax);
}
}  // namespace

bool gmeasurement::reference_label(char* out, size_t max) {
  const char* symbol = nullptr;
  std::vector<gobject*> points;
  out[0] = 0;
  if (selection_ && selection_->menu_code() != kMenuPointPlot && selection_->kind == kKindArea &&
      figure_points(selection_->entity(0), &symbol, &points)) {
    bool room = text_append_limited(out, symbol, max);
    // Stops at the first name that finds no room, yet the label still counts as made. A triangle
    // on A, B and C needs five bytes: two for the symbol and three for the names.
    for (size_t i = 0; room && i < points.size(); ++i)
      if (points[i]) room = text_append_limited(out, points[i]->name, max);
    return true;
  }
  // out is still empty here, since figure_points() writes nothing to it; a measurement named "0"
  // gives "@0".
  text_append_limited(out, "@", max);
  text_append_limited(out, name, max);
  return false;
}

void gmeasurement::value_text(char* out, size_t capacity) {
  // Zero capacity has no room even for the terminator, and capacity - 1 below would wrap around.
  if (!capacity) return;
  out[0] = 0;
  AttachmentBehavior* a = attachment();
  // The attachment's answer comes first and ends the call. Without one, a missing selection leaves
  // no value to add.
  if ((a && a->value_text(*this, out, capacity)) || !selection_) return;
  char text[kGeoMeasureTextSize];
  if (kind_is_numeric()) {
    BcdWork v;
    selection_->value(&v, selection_->kind);
    // Expressions get the short number form, with neither the annotation's number format nor a
    // unit suffix.
    geo_num_to_text_short(text, sizeof text, v);
  } else if (kind_is_coordinates()) {
    // kGeoNumTextSize must not exceed the 64 bytes of the buffers in coordinate_pair().
    coordinate_pair(position(), text, [](const BcdWork& v, char* o) { geo_num_to_text_short(o, kGeoNumTextSize, v); });
  } else {
    SelectionText st{};
    selection_->value_text(&st, selection_->kind);
    geo_selection_text_copy(text, sizeof text, st);
  }
  annotation_text_copy(out, text, capacity - 1);
}

void gmeasurement::update_display_text(const GeoDrawContext& view) {
  // reference_label() writes into display_ even when it answers false, leaving "@name" there; the
  // code below then replaces it with the usual label.
  if (view.mode == kGeoViewExprEntry && reference_label(display_, kGeoRefLabelMax)) return;
  int32_t kind = 0, digits = 0;
  get_number_format(&kind, &digits, true);
  // One scope serves a single number and both coordinates, so a pair is shown in one format.
  GeoFormatScope scope(kind, digits);
  char value[kGeoMeasureTextSize] = {};
  // value stays empty, so the label is the annotation text alone.
  if (!selection_) {
    // Nothing to show.
  } else if (kind_is_numeric()) {
    BcdWork v;
    selection_->value(&v, selection_->kind);
    // The unit is added only when formatting succeeds, so a failed number carries no suffix.
    if (geo_format_number(scope, v, value, sizeof value)) {
      // Zeroed because geo_unit_suffix() appends to what it is given and need not write anything.
      char suffix[kGeoSuffixSize] = {};
      geo_unit_suffix(selection_->kind, suffix);
      text_append_limited(value, suffix, kMax);
    }
  } else if (kind_is_coordinates()) {
    coordinate_pair(position(), value,
                    [&](const BcdWork& v, char* o) { geo_format_number(scope, v, o, kGeoMeasureTextSize); });
  } else {
    SelectionText st{};
    selection_->value_text(&st, selection_->kind);
    geo_selection_text_copy(value, sizeof value, st);
  }
  // Emptied first because the appends below add to what is there. Text "AB=" and value "5" give
  // "AB=5"; a long text leaves less of the 63 bytes to the value.
  display_[0] = 0;
  if (text_[0]) text_append_limited(display_, text_, kMax);
  text_append_limited(display_, value, kMax);
}
