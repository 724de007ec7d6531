/*
 * Handles an infinite line through the three numbers of its carrier equation, held in x, y and r
 * of the parameter block. Drawing and highlighting clip it to the view, stop when nothing is left,
 * and place the label or marks by the thirds of the clipped piece, so these shift with the view.
 * Points on a line are found through incidence relations. Those walks use the list's own first and
 * next position, so one list must not be walked again inside its own loop.
 */
#include "firmware/geometry/model/objects/lines/gline.h"

#include <cstring>
#include <initializer_list>
#include <new>

#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/draw/geo_draw_marks.h"
#include "firmware/geometry/numerics/draw/geo_draw_text.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/geometry/numerics/kernel/geo_visibility.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagIncidence = 27;
constexpr int32_t kTagPoint = 7;
constexpr int kTextMode = 17;
constexpr int32_t kLabelGap = 2;

bool finite(const BcdWork& x) { return geo_num_kind(x) == kGeoFinite; }

// Whether a relation of the point ties it to the line by incidence.
bool incident_to(gobject* point, const gobject* line) {
  if (!point->relations) return false;
  gob_list& list = *point->relations;
  for (gobject* r = list.first(); r; r = list.next())
    if (r->class_tag() == kTagIncidence && static_cast<edge*>(r)->other_end(point) == line) return true;
  return false;
}

// The weights belong to p1 and p2 in that order and should add up to 1: 2/3 and 1/3 between (0, 0)
// and (9, 0) give (3, 0).
GeoPoint third_between(const GeoPoint& p1, const GeoPoint& p2, const BcdWork& near, const BcdWork& far) {
  return geo_pt_add(geo_pt_scale(p1, near), geo_pt_scale(p2, far));
}
}  // namespace

gline::gline() : gline(GeoLine{geo_num_zero(), kGeoOne, geo_num_zero()}) {}

// previous starts equal to current, so a new line shows no change of direction; undo receives only
// its kind until parameters are saved.
gline::gline(const GeoLine& line) {
  geo_params3_line(current, line);
  previous = current;
  undo.kind = current.kind;
}

gobject* gline::transformed_copy(gobject* transform) {
  const GeoTransform* map = transform ? transform->transformation() : nullptr;
  if (!map) return nullptr;
  GeoTransform xf;
  geo_xf_copy(&xf, *map);
  return new (std::nothrow) gline(geo_xf_apply_line(xf, params()));
}

gobject* gline::duplicate(gob_list* list) {
  // A line that already has a copy returns it, so repeated requests during one duplication do not
  // add a second.
  if (link) return link;
  gline* copy = clone();
  return adopt_duplicate(copy, list);
}

// Builds (-b, a), makes it a unit vector and then reverses it: for y = 0, with a = 0 and b = 1,
// that is (-1, 0) and finally (1, 0). Since the reversal comes last, it also applies to the
// direction geo_pt_unit substitutes for a vanishing normal.
GeoPoint gline::vector() const {
  GeoPoint u{geo_num_neg(current.y), current.x};
  geo_pt_unit(&u);
  return geo_pt_neg(u);
}

void gline::make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                       int32_t fill) {
  if (this == excluded) return;
  geo_doc_add_transformed_copy(doc, this, transform, label, line, fill);
}

bool gline::finite_line() const { return finite(current.x) && finite(current.y) && finite(current.r); }

int32_t gline::draw_width(const GeoDrawContext& view) const {
  int32_t s = line_style();
  if (is_selected() && view.mode != 18) s += 2;
  return s;
}

int32_t gline::draw_colour(int32_t alternate) const {
  return alternate ? geo_alternate_colour(line_colour()) : line_colour();
}

void gline::draw_label(const GeoDrawContext& view, const GeoPoint& p1, const GeoPoint& p2) const {
  const BcdWork third = geo_num_div(kGeoOne, kGeoThree);
  // Subtracting from 1, instead of dividing again, makes the two weights add up to 1 even though a
  // third is rounded, so the weighted points do not drift off the line.
  const BcdWork two_thirds = geo_num_sub(kGeoOne, third);
  const GeoPoint t1 = third_between(p1, p2, two_thirds, third);
  const GeoPoint t2 = third_between(p1, p2, third, two_thirds);
  const GeoPoint m = geo_pt_scale(geo_pt_add(t1, t2), kGeoHalf);
  const GeoPoint d = geo_pt_sub(p2, p1);
  // The product of the differences is positive on a rising line whichever end comes first: (3, 2)
  // and (-3, -2) both give 6. Level and upright lines give 0 and take code 5.
  const int code = geo_num_sign_tol(geo_num_mul(d.x, d.y)) > 0 ? 4 : 5;
  const CPRect box = geo_draw_label(view, name, m, code, kLabelGap);
  if (box.left >= view.window_left && box.right <= view.window_right && box.top >= view.window_top &&
      box.bottom <= view.window_bottom)
    geo_draw_text(name, box, kTextMode, label_colour());
}

void gline::draw_trisection_marks(const GeoDrawContext& view, const GeoPoint& p1, const GeoPoint& p2,
                                  int32_t erase) const {
  const BcdWork third = geo_num_div(kGeoOne, kGeoThree);
  const BcdWork two_thirds = geo_num_sub(kGeoOne, third);
  for (const GeoPoint& t : {third_between(p1, p2, two_thirds, third), third_between(p1, p2, third, two_thirds)}) {
    // Each mark is tested by itself because a segment passes its real ends, which may lie outside
    // the view; one mark can then appear without the other.
    if (!geo_rect_contains(view.view, t)) continue;
    if (erase)
      geo_clear_box6_at(view, t);
    else
      geo_clear_box9_at(view, t, is_selected());
  }
}

void gline::draw(GeoDrawContext& view, int32_t alternate) {
  if (!is_defined() || !visible() || !finite_line()) return;
  GeoPoint p1, p2;
  // The clipped ends serve the label and the early exit; the stroke itself is drawn from the
  // equation.
  if (!geo_line_clip_to_rect(view.view, current.x, current.y, current.r, 1, &p1, &p2)) return;
  view.line_width = static_cast<uint8_t>(draw_width(view));
  geo_draw_line(view, current.x, current.y, current.r, draw_colour(alternate));
  // The view is shared with later drawing, so the width goes back to 1 before the label and the
  // next object.
  view.line_width = 1;
  if (flags1 & gflag1::kLabelShown) draw_label(view, p1, p2);
}

gobject* gline::hit_test(const NumRect& pick) {
  if (!is_defined() || !visible() || !finite_line()) return nullptr;
  return geo_line_meets_rect(params(), pick) ? this : nullptr;
}

void gline::select_parts() {
  if (!is_selected() || !relations) return;
  gob_list& list = *relations;
  for (gobject* r = list.first(); r; r = list.next()) {
    // The first end of an incidence is the point and the second the curve, the order in which
    // gsegment creates them.
    gobject* p = r->class_tag() == kTagIncidence ? static_cast<edge*>(r)->first_end : nullptr;
    if (p) p->flags1 |= gflag1::kSelectedThroughParts;
  }
}

void gline::draw_highlight(GeoDrawContext& view, int32_t erase) {
  if (!finite_line()) return;
  GeoPoint p1, p2;
  // The clip arguments match those in draw, so with an unchanged view an erase call reaches the
  // same two places as the call that marked them.
  if (!geo_line_clip_to_rect(view.view, current.x, current.y, current.r, 1, &p1, &p2)) return;
  draw_trisection_marks(view, p1, p2, erase);
}

char* gline::name_text(char* buffer) const {
  std::strcpy(buffer, "line");  // ascii
  return buffer;
}

char* gline::snap_text(char* buffer) const {
  // The text fills 13 bytes with its terminator, which the caller's buffer must hold.
  std::strcpy(buffer, "snap to line");  // ascii
  return buffer;
}

GeoPoint gline::base_point() const { return geo_line_foot({geo_num_zero(), geo_num_zero()}, params()); }

gline* gline::clone() const { return new (std::nothrow) gline(params()); }

// Walks the relations of b and, for each point found, that point's own list, so the two walks do
// not disturb each other. The relations of a are not needed. Given the same line twice, it returns
// the first point tied to it.
gpoint* gline::common_point(gline* a, gline* b) {
  if (!a || !b || !b->relations) return nullptr;
  gob_list& list = *b->relations;
  for (gobject* r = list.first(); r; r = list.next()) {
    if (r->class_tag() != kTagIncidence) continue;
    gobject* p = static_cast<edge*>(r)->first_end;
    if (p && p->class_tag() == kTagPoint && incident_to(p, a)) return static_cast<gpoint*>(p);
  }
  return nullptr;
}
