/*
 * Implements the shared behaviour of objects that tie two ends together: storing them in a record,
 * passing move, input and selection marks between ends and relation, and copying the whole.
 * Construction only stores the ends; attach_to_ends later puts the relation into each end's list
 * and detach takes it out again. The second end may be null, so the loops over both ends skip null
 * ones.
 */
#include "firmware/geometry/model/objects/relations/edge.h"

#include <initializer_list>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/numerics/number/geo_number.h"

edge::edge(gobject* first, gobject* second) : first_end(first), second_end(second) { set_weight(1); }

void edge::set_weight(int32_t w) {
  // The shift and mask keep the low four bits of w and leave the other flags alone: 2 is stored as
  // 8, and 17 would come out as 1.
  flags0 = static_cast<uint16_t>((flags0 & ~gflag0::kWeightMask) | ((w << gflag0::kWeightShift) & gflag0::kWeightMask));
}

void edge::write(CPWriteFile& file) {
  gobject::write(file);
  file.write_object(first_end);
  file.write_object(second_end);
}

void edge::read(CPReadFile& file) {
  gobject::read(file);
  first_end = static_cast<gobject*>(file.read_object(geo_accepts_object));
  second_end = static_cast<gobject*>(file.read_object(geo_accepts_object));
  // The check waits until both references are in, and an earlier error is kept rather than
  // overwritten.
  if (!file.error() && !ends_acceptable()) file.set_error(kCPErrorReadPastEnd);
}

bool edge::ends_acceptable() const { return first_end && first_end != this && second_end != this; }

void edge::mark_from_inputs() {
  if (geo_has_move_mark(first_end) || geo_has_move_mark(second_end)) flags0 |= gflag0::kMoveMark;
}

void edge::select_from_ends() {
  for (gobject* end : {first_end, second_end}) {
    if (!end) continue;
    if (!end->is_selected() && !(end->flags1 & gflag1::kSelectedThroughParts)) return;
  }
  flags1 |= gflag1::kSelectedThroughParts;
}

void edge::unmark_inputs() {
  if (flags0 & gflag0::kMoveMark) return;
  for (gobject* end : {first_end, second_end})
    if (end) end->flags0 = static_cast<uint16_t>(end->flags0 & ~gflag0::kInputMark);
}

void edge::detach() {
  for (gobject* end : {first_end, second_end})
    if (end && end->relations) end->relations->remove(this);
}

void edge::mark_self_input() { flags0 |= gflag0::kInputMark; }

gobject* edge::duplicate(gob_list* list) {
  // link holds the copy already made, so a relation reached twice in one pass yields one copy.
  if (link) return link;
  gobject* a = first_end ? first_end->duplicate(list) : nullptr;
  gobject* b = second_end ? second_end->duplicate(list) : nullptr;
  // An end that is not copied leaves nothing for the copy to tie.
  if (!a || (second_end && !b)) return nullptr;
  edge* copy = clone_with_ends(a, b);
  return adopt_duplicate(copy, list);
}

void edge::attach_to_ends() {
  for (gobject* end : {first_end, second_end}) {
    if (!end) continue;
    if (!end->relations) end->relations = new (std::nothrow) sorted_by_ce_type_gob_list;
    if (end->relations) end->relations->insert_sorted(this);
  }
}

BcdWork edge::relation_value() const { return geo_num_zero(); }
