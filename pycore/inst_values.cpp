// Instances whose attributes are bare values named by their class's key
// table (inst_values.h): lookups, writes, removal, and the move into a dict.
#include "pycore/inst_values.h"
#include "pycore/site_cache.h"

namespace pyc {

static Tuple* key_table(Instance* in) { return heap_block<Tuple>(heap_block<TypeObj>(in->type)->inst_keys); }

// Position of `name` among the first n names of the table, or -1: the same
// str first, then an equal one (a name made apart from the code's).
static int32_t key_index(Tuple* keys, uint32_t n, Value name) {
  for (uint32_t i = 0; i < n; i++)
    if (keys->items[i] == name) return (int32_t)i;
  str_hash(name);
  for (uint32_t i = 0; i < n; i++)
    if (same_name_slow(keys->items[i], name)) return (int32_t)i;
  return -1;
}

int32_t inst_value_index(Instance* in, Value name) {
  uint32_t n = inst_nvalues(in);
  return n ? key_index(key_table(in), n, name) : -1;
}

Value inst_value_get(Instance* in, Value name) {
  int32_t i = inst_value_index(in, name);
  return i < 0 ? 0 : in->values[i];
}

// The table with `name` appended (a new tuple: instances hold only positions
// in it); false + MemoryError.
static bool key_append(Value cls, Value name) {
  TypeObj* t = as<TypeObj>(cls);
  uint32_t n = t->inst_keys ? tuple_len(t->inst_keys) : 0;
  Value nt = tuple_new(n + 1);
  if (!nt) return false;
  t = as<TypeObj>(cls);
  uint16_t bits = 0;
  if (n) {
    for (uint32_t i = 0; i < n; i++) tuple_items(nt)[i] = tuple_items(t->inst_keys)[i];
    bits = hdr(t->inst_keys)->extra;
  }
  tuple_items(nt)[n] = name;
  hdr(nt)->extra = (uint16_t)(bits | inst_key_bit(str_hash(name)));
  t->inst_keys = nt;
  return true;
}

Value inst_values_to_dict(Value o) {
  Instance* in = as<Instance>(o);
  uint32_t n = inst_nvalues(in);
  Value d = dict_new();
  if (!d) return 0;
  in = as<Instance>(o);
  in->dict = d;  // reached through the instance while it is filled; the values still count
  if (!dict_reserve(d, n + 1)) {
    as<Instance>(o)->dict = 0;
    return 0;
  }
  for (uint32_t i = 0; i < n; i++) {
    in = as<Instance>(o);
    if (!dict_set_name(d, key_table(in)->items[i], in->values[i])) {
      as<Instance>(o)->dict = 0;
      return 0;
    }
  }
  in = as<Instance>(o);
  in->h.flags &= (uint8_t)~HF_VALUES;
  in->h.extra = 0;
  return d;
}

bool inst_value_set(Value o, Value name, Value v) {
  Instance* in = as<Instance>(o);
  if (kind_of(name) == K_STR) {
    str_hash(name);  // compared by hash with the table's names
    uint32_t n = inst_nvalues(in);
    Tuple* keys = in->h.extra ? key_table(in) : nullptr;
    int32_t i = keys ? key_index(keys, n, name) : -1;
    if (i >= 0) {
      in->values[i] = v;
      return true;
    }
    // a new name: the table's next one, or a name the table takes now
    TypeObj* t = as<TypeObj>(in->type);
    uint32_t len = t->inst_keys ? tuple_len(t->inst_keys) : 0;
    bool next;
    if (n < len) {
      Value k = tuple_items(t->inst_keys)[n];
      next = k == name || same_name_slow(k, name);
    } else {
      next = len < INST_KEYS_MAX;  // n == len: the table lacks it too
    }
    if (next && n < inst_room(in)) {
      if (n == len && !key_append(in->type, name)) return false;
      in = as<Instance>(o);
      in->values[n] = v;
      in->h.extra = (uint16_t)(n + 1);
      return true;
    }
    // out of room: the class's next instances are made with more
    if (next && n + 1 <= INST_KEYS_MAX && inst_room_for(t) < n + 1) {
      t->inst_attrs = (uint16_t)(n + 1);
      t->flags |= TF_SIZED;
    }
  }
  Value d = inst_values_to_dict(o);
  return d && dict_set(d, name, v);
}

int inst_value_del(Value o, Value name) {
  Instance* in = as<Instance>(o);
  if (kind_of(name) == K_STR) {
    int32_t i = inst_value_index(in, name);
    if (i < 0) return 0;
    if ((uint32_t)i + 1 == inst_nvalues(in)) {
      // the last one: the instance holds one value less
      in->values[i] = 0;
      in->h.extra = (uint16_t)i;
      return 1;
    }
  }
  Value d = inst_values_to_dict(o);
  return d ? dict_del(d, name) : -1;
}

}  // namespace pyc
