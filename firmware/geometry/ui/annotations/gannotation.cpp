/*
 * Keeps a text annotation's state (text, number format, pin flag and pinned pixel) consistent
 * through archiving, copying, undo and editing, and answers drawing and picking from it. The
 * anchor lives in the inherited parameter block, while a pinned annotation also carries a pixel
 * position, and switching modes converts between the two. Hit testing and highlighting use the
 * recorded label box, so they find nothing until a valid one has been set. A new persistent field
 * has to be added to the record, both copy routines and both undo routines alike.
 */
#include "firmware/geometry/ui/annotations/gannotation.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/constructions/construction.h"
#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/numerics/draw/geo_draw_marks.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/annotation_text.h"

namespace {
template <class T>
void exchange(T& a, T& b) {
  const T t = a;
  a = b;
  b = t;
}
}  // namespace

gannotation::gannotation() : pinned(1) {}

gannotation::gannotation(const GeoPoint& anchor) { init_point(anchor); }

int32_t geo_annotation_colour(const gobject& o, int32_t alternate) {
  return alternate ? geo_alternate_colour(o.label_colour()) : o.label_colour();
}

// ---- record --------------------------------------------------------------------------------

void gannotation::write(CPWriteFile& file) {
  gbasic_geomobj::write(file);
  file.write_string(text_);
  // Each field keeps its low bits: no format (-999) is stored as (1, 9).
  file.bits().begin_block(1);
  file.bits().write_field(2, static_cast<uint32_t>(format_kind) & 3);
  file.bits().write_field(4, static_cast<uint32_t>(format_digits) & 15);
  file.bits().write_field(1, pinned ? 1 : 0);
  // The 2 + 4 + 1 bits are flushed before the 32-bit words follow; read does the same with align,
  // and the two must stay in step.
  geo_file_flush_bits(file);
  file.write_u32(static_cast<uint32_t>(pinned_x));
  file.write_u32(static_cast<uint32_t>(pinned_y));
}

void gannotation::read(CPReadFile& file) {
  gbasic_geomobj::read(file);
  file.read_string(text_, kGeoAnnotationTextSize);
  // Records before version 2 have neither the pin bit nor the two coordinates. Reading them anyway
  // would consume bytes of whatever follows, so they become unpinned at (0, 0).
  const bool old_form = file.document_version < 2;
  file.begin_fields(1);
  format_kind = static_cast<int32_t>(file.bits().read_field(2));
  format_digits = static_cast<int32_t>(file.bits().read_field(4));
  pinned = old_form ? 0 : static_cast<uint8_t>(file.bits().read_field(1));
  file.bits().align();
  pinned_x = old_form ? 0 : static_cast<int32_t>(file.read_u32());
  pinned_y = old_form ? 0 : static_cast<int32_t>(file.read_u32());
}

// ---- copies and undo ---------------------------------------------------------------------------

gobject* gannotation::duplicate(gob_list* list) {
  // An existing link is returned untouched, so an object reached several times during one copy
  // yields a single duplicate.
  if (link) return link;
  gannotation* copy = new (std::nothrow) gannotation(point());
  if (!copy) return nullptr;
  copy->set_name(name);
  adopt_duplicate(copy, list);
  copy->set_text(text());
  int32_t kind = 0, digits = 0;
  // With the default flag a cleared format arrives as (0, 0), so the copy holds an explicit format
  // where its source had none.
  get_number_format(&kind, &digits, true);
  copy->set_number_format(kind, digits);
  copy->pinned = pinned;
  copy->pinned_x = pinned_x;
  copy->pinned_y = pinned_y;
  return copy;
}

gobject* gannotation::duplicate_showing(gob_list* list, const char* shown) {
  // Sampled before the call, because duplicate may establish the link itself. Only a copy made
  // just now receives the shown text; one that already existed keeps its own.
  const bool had = link != nullptr;
  // The qualified call bypasses virtual dispatch. A subclass whose duplicate is built on this
  // function, as gexpression's is, would otherwise recurse without end.
  gobject* copy = gannotation::duplicate(list);
  if (!had && copy && copy->class_tag() == kGeoTagAnnotation) static_cast<gannotation*>(copy)->set_text(shown);
  return copy;
}

void gannotation::copy_geometry(gobject* other) {
  gbasic_geomobj::copy_geometry(other);
  // An object of another class still passes on its base geometry; the annotation fields then stay
  // as they are.
  gannotation* o = dynamic_cast<gannotation*>(other);
  if (!o) return;
  set_text(o->text());
  int32_t kind = 0, digits = 0;
  o->get_number_format(&kind, &digits, true);
  set_number_format(kind, digits);
  pinned = o->pinned;
  pinned_x = o->pinned_x;
  pinned_y = o->pinned_y;
}

void gannotation::save_for_undo() {
  std::memcpy(undo_text_, text_, sizeof text_);
  undo_format_kind_ = format_kind;
  undo_format_digits_ = format_digits;
  undo_pinned_ = pinned;
  undo_pinned_x_ = pinned_x;
  undo_pinned_y_ = pinned_y;
  gbasic_geomobj::save_for_undo();
}

// Exchanges live and saved state instead of overwriting, so a second call brings back what the
// first one replaced.
int32_t gannotation::swap_saved_state() {
  char t[kGeoAnnotationTextSize];
  std::memcpy(t, text_, sizeof t);
  std::memcpy(text_, undo_text_, sizeof t);
  std::memcpy(undo_text_, t, sizeof t);
  exchange(format_kind, undo_format_kind_);
  exchange(format_digits, undo_format_digits_);
  exchange(pinned, undo_pinned_);
  exchange(pinned_x, undo_pinned_x_);
  exchange(pinned_y, undo_pinned_y_);
  return gbasic_geomobj::swap_saved_state();
}

bool gannotation::free_construction(construction** out, bool create) {
  // Any constraint refuses the request, and the caller's pointer, if given, is cleared so that no
  // stale construction is left in it.
  if (constraint_count != 0) {
    if (out) *out = nullptr;
    return false;
  }
  return geo_cons_offer<null_construction>(out, create, static_cast<gobject*>(this));
}

// ---- format, pin, text -----------------------------------------------------------------------

void gannotation::get_number_format(int32_t* kind, int32_t* digits, bool use_default) const {
  // The range is checked on reading too, since the fields are public and a record's two-bit kind
  // can hold 3, which counts as no format.
  if (format_kind >= 0 && format_kind <= 2 && format_digits >= 0) {
    *kind = format_kind;
    *digits = format_digits;
  } else {
    *kind = *digits = use_default ? 0 : kGeoFormatNone;
  }
}

bool gannotation::set_number_format(int32_t kind, int32_t digits) {
  // Digits stop at 15 because the record stores them in four bits; 16 would come back as 0.
  if (kind >= 0 && kind <= 2 && digits >= 0 && digits <= 15) {
    format_kind = kind;
    format_digits = digits;
    return true;
  }
  // Kind 3 clears the format whatever the digits are, whereas kGeoFormatNone has to be given for
  // both.
  if (kind == 3 || (kind == kGeoFormatNone && digits == kGeoFormatNone)) {
    clear_number_format();
    return true;
  }
  return false;
}

void gannotation::set_anchor(const GeoPoint& p) {
  current.kind = kGeoParamsPoint;
  current.x = p.x;
  current.y = p.y;
  current.r = geo_num_zero();
  change |= gchange::kMoved;
}

void gannotation::set_pinned(const GeoDrawContext& view, bool on) {
  // Both conversions look at the old flag, so it is updated last. Asking for the state already in
  // force converts nothing and keeps the stored pixel.
  if (pinned && !on) set_anchor(geo_view_from_pixel(view, {pinned_x, pinned_y}));
  if (!pinned && on) {
    const GeoPixel at = geo_view_to_pixel(view, point());
    pinned_x = at.x;
    pinned_y = at.y;
  }
  pinned = on ? 1 : 0;
}

void gannotation::move_pinned(int32_t dx, int32_t dy) {
  if (!pinned) return;
  // Wrapping round would throw the text to the other side of the plane.
  const int64_t x = static_cast<int64_t>(pinned_x) + dx, y = static_cast<int64_t>(pinned_y) + dy;
  // Clamped in 64 bits before narrowing: 2147483640 moved by 10 stops at 2147483647.
  pinned_x = static_cast<int32_t>(x < INT32_MIN ? INT32_MIN : x > INT32_MAX ? INT32_MAX : x);
  pinned_y = static_cast<int32_t>(y < INT32_MIN ? INT32_MIN : y > INT32_MAX ? INT32_MAX : y);
}

void gannotation::set_text(const char* text) { annotation_text_copy(text_, text, kGeoAnnotationTextSize - 1); }

bool gannotation::reference_label(char*, size_t) { return false; }

// ---- extent, hits, highlight ------------------------------------------------------------------

bool gannotation::bounding_rect(NumRect* out, const GeoDrawContext&) {
  // The rectangle is filled in even for a pinned annotation; the result alone tells the caller to
  // ignore it.
  const GeoPoint p = point();
  *out = geo_rect_from_points(p, p);
  return !pinned;
}

gobject* gannotation::hit_test(const NumRect& pick) {
  if (!label_box_.valid) return nullptr;
  return geo_rects_meet(pick, label_box_) ? this : nullptr;
}

void gannotation::draw_highlight(GeoDrawContext& view, int32_t erase) {
  if (erase || !label_box_.valid) return;
  CPRect r = geo_view_rect_to_pixels(view, label_box_);
  // A box far off the screen has no frame to show.
  for (int32_t v : {r.left, r.top, r.right, r.bottom})
    if (v < -kGeoFarPixel || v > kGeoFarPixel) return;
  // Widened by one pixel on each side only after the range check, so the additions cannot
  // overflow.
  r = {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
  geo_mark_rect_frame(r, is_selected());
}

void gannotation::draw(GeoDrawContext& view, int32_t alternate) {
  if (!is_defined() || !visible()) return;
  // Pictures are drawn without selection marks, even when the annotation is selected.
  const bool marked = is_selected() && view.mode != kGeoViewPicture;
  draw_label(view, marked, geo_annotation_colour(*this, alternate), alternate);
}
