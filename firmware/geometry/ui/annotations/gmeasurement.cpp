/*
 * Ties a counted selection to an optional attachment and routes drawing, hits, texts, undo and
 * archiving to the attachment or to the gannotation base. The attachment is made by attachment()
 * on first use, so the methods ask that accessor instead of trusting the field. Reading and
 * copying drop an attachment whose kind may no longer fit, and the next use makes the right one.
 * text() and copy_text() fill separate buffers inside the object, so each result lasts until the
 * same method runs again.
 */
#include "firmware/geometry/ui/annotations/gmeasurement.h"

#include <cstring>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/annotation_text.h"
#include "firmware/geometry/ui/annotations/attachment.h"
#include "firmware/geometry/ui/selection/geo_group_selections.h"
#include "firmware/geometry/ui/selection/geo_selection_archive.h"
#include "firmware/geometry/ui/selection/geo_selection_codes.h"

namespace {
constexpr int32_t kArchiveDamaged = 25;
}  // namespace

gmeasurement::gmeasurement() = default;

gmeasurement::gmeasurement(const GeoPoint& anchor, GeometrySelection* selection, int32_t attachment_kind)
    : gannotation(anchor), selection_(geo_selection_take(selection)), attachment_kind_(attachment_kind) {
  set_name("0");
}

gmeasurement::~gmeasurement() {
  geo_selection_release(selection_);
  delete attachment_;
}

// ---- record ------------------------------------------------------------------------------------

void gmeasurement::write(CPWriteFile& file) {
  gannotation::write(file);
  geo_selection_write(file, selection_);
  // Written before the attachment's record because read() needs the kind to make the attachment
  // that reads that record.
  file.write_u16(static_cast<uint16_t>(attachment_kind_));
  if (AttachmentBehavior* a = attachment()) a->write(file);
}

void gmeasurement::read(CPReadFile& file) {
  gannotation::read(file);
  geo_selection_release(selection_);
  selection_ = geo_selection_read(file);
  // An error already set keeps its own code; only a null selection from an otherwise good read
  // becomes 25.
  if (!selection_ && !file.error()) file.set_error(kArchiveDamaged);
  attachment_kind_ = file.read_u16();
  delete attachment_;
  // Without this null, attachment() would hand out the deleted object instead of making one of the
  // kind just read.
  attachment_ = nullptr;
  // After an error the kind just read may be meaningless, so no attachment is made from it.
  if (file.error()) return;
  if (AttachmentBehavior* a = attachment()) a->read(file);
}

void geo_measurement_take_list(gobject* object, gob_list* list) {
  if (!object || object->class_tag() != kGeoTagMeasurement) return;
  GeometrySelection* s = static_cast<gmeasurement*>(object)->selection();
  // The menu code is what justifies the downcast below, as the class tag does for the one above.
  if (!s || s->menu_code() != kMenuMultiPolygon) return;
  MultiPolygonGeometrySelection* all = static_cast<MultiPolygonGeometrySelection*>(s);
  // The first list offered wins; a later call finds objects set and changes nothing.
  if (!all->objects) all->objects = list;
}

// ---- the attachment ------------------------------------------------------------------------------

AttachmentBehavior* gmeasurement::attachment() {
  if (!attachment_ && attachment_kind_ != kGeoAttachNone) {
    attachment_ = geo_attachment_make(attachment_kind_);
    // The field is set before attach() runs, so a call back into attachment() finds this object
    // and does not make a second one.
    if (attachment_) attachment_->attach(*this);
  }
  return attachment_;
}

GeometrySelection* gmeasurement::acquire_selection() { return geo_selection_take(selection_); }

bool gmeasurement::keeps_label() {
  AttachmentBehavior* a = attachment();
  return a && a->keeps_label();
}

bool gmeasurement::kind_is_numeric() const { return selection_ && selection_->kind_is_numeric(); }
bool gmeasurement::kind_is_coordinates() const { return selection_ && selection_->kind_is_coordinates(); }

GeoPoint gmeasurement::position() const {
  GeoPoint p{geo_num_zero(), geo_num_zero()};
  if (selection_) selection_->position(&p);
  return p;
}

bool gmeasurement::has_numeric_value() {
  // Without a selection the answer is true, as it is for kinds other than kKindEquation.
  return !(selection_ && selection_->kind == kKindEquation && selection_->menu_code() != kMenuVector);
}

int32_t gmeasurement::reference_tags() {
  AttachmentBehavior* a = attachment();
  // An attachment that wants no name overrides the kind: the answer is 0 even for a number, which
  // otherwise gives 1, or a coordinate pair, which gives 2.
  if (a && !a->wants_name()) return 0;
  if (kind_is_numeric()) return 1;
  return kind_is_coordinates() ? 2 : 0;
}

// ---- copies, undo, links ---------------------------------------------------------------------------

gobject* gmeasurement::duplicate(gob_list* list) { return duplicate_showing(list, copy_text()); }

void gmeasurement::copy_geometry(gobject* other) {
  gbasic_geomobj::copy_geometry(other);
  gmeasurement* o = dynamic_cast<gmeasurement*>(other);
  if (!o || o == this) return;
  // The selection is shared, not cloned: both measurements then hold a reference to the same one.
  GeometrySelection* s = o->acquire_selection();
  geo_selection_release(selection_);
  selection_ = s;
  // An attachment of the same kind stays with its own state, and the other's state is not copied
  // here. Going from kind 1 to 2 deletes the mark, and the label is made on next use.
  if (attachment_kind_ != o->attachment_kind_) {
    delete attachment_;
    attachment_ = nullptr;
  }
  attachment_kind_ = o->attachment_kind_;
}

void gmeasurement::clear_link() {
  link = nullptr;
  if (!selection_) return;
  // There is no count to ask for: the walk ends at the first null entity.
  for (int32_t i = 0;; ++i) {
    gobject* e = selection_->entity(i);
    if (!e) break;
    e->clear_link();
  }
}

void gmeasurement::mark_from_inputs() {
  if (selection_ && selection_->entity_marked()) flags0 |= gflag0::kMoveMark;
}

void gmeasurement::save_for_undo() {
  if (AttachmentBehavior* a = attachment()) a->save_for_undo();
  gannotation::save_for_undo();
}

int32_t gmeasurement::swap_saved_state() {
  if (AttachmentBehavior* a = attachment()) a->swap_with_undo();
  // Only the base's answer is returned; the attachment's swap has no say in it.
  return gannotation::swap_saved_state();
}

bool gmeasurement::drag(const GeoPoint& from, const GeoPoint& to) {
  AttachmentBehavior* a = attachment();
  return a && a->drag(*this, from, to);
}

// ---- texts -------------------------------------------------------------------------------------

const char* gmeasurement::text() {
  // The hook works on a copy, so text_ keeps what was set. The copy is sized by text_, which must
  // therefore fit in text_buffer_.
  std::memcpy(text_buffer_, text_, sizeof text_);
  if (AttachmentBehavior* a = attachment()) a->text_hook(*this, text_buffer_);
  return text_buffer_;
}

void gmeasurement::set_text(const char* text) {
  gannotation::set_text(text);
  if (AttachmentBehavior* a = attachment()) a->set_text_hook(*this, text);
}

const char* gmeasurement::copy_text() {
  std::memcpy(copy_buffer_, display_, sizeof display_);
  if (AttachmentBehavior* a = attachment()) a->display_text_hook(*this, copy_buffer_);
  return copy_buffer_;
}

// The limit of 63 leaves the last of the 64 bytes for the terminator.
void gmeasurement::set_display_text(const char* text) { annotation_text_copy(display_, text, kGeoMeasureTextSize - 1); }

// ---- drawing and hits --------------------------------------------------------------------------------

bool gmeasurement::bounding_rect(NumRect* out, const GeoDrawContext& view) {
  // The base runs even with an attachment, which replaces only the returned answer and not what
  // the base did to out.
  const bool answer = gannotation::bounding_rect(out, view);
  AttachmentBehavior* a = attachment();
  return a ? a->bounding_answer() : answer;
}

uint8_t gmeasurement::thickness(bool marked) const { return static_cast<uint8_t>(line_style() + (marked ? 2 : 0)); }

void gmeasurement::draw(GeoDrawContext& view, int32_t alternate) {
  if (!is_defined() || !visible()) return;
  // Picture mode draws without marks, so a selected measurement looks the same there as an
  // unselected one.
  const bool marked = is_selected() && view.mode != kGeoViewPicture;
  const int32_t colour = geo_annotation_colour(*this, alternate);
  if (AttachmentBehavior* a = attachment()) {
    view.line_width = thickness(marked);
    const bool drew = a->draw(*this, view, marked, colour, alternate);
    // The view is shared with other drawing, so the width goes back to 1 before either way out.
    view.line_width = 1;
    if (drew) return;
  }
  // The label keeps the plain thickness even when marked; the mark reaches draw_label() as an
  // argument.
  view.line_width = thickness(false);
  draw_label(view, marked, colour, alternate);
  view.line_width = 1;
}

void gmeasurement::draw_highlight(GeoDrawContext& view, int32_t erase) {
  view.line_width = thickness(is_selected() && view.mode != kGeoViewPicture);
  AttachmentBehavior* a = attachment();
  // The base highlight runs when there is no attachment or when the attachment declines.
  if (!(a && a->draw_highlight(*this, view, erase))) gannotation::draw_highlight(view, erase);
  view.line_width = 1;
}

gobject* gmeasurement::hit_test(const NumRect& pick) {
  AttachmentBehavior* a = attachment();
  NumRect box{};
  if (a && a->hit_box(*this, &box)) {
    // Once the attachment answers for the hit, an invalid box is a miss and the base test is not
    // tried.
    if (!box.valid) return nullptr;
    // Only the centre of the pick rectangle is tested: left 2 and right 6 give x = 4.
    const GeoPoint c{geo_num_mul(geo_num_add(pick.left, pick.right), kGeoHalf),
                     geo_num_mul(geo_num_add(pick.top, pick.bottom), kGeoHalf)};
    return geo_rect_contains2(box, c) ? this : nullptr;
  }
  return gannotation::hit_test(pick);
}
