/*
 * Stores an expression as a list of records and carries that list through archiving, copying and
 * undo, with gannotation handling the shared part at each step. The records in force are those at
 * current_, and undo exchanges them with a separate spare list. A reference points at an object it
 * does not copy, so marks, labels and the search for cycles follow these pointers.
 */
#include "firmware/geometry/ui/annotations/gexpression.h"

#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/ui/annotations/annotation_text.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"

gobject* geo_expression_editing = nullptr;

namespace {
constexpr int32_t kArchiveDamaged = 25;

bool referable(int32_t tag) { return tag == kGeoTagMeasurement || tag == kGeoTagExpression; }
}  // namespace

gexpression::gexpression() = default;

gexpression::gexpression(const GeoPoint& anchor) : gannotation(anchor) {}

void gexpression::write(CPWriteFile& file) {
  gannotation::write(file);
  const SubExpList& list = records();
  file.write_u16(static_cast<uint16_t>(list.size()));
  for (const SubExpression& r : list) {
    file.write_string(r.text);
    // The flag tells the reader whether an object reference follows the text; a literal record has
    // none.
    file.write_u16(r.target ? 1 : 0);
    if (r.target) file.write_object(r.target);
  }
  file.write_u32(unit_kind);
}

void gexpression::read(CPReadFile& file) {
  gannotation::read(file);
  SubExpList& list = lists_[current_];
  list.clear();
  const uint16_t count = file.read_u16();
  for (uint32_t i = 0; i < count && !file.error(); ++i) {
    SubExpression r{};
    file.read_string(r.text, sizeof r.text);
    if (file.read_u16()) {
      r.target = static_cast<gobject*>(file.read_object(referable));
      // A reference must name an object; text that only looks like one
      // would evaluate as something else.
      if (!r.target && !file.error()) file.set_error(kArchiveDamaged);
    }
    if (file.error()) break;
    // Appended only once text and reference have both been read without error, so a half-read
    // record never joins the list.
    list.push_back(r);
  }
  const uint32_t unit = file.document_version >= 2 ? file.read_u32() : 0;
  // A unit too large for 16 bits becomes 0 rather than being truncated to some other unit.
  unit_kind = static_cast<uint16_t>(unit <= 0xFFFF ? unit : 0);
}

// Only direct targets are examined, so along a chain of expressions the inner one must be marked
// before the outer one is asked.
void gexpression::mark_from_inputs() {
  if (flags0 & gflag0::kMoveMark) return;
  for (const SubExpression& r : records()) {
    if (r.target && (r.target->flags0 & gflag0::kMoveMark)) {
      flags0 |= gflag0::kMoveMark;
      return;
    }
  }
}

gobject* gexpression::duplicate(gob_list* list) { return duplicate_showing(list, display_text()); }

void gexpression::copy_geometry(gobject* other) {
  gannotation::copy_geometry(other);
  const gexpression* o = dynamic_cast<const gexpression*>(other);
  // The copied records point at the same targets as the source's.
  if (o && o != this) lists_[current_] = o->records();
}

void gexpression::save_for_undo() {
  spare_ = lists_[current_];
  gannotation::save_for_undo();
}

int32_t gexpression::swap_saved_state() {
  lists_[current_].swap(spare_);
  return gannotation::swap_saved_state();
}

void gexpression::source_text(char* out, size_t capacity) const {
  if (!capacity) return;
  out[0] = 0;
  for (const SubExpression& r : records()) text_append_limited(out, r.text, capacity - 1);
}

bool gexpression::reference_label(char* out, size_t max) {
  out[0] = 0;
  for (const SubExpression& r : records()) {
    gmeasurement* m = dynamic_cast<gmeasurement*>(r.target);
    char label[kGeoMeasureTextSize];
    const char* part = r.text;
    // Other targets, and measurements that give no short label, appear as typed, such as "@name".
    if (m && m->reference_label(label, kGeoRefLabelMax)) part = label;
    if (!text_append_limited(out, part, max)) break;
  }
  return true;
}

// The own name counts as a match, which is how a cycle shows: if B already refers to A, asking B
// about A's name gives true. The depth limit also ends the recursion should the records already
// form a loop.
bool gexpression::refers_to(const char* name, int32_t depth) const {
  if (geo_same_name(this->name, name)) return true;
  // Deeper than any chain that evaluates: no cycle through this one is
  // looked for further (the evaluable text refuses the depth itself).
  if (depth >= kGeoExprMaxDepth) return false;
  for (const SubExpression& r : records()) {
    const gexpression* e = dynamic_cast<const gexpression*>(r.target);
    if (e && e->refers_to(name, depth + 1)) return true;
  }
  return false;
}
