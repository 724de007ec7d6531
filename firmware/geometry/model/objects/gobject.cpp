/*
 * Supplies the shared state of document objects and the answers a class gives when it overrides
 * nothing: fixed, well-formed geometry such as a unit circle at the origin. Some defaults call
 * other virtual methods, so overriding circle also changes radius, and overriding params changes
 * base_point. Names are zero-filled buffers copied whole, because a zero byte may belong to a
 * character. save_state and swap_state form the undo pair, and adopt_duplicate completes a copy.
 */
#include "firmware/geometry/model/objects/gobject.h"

#include <cstring>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gobject_record.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/screen/calcstring/calc_string.h"

gobject::gobject() = default;

gobject::~gobject() { delete relations; }

// The tag goes first, but read starts at the flag blocks: the tag must already have been consumed
// to choose the class.
void gobject::write(CPWriteFile& file) {
  file.write_u16(static_cast<uint16_t>(class_tag()));
  const uint16_t fw[3] = {flags0, flags1, flags2};
  geo_flag_blocks_write(file, fw);
  file.write_string(name);
}

void gobject::read(CPReadFile& file) {
  constraint_count = 0;
  relations = nullptr;  // a fresh object has none; lists attach relations again
  // Starting from the current words keeps bits that the record does not carry, such as bit 12 of
  // flag word 0.
  uint16_t fw[3] = {flags0, flags1, flags2};
  geo_flag_blocks_read(file, fw, file.document_version);
  flags0 = fw[0];
  flags1 = fw[1];
  flags2 = fw[2];
  char text[16];
  file.read_string(text, sizeof text);
  set_name(text);
}

bool gobject::free_construction(construction** out, bool) {
  if (out) *out = nullptr;
  return false;
}

void gobject::count_constraints() {
  flags0 = static_cast<uint16_t>(flags0 & ~(gflag0::kPlaced | gflag0::kQueued));
  int32_t sum = 0;
  if (relations) {
    for (gobject* r = relations->first(); r; r = relations->next()) sum += r->weight();
  }
  // Pinned and held together still add 2, not 4. A held object with relations of weights 2 and 1
  // counts 5.
  if (flags2 & (gflag2::kPinned | gflag2::kHeld)) sum += 2;
  constraint_count = sum;
}

BcdWork gobject::radius() const { return circle().radius; }

BcdWork gobject::value() const { return geo_num_zero(); }

GeoPoint gobject::vector() const { return {kGeoOne, geo_num_zero()}; }

GeoPoint gobject::point() const { return {geo_num_zero(), geo_num_zero()}; }

GeoLine gobject::params() const { return {kGeoOne, geo_num_zero(), geo_num_zero()}; }

GeoCircle gobject::circle() const { return {{geo_num_zero(), geo_num_zero()}, kGeoOne}; }

GeoPoint gobject::base_point() const { return geo_line_origin_foot(params()); }

GeoPoint gobject::point_at(const BcdWork&) const { return {geo_num_zero(), geo_num_zero()}; }

void gobject::draw_highlight_if_selected(GeoDrawContext& view) {
  if (is_defined() && visible() && (is_selected() || (flags1 & gflag1::kHighlight))) draw_highlight(view, 1);
}

char* gobject::name_text(char* buffer) const {
  std::memcpy(buffer, name, kGeoNameSize);
  return buffer;
}

char* gobject::snap_text(char* buffer) const {
  buffer[0] = 0;
  return buffer;
}

// The test is one-sided: only this object's pin matters, so swapping the two objects can change
// the answer.
bool gobject::compatible_with(gobject* other) {
  return other && other->ce_type() == ce_type() && !(flags2 & gflag2::kPinned);
}

void gobject::set_name(const char* text) {
  size_t n = 0;
  if (text) {
    // Whole characters only: a two-byte character that would pass the 14th
    // byte is left out.
    while (text[n] && n < kGeoNameMaxBytes) {
      const size_t step = str_is_lead_byte(static_cast<uint8_t>(text[n])) ? 2 : 1;
      if (n + step > kGeoNameMaxBytes) break;
      n += step;
    }
    // memmove allows text to lie inside name itself. At most 14 bytes are kept, so the fill below
    // always leaves a terminator; a null text clears the name.
    std::memmove(name, text, n);
  }
  std::memset(name + n, 0, kGeoNameSize - n);
}

void gobject::save_state() {
  saved_flags1 = flags1;
  saved_flags2 = flags2;
  std::memcpy(saved_name, name, kGeoNameSize);
}

// A second call reverses the first, so one operation serves both undo and redo. save_state must
// have run before, as saved words still at 0 would leave the object undefined and invisible.
void gobject::swap_state() {
  const uint16_t f1 = flags1, f2 = flags2;
  flags1 = saved_flags1;
  flags2 = saved_flags2;
  saved_flags1 = f1;
  saved_flags2 = f2;
  char n[kGeoNameSize];
  std::memcpy(n, name, kGeoNameSize);
  std::memcpy(name, saved_name, kGeoNameSize);
  std::memcpy(saved_name, n, kGeoNameSize);
}

void gobject::copy_style(const gobject& other) {
  constexpr uint16_t kStyle1 = gflag1::kLabelShown | gflag1::kLineStyleMask | gflag1::kVisible;
  // Bits 0-2 and 15 stay out, so a copied style never pins, holds or hides the receiving object.
  constexpr uint16_t kStyle2 = 0x7FF8;  // bits 3-14: filled, colours, pattern
  flags1 = static_cast<uint16_t>((flags1 & ~kStyle1) | (other.flags1 & kStyle1));
  flags2 = static_cast<uint16_t>((flags2 & ~kStyle2) | (other.flags2 & kStyle2));
}

void gobject::set_primed_name(const gobject& other) {
  const int length = str_length_n(other.name, static_cast<int>(kGeoNameSize));
  if (length == 0) return;
  char text[kGeoNameSize + 1] = {};
  std::memcpy(text, other.name, static_cast<size_t>(length));
  // A 13-byte name grows to 14 with the prime; a 14-byte name is taken over unchanged, leaving
  // both objects with the same name.
  if (length < static_cast<int>(kGeoNameMaxBytes)) text[length] = '\'';
  set_name(text);
}

// Two empty names compare as the same, so a caller looking for a named object must exclude empty
// ones itself.
bool geo_same_name(const char* a, const char* b) {
  // Each measured within a name's room; a text that does not end there
  // (a longer one) is no name.
  const int n = str_length_n(a, static_cast<int>(kGeoNameSize));
  if (n >= static_cast<int>(kGeoNameSize) || a[n] || str_length_n(b, static_cast<int>(kGeoNameSize)) != n || b[n])
    return false;
  return std::memcmp(a, b, static_cast<size_t>(n)) == 0;
}

char* geo_prefixed_name(char* buffer, const char* prefix, const char* name) {
  const size_t p = std::strlen(prefix);  // ascii: the fixed words before the name
  std::memcpy(buffer, prefix, p);
  // A prefix of 17 bytes plus these 15 exactly fills the 32 bytes of kGeoNameTextSize.
  str_copy_text(buffer + p, static_cast<int>(kGeoNameSize), name);
  return buffer;
}

// Nothing is marked here: until the caller sets kPlaced on the relation found, the next call
// answers the same one.
gobject* gobject::first_unplaced_relation() {
  if (!relations) return nullptr;
  for (gobject* r = relations->first(); r; r = relations->next())
    if (!(r->flags0 & gflag0::kPlaced)) return r;
  return nullptr;
}

int32_t gobject::line_style() const {
  const int32_t s = (flags1 & gflag1::kLineStyleMask) >> gflag1::kLineStyleShift;
  // The initial word 0x9044 holds 1 in bits 12-14. A stored 0 also gives 1, so a line width is
  // never 0.
  return s ? s : 1;
}

void gobject::set_defined(bool on) {
  if (on) {
    flags1 |= gflag1::kDefined;
    flags0 |= gflag0::kDefinedCopy;
  } else {
    flags1 = static_cast<uint16_t>(flags1 & ~gflag1::kDefined);
    flags0 = static_cast<uint16_t>(flags0 & ~gflag0::kDefinedCopy);
  }
}

BcdWork geo_view_pixel_size(const GeoDrawContext& view) { return geo_num_reciprocal(view.scale_x); }

void geo_rect_copy_from_obj(const GeoDrawContext& view, NumRect* out) { *out = view.view; }

// The name, relations and constraint count are not copied. The link lets a later duplicate call
// answer this same copy, so it has to be cleared before a separate duplication.
gobject* gobject::adopt_duplicate(gobject* copy, gob_list* list) {
  if (!copy) return nullptr;
  copy->flags0 = flags0;
  copy->flags1 = flags1;
  copy->flags2 = flags2;
  if (list) list->append(copy);
  link = copy;
  return copy;
}
