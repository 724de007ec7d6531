// An instance's attributes kept as bare values. The names live once, in its
// class's key table (TypeObj::inst_keys: a tuple shared by every instance of
// the class, names only ever appended); an instance with the header flag
// HF_VALUES holds the values of the table's first n names (n in its header's
// extra bits), in that order, after its type and dict words, with room for
// as many as its block holds. An instance that is given names in another
// order, that loses one other than its last, that runs out of room, or whose
// __dict__ is asked for, moves its values into a dict of its own for good
// (the ordinary form: `dict` set, no flag, n = 0).
#pragma once
#include "pycore/runtime.h"

namespace pyc {

constexpr uint8_t HF_VALUES = 0x04;     // header flag of an instance: attributes held as values
constexpr uint32_t INST_KEYS_MAX = 16;  // names a key table (and an instance's room) reaches at most

inline bool inst_has_values(const Instance* in) { return in->h.flags & HF_VALUES; }
inline uint32_t inst_nvalues(const Instance* in) { return in->h.extra; }
inline uint32_t inst_room(const Instance* in) { return (in->h.size - sizeof(Instance)) / sizeof(Value); }
// The key table's header extra bits: a bit per hash of every name in it (a
// clear bit proves a name absent without reading the names).
inline uint16_t inst_key_bit(uint32_t hash) { return (uint16_t)(1u << ((hash * 0x9E3779B1u) >> 28)); }

// Room the first instances of a class get, before one has shown how many
// attributes they take.
constexpr uint32_t INST_ROOM_FIRST = 4;
inline uint32_t inst_room_for(const TypeObj* t) { return (t->flags & TF_SIZED) ? t->inst_attrs : INST_ROOM_FIRST; }

// Block bytes of an instance with room for `room` values.
inline uint32_t inst_bytes(uint32_t room) { return (uint32_t)(sizeof(Instance) + room * sizeof(Value) + 7) & ~7u; }

// The position of `name` (a str) among the instance's values, or -1.
int32_t inst_value_index(Instance* in, Value name);
// Whether a held value may be named `name`: false proves it is not (hashed name).
inline bool inst_may_hold(Instance* in, uint32_t hash) {
  if (!in->h.extra) return false;
  return heap_block<Header>(heap_block<TypeObj>(in->type)->inst_keys)->extra & inst_key_bit(hash);
}
// The value named `name`, or 0 (the instance holds values).
Value inst_value_get(Instance* in, Value name);
// Sets attribute `name` of an instance that holds values, moving them into a
// dict when the values cannot take it; false + exception on failure.
bool inst_value_set(Value o, Value name, Value v);
// Removes attribute `name`: 1 done, 0 not there, -1 error.
int inst_value_del(Value o, Value name);
// The instance's values moved into a dict of its own, returned; 0 +
// MemoryError (the values stay as they were).
Value inst_values_to_dict(Value o);

}  // namespace pyc
