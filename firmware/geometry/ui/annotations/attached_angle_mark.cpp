// The angle mark: drawn at the crossing of the two measured lines on its
// side, an arc or a right-angle square with the two rays beyond it; its
// label is its partner measurement.

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/draw/geo_draw_marks.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/annotation_text.h"
#include "firmware/geometry/ui/annotations/attached_angle.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"
#include "firmware/geometry/ui/selection/geo_angle_units.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
// Half the side of the label box, which is thus 18 pixels wide.
constexpr int32_t kLabelBoxPixels = 9;
// 1.2 x the radius: the rays reach a fifth beyond the mark.
constexpr BcdWork kRayFactor = {{0x01, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10}};

void line(GeoDrawContext& view, const GeoPoint& a, const GeoPoint& b, int32_t colour) {
  geo_draw_segment(view, GeoSegment{a, b}, colour);
}

// The direction must have unit length for `length` to be a true distance.
GeoPoint out_along(const GeoPoint& v, const GeoPoint& dir, const BcdWork& length) {
  return geo_pt_add(v, geo_pt_scale(dir, length));
}
}  // namespace

// The label partner: only another measurement with a label, so that a
// document from outside cannot send the texts round in a circle.
gmeasurement* AttachedAngleSymbol::label_of(gmeasurement& m) {
  gmeasurement* label = geo_as_measurement(partner_a);
  return label && label != &m && label->attachment_kind() == kGeoAttachAngleLabel ? label : nullptr;
}

gmeasurement* geo_as_measurement(gobject* o) {
  // The class tag is checked before the cast, since the selection and partners hand over plain
  // gobjects; null passes through as null.
  return o && o->class_tag() == kGeoTagMeasurement ? static_cast<gmeasurement*>(o) : nullptr;
}

// The attachment kind must be checked before the cast, because a label behaviour is also an
// AttachmentBehavior and has no angle_side. A null or foreign object gives null.
AttachedAngleSymbol* geo_angle_mark_of(gobject* measurement) {
  gmeasurement* m = geo_as_measurement(measurement);
  return m && m->attachment_kind() == kGeoAttachAngleMark ? static_cast<AttachedAngleSymbol*>(m->attachment())
                                                          : nullptr;
}

// An exchange, so the same call serves undo and redo.
void AttachedAngleSymbol::swap_with_undo() {
  const uint32_t t = angle_side;
  angle_side = undo_side;
  undo_side = t;
}

// The mark keeps no text of its own: reading and setting go to the label, so both measurements
// show one text. Without a label the hook answers false and leaves the buffer alone. The buffer
// must hold kGeoAnnotationTextSize bytes.
bool AttachedAngleSymbol::text_hook(gmeasurement& m, char* buffer) {
  gmeasurement* label = label_of(m);
  if (!label) return false;
  str_copy_text(buffer, static_cast<int>(kGeoAnnotationTextSize), label->gannotation::text());
  return true;
}

bool AttachedAngleSymbol::set_text_hook(gmeasurement& m, const char* text) {
  gmeasurement* label = label_of(m);
  if (!label) return false;
  label->set_text(text);
  return true;
}

bool AttachedAngleSymbol::display_text_hook(gmeasurement& m, char* buffer) {
  gmeasurement* label = label_of(m);
  if (!label) return false;
  // Cut at a whole character, so a two-byte character is not split at the buffer's end.
  annotation_text_copy(buffer, label->display_text(), kGeoMeasureTextSize - 1);
  return true;
}

// Segments with a common end start on the angle they enclose; other pairs start on side 0.
void AttachedAngleSymbol::attach(gmeasurement& m) { angle_side = angle_initial_side(m); }

bool AttachedAngleSymbol::drag(gmeasurement& m, const GeoPoint&, const GeoPoint& to) {
  const uint32_t side = angle_side_at(m, to);
  // The answer 4 means that the lines could not be read; the old side is then kept, so angle_side
  // stays within 0 to 3.
  if (side < 4 && side != angle_side) angle_side = side;
  return true;
}

// The box is the one the last draw stored, so it is only as recent as that drawing.
bool AttachedAngleSymbol::hit_box(gmeasurement&, NumRect* out) {
  *out = mark_box;
  return true;
}

bool AttachedAngleSymbol::value_text(gmeasurement& m, char* out, size_t capacity) {
  AngleMarkGeometry g;
  // No view is needed, because the radius has no effect on the angle.
  if (!angle_mark_geometry(m, angle_side, nullptr, &g)) return false;
  angle_value_text(g, out, capacity);
  return true;
}

bool AttachedAngleSymbol::draw(gmeasurement& m, GeoDrawContext& view, bool, int32_t colour, int32_t) {
  AngleMarkGeometry g;
  // Without a geometry nothing is drawn and both boxes keep their last values.
  if (!angle_mark_geometry(m, angle_side, &view, &g)) return true;
  const BcdWork value = angle_value(g);
  geo_num_note_error(value);
  // Both sides are in the document's unit, and the zero test's tolerance lets a right angle with a
  // small rounding error still get its square.
  if (geo_num_is_zero(geo_num_sub(value, geo_angle_to_doc_unit(kGeoHalfPi)))) {
    const BcdWork leg = geo_num_mul(g.radius, kGeoThreeQuarters);
    const GeoPoint a = out_along(g.vertex, g.start_dir, leg);
    const GeoPoint b = out_along(g.vertex, g.end_dir, leg);
    // Adding the other leg gives the far corner, where the two lines meet: with the vertex at the
    // origin, a at (3, 0) and b at (0, 3), both end at (3, 3). The rays drawn below supply the
    // other two sides.
    line(view, a, geo_pt_add(a, geo_pt_sub(b, g.vertex)), colour);
    line(view, b, geo_pt_add(b, geo_pt_sub(a, g.vertex)), colour);
  } else {
    // The arc relies on the counter-clockwise order of start and end set up by
    // angle_mark_geometry.
    geo_draw_arc_chords(view, g.start_rim, g.vertex, g.start_angle, g.end_angle, colour);
  }
  // 1.2 times 24 pixels reaches 28.8 pixels from the vertex.
  const BcdWork reach = geo_num_mul(g.radius, kRayFactor);
  line(view, g.vertex, out_along(g.vertex, g.start_dir, reach), colour);
  line(view, g.vertex, out_along(g.vertex, g.end_dir, reach), colour);
  // The label box: 9 pixels around the middle of the arc.
  const BcdWork half = geo_num_div(geo_num_from_int(kLabelBoxPixels), view.scale_x);
  const GeoPoint lo{geo_num_sub(g.bisector_rim.x, half), geo_num_sub(g.bisector_rim.y, half)};
  const GeoPoint hi{geo_num_add(g.bisector_rim.x, half), geo_num_add(g.bisector_rim.y, half)};
  const NumRect box = geo_rect_from_points(lo, hi);
  m.set_label_box(box);
  // The two rim ends alone would miss the bulge of the arc and the corner. With radius 1 and rays
  // at -30 and 30 degrees they only cover x = 0.866, while the bisector's rim point extends the
  // box to 1 and the vertex extends it to 0.
  mark_box = geo_rect_from_points(g.start_rim, g.end_rim);
  geo_rect_add_point(&mark_box, g.bisector_rim);
  geo_rect_add_point(&mark_box, g.vertex);
  // The label box is joined last, so the area around the middle of the arc also counts as a hit.
  geo_rect_union(&mark_box, box);
  return true;
}

bool AttachedAngleSymbol::draw_highlight(gmeasurement& m, GeoDrawContext& view, int32_t erase) {
  AngleMarkGeometry g;
  // The highlight sits on the middle of the arc and is skipped when that point lies outside the
  // view.
  if (angle_mark_geometry(m, angle_side, &view, &g) && geo_rect_contains(view.view, g.bisector_rim)) {
    const GeoPixel at = geo_view_to_pixel(view, g.bisector_rim);
    if (erase)
      geo_clear_box6(at);
    else
      geo_clear_box9(at, m.is_selected());
  }
  return true;
}

// The side follows the base data, the same order that read expects. The boxes are not stored, as
// draw works them out again.
void AttachedAngleSymbol::write(CPWriteFile& file) {
  AttachmentBehavior::write(file);
  file.write_u32(angle_side);
}

void AttachedAngleSymbol::read(CPReadFile& file) {
  AttachmentBehavior::read(file);
  const uint32_t side = file.read_u32();
  // A number outside 0 to 3 from the file falls back to side 0, which keeps the range that drag
  // also keeps.
  angle_side = side < 4 ? side : 0;
}
