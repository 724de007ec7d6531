// The angle label: the value of its mark's angle, placed on the mark's
// bisector at a pixel distance from the vertex and turned by the angle the
// user dragged it by, so that it keeps its place on the screen as the view
// zooms.
#include <cstring>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/numerics/draw/geo_draw_text.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/annotation_format.h"
#include "firmware/geometry/ui/annotations/annotation_text.h"
#include "firmware/geometry/ui/annotations/attached_angle.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"
#include "firmware/geometry/ui/frame/geo_units.h"
#include "firmware/geometry/ui/selection/geo_angle_units.h"
#include "firmware/geometry/ui/selection/geo_selection_codes.h"

namespace {
// Pixels from the vertex for a new label: twice the mark's radius of 24, so it starts outside the
// arc.
constexpr int32_t kStartDistance = 48;
constexpr int kPrintPlain = 16;
constexpr int kPrintInverted = 18;
// The text helpers count bytes without the terminator, so one byte is held back for it.
constexpr size_t kMax = kGeoMeasureTextSize - 1;
// Half the text's height: 13 / 2 pixels.
constexpr BcdWork kHalfTextHeight = {{0x06, 0x50, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10}};

// Counter-clockwise by radians: (1, 0) turned by half pi gives (0, 1).
GeoPoint rotated(const GeoPoint& v, const BcdWork& angle) {
  const BcdWork c = geo_num_cos(angle), s = geo_num_sin(angle);
  return {geo_num_sub(geo_num_mul(v.x, c), geo_num_mul(v.y, s)), geo_num_add(geo_num_mul(v.x, s), geo_num_mul(v.y, c))};
}

// Made a unit vector, so the result is the same whether the geometry was built with a view or with
// radius 1. That lets drag and draw share one reference direction.
GeoPoint bisector_dir(const AngleMarkGeometry& g) {
  GeoPoint u = geo_pt_sub(g.bisector_rim, g.vertex);
  geo_pt_unit(&u);
  return u;
}
}  // namespace

// The undo pair copies turn and distance, which works because those are declared first in the
// class. The scale stays 0 until draw stores the view's, and drag needs that stored scale.
AttachedAngleLabel::AttachedAngleLabel()
    : turn(geo_num_zero()),
      distance(geo_num_from_int(kStartDistance)),
      scale(geo_num_zero()),
      undo_turn(turn),
      undo_distance(distance) {}

void AttachedAngleLabel::save_for_undo() {
  undo_turn = turn;
  undo_distance = distance;
}

// Exchanging rather than restoring lets a second call redo the change. The anchor needs no saving,
// as draw derives it again from turn and distance.
void AttachedAngleLabel::swap_with_undo() {
  const BcdWork t = turn, d = distance;
  turn = undo_turn;
  distance = undo_distance;
  undo_turn = t;
  undo_distance = d;
}

bool AttachedAngleLabel::display_text_hook(gmeasurement& m, char* buffer) {
  annotation_text_copy(buffer, m.display_text(), kMax);
  return true;
}

bool AttachedAngleLabel::selectable() {
  gmeasurement* mark = geo_as_measurement(partner_b);
  return !(mark && mark->is_selected());
}

// The mark is dereferenced only once its symbol is known, and a null mark gives no symbol.
bool AttachedAngleLabel::mark_geometry(const GeoDrawContext* view, AngleMarkGeometry* out) {
  gmeasurement* mark = geo_as_measurement(partner_b);
  AttachedAngleSymbol* symbol = geo_angle_mark_of(mark);
  return symbol && angle_mark_geometry(*mark, symbol->angle_side, view, out);
}

bool AttachedAngleLabel::value_text(gmeasurement&, char* out, size_t capacity) {
  AngleMarkGeometry g;
  if (!mark_geometry(nullptr, &g)) return false;
  angle_value_text(g, out, capacity);
  return true;
}

bool AttachedAngleLabel::draw(gmeasurement& m, GeoDrawContext& view, bool marked, int32_t colour, int32_t) {
  AngleMarkGeometry g;
  if (!m.is_defined() || !m.visible() || !mark_geometry(&view, &g)) return true;
  scale = view.scale_x;
  // Dividing by the scale keeps the distance fixed in pixels: 48 pixels is 4 units at scale 12 and
  // 2 units at scale 24.
  const GeoPoint offset = geo_pt_scale(rotated(bisector_dir(g), turn), geo_num_div(distance, scale));
  const GeoPoint centre = geo_pt_add(g.vertex, offset);
  m.set_anchor(centre);
  // The annotation text, the value in the measurement's format, the unit.
  int32_t kind = 0, digits = 0;
  m.get_number_format(&kind, &digits, true);
  char text[kGeoMeasureTextSize] = {};
  {
    // The scope ends with this block, so the user's SETUP bytes are back before anything is drawn.
    GeoFormatScope format(kind, digits);
    char value[kGeoMeasureTextSize] = {};
    geo_format_number(format, angle_value(g), value, sizeof value);
    char suffix[kGeoSuffixSize] = {};
    geo_unit_suffix(kKindAngle, suffix);
    // The qualified call takes gannotation's own text, whatever gmeasurement defines under that
    // name.
    text_append_limited(text, m.gannotation::text(), kMax);
    text_append_limited(text, value, kMax);
    text_append_limited(text, suffix, kMax);
  }
  m.set_display_text(text);
  // Measured after set_display_text, so the width belongs to the text that is drawn.
  const int32_t w = geo_label_width(m.display_text());
  // Text is drawn to the right of its anchor, so the anchor moves left by half the width: a
  // 30-pixel label at scale 10 moves 1.5 units.
  const GeoPoint shifted{geo_num_sub(centre.x, geo_num_div(geo_num_mul(geo_num_from_int(w), kGeoHalf), scale)),
                         geo_num_add(centre.y, geo_num_div(kHalfTextHeight, scale))};
  m.draw_text_at(view, m.display_text(), shifted, marked ? kPrintInverted : kPrintPlain, colour);
  return true;
}

// The inverse of draw. The label moves by the pointer's shift, not to the pointer, so it does not
// jump when grabbed off its centre. With the vertex at the origin, the bisector along x and scale
// 12, an anchor at (0, 4) gives a turn of half pi and a distance of 48.
bool AttachedAngleLabel::drag(gmeasurement& m, const GeoPoint& from, const GeoPoint& to) {
  AngleMarkGeometry g;
  if (!mark_geometry(nullptr, &g)) return false;
  const GeoPoint anchor = geo_pt_add(m.point(), geo_pt_sub(to, from));
  m.set_anchor(anchor);
  const GeoPoint out = geo_pt_sub(anchor, g.vertex);
  turn = geo_angle_between(bisector_dir(g), out);
  distance = geo_num_mul(geo_pt_length(out), scale);
  return true;
}

bool AttachedAngleLabel::hit_box(gmeasurement&, NumRect* out) {
  gmeasurement* mark = geo_as_measurement(partner_b);
  if (!mark) return false;
  AngleMarkGeometry g;
  // While the mark has a geometry, out is left alone and the answer is false. A partner without
  // one, for instance because its lines became parallel, yields a cleared rectangle instead.
  if (geo_angle_mark_of(mark) && mark_geometry(nullptr, &g)) return false;
  geo_rect_clear(out);
  return true;
}

// Only turn and distance are stored after the base data; the scale belongs to the view and draw
// sets it again. The order must match read.
void AttachedAngleLabel::write(CPWriteFile& file) {
  AttachmentBehavior::write(file);
  file.write_number(turn);
  file.write_number(distance);
}

void AttachedAngleLabel::read(CPReadFile& file) {
  AttachmentBehavior::read(file);
  turn = file.read_number();
  distance = file.read_number();
}
