// dict and set tables. A dict keeps its entries in insertion order with an
// index over them; a set is a plain open-addressed table of keys.
#include "pycore/runtime.h"
#include <cstring>

namespace pyc {

static inline DictEntry* entries(Dict* d) { return (DictEntry*)raw_data(d->entries); }
static inline Value* set_slots(Dict* d) { return (Value*)raw_data(d->entries); }
static inline bool is_set(Dict* d) { return d->h.kind == K_SET; }

// A removed set key: no object lives at offset 4 and the collector skips it.
constexpr Value SET_REMOVED = 4;

// The index follows the entries in the same block; its slots hold entry
// numbers + 1 (0 = empty): 16 bits while the entries fit, 32 bits above.
static inline bool narrow(uint32_t cap) { return cap < 65535; }
static inline uint32_t index_bytes(uint32_t cap, uint32_t nslots) { return nslots * (narrow(cap) ? 2 : 4); }
static inline uint8_t* index_of(Dict* d) { return raw_data(d->entries) + d->cap * sizeof(DictEntry); }
static inline uint32_t slot_get(Dict* d, uint32_t s) {
  return narrow(d->cap) ? ((uint16_t*)index_of(d))[s] : ((uint32_t*)index_of(d))[s];
}
static inline void slot_set(Dict* d, uint32_t s, uint32_t v) {
  if (narrow(d->cap)) ((uint16_t*)index_of(d))[s] = (uint16_t)v;
  else ((uint32_t*)index_of(d))[s] = v;
}

bool hash_of(Value v, uint32_t* h) {
  if (is_small(v)) { *h = (uint32_t)int_hash(v); return true; }
  switch (hdr(v)->kind) {
    case K_STR: *h = str_hash(v); return true;
    case K_INT: case K_BOOL: *h = (uint32_t)int_hash(v); return true;
    case K_FLOAT: *h = (uint32_t)float_hash(float_val(v)); return true;
    default: {
      bool ok;
      int64_t x = obj_hash64(v, &ok);
      if (!ok) return false;
      *h = (uint32_t)x;
      return true;
    }
  }
}

// Hashes are not stored: a key met while probing is hashed again (str keeps
// its hash, ints take a few instructions) and compared only when they agree.
// The cases that run no Python code: 1 the same key, 0 another, 2 not sure.
static inline int key_match_quick(Value k, Value key, uint32_t h) {
  if (k == key) return 1;
  if (is_small(k)) return is_small(key) ? 0 : 2;
  if (hdr(k)->kind == K_STR && as<Str>(k)->hash) {
    // a str in a table has its hash cached: the usual miss costs one compare
    if (as<Str>(k)->hash != h) return 0;
    if (!is_small(key) && hdr(key)->kind == K_STR) return str_eq(k, key);
  }
  return 2;
}

// The rest: 1, 0, or -1 on error (may run __hash__ and __eq__).
static int key_match_slow(Value k, Value key, uint32_t h) {
  uint32_t kh;
  if (!hash_of(k, &kh)) return -1;
  if (kh != h) return 0;
  return obj_eq(k, key);
}

// A comparison (user __eq__) or a hash (user __hash__) may change the table
// under a probe or a rebuild: the probe starts again, the rebuild stops.
static bool table_moved(Value dv, Value table, uint32_t nslots) {
  return as<Dict>(dv)->entries != table || as<Dict>(dv)->nslots != nslots;
}

// A key met while probing the table `table` of tv: 1 the same key, 0 another,
// -1 error, -2 the table changed under the comparison (probe again).
__attribute__((always_inline)) static inline int probe_match(Value tv, Value table, uint32_t nslots, Value k,
                                                             Value key, uint32_t h) {
  int m = key_match_quick(k, key, h);
  if (m != 2) return m;
  m = key_match_slow(k, key, h);
  if (m < 0) return -1;
  return table_moved(tv, table, nslots) ? -2 : m;
}

// ---- dict: one block of entries (key, value) in insertion order, holes
// where keys were removed, then the open-addressed index of them (load at
// most 1/2, 2/3 from 4,096 entries on); nslots 0 = no index (a table of at
// most LINEAR_CAP entries, or a key's __hash__ failed while rebuilding it):
// the entries are then searched in turn.

// A table this small needs no index: a search reads its few keys (an
// instance's dict of a few attributes takes half the room).
constexpr uint32_t LINEAR_CAP = 4;
static inline bool linear(const Dict* d) { return !d->nslots && d->cap <= LINEAR_CAP; }

static uint32_t index_slots(uint32_t cap) {
  if (cap <= LINEAR_CAP) return 0;
  // small tables (globals, instance dicts) probe less at half load; big ones save room
  uint32_t want = cap < 4096 ? 2 * cap : cap + cap / 2;
  uint32_t n = 8;
  while (n < want) n *= 2;
  return n;
}

// Entry number of key, or -1 if absent (*slot_out = the free index slot); -2 on error.
static int32_t dict_find(Value dv, Value key, uint32_t h, uint32_t* slot_out) {
  for (;;) {
    Dict* d = as<Dict>(dv);
    *slot_out = 0;
    Value table = d->entries;
    uint32_t nslots = d->nslots;
    if (!table) return -1;
    bool again = false;
    if (!nslots) {
      for (uint32_t i = 0; i < as<Dict>(dv)->nentries; i++) {
        Value k = entries(as<Dict>(dv))[i].key;
        if (!k) continue;
        int m = probe_match(dv, table, nslots, k, key, h);
        if (m == -1) return -2;
        if (m == -2) { again = true; break; }
        if (m) return (int32_t)i;
      }
      if (!again) return -1;
      continue;
    }
    const DictEntry* ents = entries(d);
    const uint8_t* index = index_of(d);
    bool wide = !narrow(d->cap);
    uint32_t mask = nslots - 1, s = h & mask;
    for (;;) {
      uint32_t e = wide ? ((const uint32_t*)index)[s] : ((const uint16_t*)index)[s];
      if (!e) { *slot_out = s; return -1; }
      Value k = ents[e - 1].key;
      if (k) {
        int m = probe_match(dv, table, nslots, k, key, h);
        if (m == -1) return -2;
        if (m == -2) { again = true; break; }
        if (m) { *slot_out = s; return (int32_t)(e - 1); }
      }
      s = (s + 1) & mask;
    }
    if (!again) return -1;
  }
}

// The usual probe, deciding every key met without running Python code: the
// entry number, -1 absent (*slot_out set), or -3 when dict_find must decide.
static inline int32_t dict_find_quick(Dict* d, Value key, uint32_t h, uint32_t* slot_out) {
  if (d->entries && linear(d)) {
    const DictEntry* ents = entries(d);
    *slot_out = 0;
    if (!(d->keybits & dict_key_bit(h))) return -1;
    for (uint32_t i = 0; i < d->nentries; i++) {
      if (!ents[i].key) continue;
      int m = key_match_quick(ents[i].key, key, h);
      if (m == 2) return -3;
      if (m) return (int32_t)i;
    }
    return -1;
  }
  if (!d->entries || !d->nslots) return -3;
  const DictEntry* ents = entries(d);
  const uint8_t* index = index_of(d);
  bool wide = !narrow(d->cap);
  uint32_t mask = d->nslots - 1, s = h & mask;
  for (;;) {
    uint32_t e = wide ? ((const uint32_t*)index)[s] : ((const uint16_t*)index)[s];
    if (!e) { *slot_out = s; return -1; }
    Value k = ents[e - 1].key;
    if (k) {
      int m = key_match_quick(k, key, h);
      if (m == 2) return -3;
      if (m) { *slot_out = s; return (int32_t)(e - 1); }
    }
    s = (s + 1) & mask;
  }
}

static inline int32_t dict_locate(Value dv, Value key, uint32_t h, uint32_t* slot_out) {
  int32_t e = dict_find_quick(as<Dict>(dv), key, h, slot_out);
  return e != -3 ? e : dict_find(dv, key, h, slot_out);
}

// Fills the index after the entries; false (no index, entries usable) when a
// key's __hash__ fails or changes the dict.
static bool dict_index(Value dv) {
  Dict* d = as<Dict>(dv);
  Value table = d->entries;
  uint32_t n = d->nentries, nslots = index_slots(d->cap);
  d->nslots = 0;
  if (!nslots) return true;  // searched in turn
  memset(index_of(d), 0, index_bytes(d->cap, nslots));
  for (uint32_t i = 0; i < n; i++) {
    Value k = entries(as<Dict>(dv))[i].key;
    if (!k) continue;
    uint32_t h;
    bool ok = hash_of(k, &h);
    d = as<Dict>(dv);
    if (d->entries != table || d->nentries != n) return false;  // changed under us: its own rebuild stands
    if (!ok) return false;
    uint32_t s = h & (nslots - 1);
    while (slot_get(d, s)) s = (s + 1) & (nslots - 1);
    slot_set(d, s, i + 1);
  }
  d->nslots = nslots;
  return true;
}

// Room for one more entry: holes are closed, and the block grows by half
// where it lies when the heap can (no room for an old and a new copy is
// needed then). The dict stays whole when this fails.
static bool dict_grow(Value dv) {
  Dict* d = as<Dict>(dv);
  uint32_t n = 0;
  if (d->entries) {
    DictEntry* e = entries(d);
    for (uint32_t i = 0; i < d->nentries; i++)
      if (e[i].key) e[n++] = e[i];
  }
  d->nentries = n;
  if (n >= d->cap) {
    uint64_t want = (uint64_t)n + n / 2 + 1;
    if (want < 8) want = 8;
    if (narrow(n + 1) && !narrow((uint32_t)want)) want = 65534;  // the most a 16-bit index holds
    if (want > 0x0FFFFFF0u) { raise_memory(); return false; }
    uint64_t bytes = want * sizeof(DictEntry) + index_bytes((uint32_t)want, index_slots((uint32_t)want));
    if (bytes > 0x7FFFFFF0u) { raise_memory(); return false; }
    Value ne = d->entries ? raw_extend(d->entries, (uint32_t)bytes, true) : raw_new((uint32_t)bytes);
    d = as<Dict>(dv);
    if (!ne) {
      Value saved = g_rt.exc;
      if (d->entries) dict_index(dv);  // the old block is as it was
      g_rt.exc = saved;
      return false;
    }
    d->entries = ne;
    d->cap = (uint32_t)want;
  }
  memset(entries(d) + n, 0, (d->cap - n) * sizeof(DictEntry));
  if (!dict_index(dv) && g_rt.exc) return false;
  g_rt.exc = 0;
  return true;
}

// ---- set: one open-addressed table of keys (0 empty, SET_REMOVED), kept at
// most 4/5 full; nentries counts the used and removed slots.

// Slot of key, or -1 if absent (*slot_out = where to insert); -2 on error.
static int32_t set_find(Value sv, Value key, uint32_t h, uint32_t* slot_out) {
  for (;;) {
    Dict* d = as<Dict>(sv);
    Value table = d->entries;
    uint32_t nslots = d->nslots;
    *slot_out = 0;
    if (!table) return -1;
    uint32_t mask = nslots - 1, s = h & mask;
    int64_t removed = -1;
    bool again = false;
    for (;;) {
      Value k = set_slots(as<Dict>(sv))[s];
      if (!k) {
        *slot_out = removed >= 0 ? (uint32_t)removed : s;
        return -1;
      }
      if (k == SET_REMOVED) {
        if (removed < 0) removed = s;
      } else {
        int m = probe_match(sv, table, nslots, k, key, h);
        if (m == -1) return -2;
        if (m == -2) { again = true; break; }
        if (m) { *slot_out = s; return (int32_t)s; }
      }
      s = (s + 1) & mask;
    }
    if (!again) return -1;
  }
}

// A table of four times the live keys (twice from 50,000 on; 8 at least),
// the keys moved in. Growing by four while small leaves fewer freed tables
// behind, so that the big ones still find room.
static bool set_resize(Value sv) {
  Dict* d = as<Dict>(sv);
  uint32_t nslots = 8;
  uint64_t want = ((uint64_t)d->used + 1) * (d->used > 50000 ? 2 : 4);
  while (nslots < want) {
    if (nslots >= 0x10000000u) { raise_memory(); return false; }
    nslots *= 2;
  }
  Value nt = raw_new(nslots * sizeof(Value), RAW_VALUES);
  if (!nt) return false;
  d = as<Dict>(sv);
  Value old = d->entries;
  uint32_t n = old ? d->nslots : 0;
  for (uint32_t i = 0; i < n; i++) {
    Value k = set_slots(as<Dict>(sv))[i];
    if (!k || k == SET_REMOVED) continue;
    uint32_t h;
    if (!hash_of(k, &h)) { heap_free(nt); return false; }
    if (as<Dict>(sv)->entries != old) { heap_free(nt); return raise(TYPE_V(RuntimeError), "set changed size during iteration") != 0; }
    Value* t = (Value*)raw_data(nt);
    uint32_t s = h & (nslots - 1);
    while (t[s]) s = (s + 1) & (nslots - 1);
    t[s] = k;
  }
  d = as<Dict>(sv);
  d->entries = nt;
  d->nslots = nslots;
  d->nentries = d->used;
  if (old) heap_free(old);
  return true;
}

static bool set_insert(Value sv, Value key, uint32_t h) {
  uint32_t slot;
  int32_t e = set_find(sv, key, h, &slot);
  if (e == -2) return false;
  if (e >= 0) return true;
  Dict* d = as<Dict>(sv);
  if (!d->entries || (uint64_t)(d->nentries + 1) * 5 > (uint64_t)d->nslots * 4) {
    if (!set_resize(sv)) return false;
    if (set_find(sv, key, h, &slot) == -2) return false;
    d = as<Dict>(sv);
  }
  if (!set_slots(d)[slot]) d->nentries++;
  set_slots(d)[slot] = key;
  d->used++;
  return true;
}

// ---- both

uint32_t g_globals_version;

Value dict_new() {
  Value v = heap_alloc(K_DICT, sizeof(Dict));
  if (!v) return raise_memory();
  return v;
}

uint32_t dict_table_bytes(uint32_t n) { return n * (uint32_t)sizeof(DictEntry) + index_bytes(n, index_slots(n)); }

void dict_adopt_table(Value dv, Value raw, uint32_t n) {
  Dict* d = as<Dict>(dv);
  d->entries = raw;
  d->cap = n;
  d->nslots = index_slots(n);  // no keys: the zero-filled index is complete
}

bool dict_reserve(Value dv, uint32_t n) {
  if (as<Dict>(dv)->entries || !n) return true;
  Value ne = raw_new(dict_table_bytes(n));
  if (!ne) return false;
  dict_adopt_table(dv, ne, n);
  return true;
}

void dict_reset(Value dv) {
  if (hdr(dv)->flags & HF_TYPE_DICT) g_type_version++;
  Dict* d = as<Dict>(dv);
  Value e = d->entries;
  d->entries = 0;
  d->used = d->nentries = d->cap = d->nslots = d->keybits = 0;
  heap_free(e);
}

Value dict_lookup(Value d, Value key, bool* found) {
  uint32_t h, slot;
  *found = false;
  if (!hash_of(key, &h)) return 0;
  if (is_set(as<Dict>(d))) {
    int32_t e = set_find(d, key, h, &slot);
    *found = e >= 0;
    return e >= 0 ? V_NONE : 0;
  }
  int32_t e = dict_locate(d, key, h, &slot);
  if (e < 0) return 0;
  *found = true;
  return entries(as<Dict>(d))[e].value;
}

Value dict_lookup_str(Value d, const char* key) {
  Dict* p = as<Dict>(d);
  uint32_t n = (uint32_t)strlen(key);
  for (uint32_t i = 0; i < p->nentries; i++) {
    DictEntry* e = &entries(p)[i];
    if (e->key && kind_of(e->key) == K_STR && as<Str>(e->key)->nbytes == n &&
        memcmp(as<Str>(e->key)->data, key, n) == 0)
      return e->value;
  }
  return 0;
}

bool dict_set(Value dv, Value key, Value value) {
  uint32_t h, slot;
  if (hdr(dv)->flags & HF_TYPE_DICT) g_type_version++;
  if (!hash_of(key, &h)) return false;
  if (is_set(as<Dict>(dv))) return set_insert(dv, key, h);
  int32_t e = dict_locate(dv, key, h, &slot);
  if (e == -2) return false;
  Dict* d = as<Dict>(dv);
  if (e >= 0) { entries(d)[e].value = value; return true; }
  if (!d->entries || d->nentries >= d->cap || (!d->nslots && !linear(d))) {
    if (!dict_grow(dv)) return false;
    if (dict_locate(dv, key, h, &slot) == -2) return false;  // only a free slot now, unless __eq__ moved things
    d = as<Dict>(dv);
    if (d->nentries >= d->cap) return raise(TYPE_V(RuntimeError), "dictionary changed size during update") != 0;
  }
  if (hdr(dv)->flags & HF_GLOBALS) g_globals_version++;
  d->keybits |= dict_key_bit(h);
  uint32_t n = d->nentries++;
  entries(d)[n] = DictEntry{key, value};
  if (d->nslots) slot_set(d, slot, n + 1);
  d->used++;
  return true;
}

// Enters an absent key at the end of the entries (there is room) and in the
// free index slot `slot`.
static inline void append_entry(Dict* d, DictEntry* ents, uint32_t slot, Value key, Value value, uint32_t h) {
  uint32_t n = d->nentries++;
  ents[n] = DictEntry{key, value};
  uint8_t* index = (uint8_t*)(ents + d->cap);
  if (narrow(d->cap))
    ((uint16_t*)index)[slot] = (uint16_t)(n + 1);
  else
    ((uint32_t*)index)[slot] = n + 1;
  d->used++;
  d->keybits |= dict_key_bit(h);
}

bool dict_set_name(Value dv, Value name, Value value) {
  Dict* d = heap_block<Dict>(dv);
  uint32_t h = heap_block<Str>(name)->hash;
  if (!h || d->h.kind != K_DICT || (d->h.flags & (HF_TYPE_DICT | HF_GLOBALS))) return dict_set(dv, name, value);
  if (d->entries && linear(d) && d->nentries < d->cap) {
    // an instance's small dict: the name's entry, or the next one
    uint32_t unused;
    int32_t e = dict_find_quick(d, name, h, &unused);
    if (e == -3) return dict_set(dv, name, value);
    DictEntry* ents = (DictEntry*)(heap_block<uint8_t>(d->entries) + sizeof(Header));
    if (e >= 0) {
      ents[e].value = value;
      return true;
    }
    ents[d->nentries++] = DictEntry{name, value};
    d->used++;
    d->keybits |= dict_key_bit(h);
    return true;
  }
  if (!d->nslots) return dict_set(dv, name, value);
  DictEntry* ents = (DictEntry*)(heap_block<uint8_t>(d->entries) + sizeof(Header));
  uint32_t mask = d->nslots - 1, slot = h & mask;
  if (!(d->keybits & dict_key_bit(h)) && narrow(d->cap) && d->nentries < d->cap) {
    // no key hashes like it (an instance's dict filled by __init__): only a free index slot to find
    uint16_t* index = (uint16_t*)(ents + d->cap);
    while (index[slot]) slot = (slot + 1) & mask;
    append_entry(d, ents, slot, name, value, h);
    return true;
  }
  int32_t e = dict_find_quick(d, name, h, &slot);
  if (e >= 0) {
    ents[e].value = value;
    return true;
  }
  if (e != -1 || d->nentries >= d->cap) return dict_set(dv, name, value);
  append_entry(d, ents, slot, name, value, h);
  return true;
}

int dict_del(Value dv, Value key) {
  uint32_t h, slot;
  if (hdr(dv)->flags & HF_TYPE_DICT) g_type_version++;
  if (!hash_of(key, &h)) return -1;
  if (is_set(as<Dict>(dv))) {
    int32_t e = set_find(dv, key, h, &slot);
    if (e == -2) return -1;
    if (e < 0) return 0;
    set_slots(as<Dict>(dv))[e] = SET_REMOVED;
    as<Dict>(dv)->used--;
    return 1;
  }
  int32_t e = dict_locate(dv, key, h, &slot);
  if (e == -2) return -1;
  if (e < 0) return 0;
  Dict* d = as<Dict>(dv);
  entries(d)[e].key = 0;
  entries(d)[e].value = 0;
  d->used--;
  return 1;
}

int32_t dict_entry_of(Value dv, Value key) {
  Dict* d = as<Dict>(dv);
  if (is_set(d) || kind_of(key) != K_STR) return -2;
  if (!d->entries) return -1;
  uint32_t slot;
  int32_t e = dict_find_quick(d, key, str_hash(key), &slot);
  return e >= -1 ? e : -2;
}

bool dict_set_str(Value d, const char* key, Value value) {
  Value k = str_from_c(key);
  return k && dict_set(d, k, value);
}

bool dict_next(Value dv, uint32_t* pos, Value* key, Value* value) {
  Dict* d = as<Dict>(dv);
  if (is_set(d)) {
    while (d->entries && *pos < d->nslots) {
      Value k = set_slots(d)[(*pos)++];
      if (k && k != SET_REMOVED) {
        *key = k;
        if (value) *value = V_NONE;
        return true;
      }
    }
    return false;
  }
  while (*pos < d->nentries) {
    DictEntry* e = &entries(d)[(*pos)++];
    if (e->key) {
      *key = e->key;
      if (value) *value = e->value;
      return true;
    }
  }
  return false;
}

Value dict_repr(Value dv) {
  bool busy;
  if (!repr_enter(dv, &busy)) return 0;
  if (busy) return str_from_c("{...}");
  StrBuf sb;
  sb_init(&sb);
  sb_add_char(&sb, '{');
  uint32_t pos = 0;
  Value k, v;
  bool first = true;
  while (dict_next(dv, &pos, &k, &v)) {
    if (!first) sb_add(&sb, ", ", 2);
    first = false;
    Value r = obj_repr(k);
    if (!r) { sb_drop(&sb); repr_leave(); return 0; }
    sb_add_str(&sb, r);
    sb_add(&sb, ": ", 2);
    r = obj_repr(v);
    if (!r) { sb_drop(&sb); repr_leave(); return 0; }
    sb_add_str(&sb, r);
  }
  sb_add_char(&sb, '}');
  repr_leave();
  return sb_finish(&sb);
}

// dict.update / dict(): a mapping or an iterable of pairs.
int dict_merge_mapping(Value d, Value src) {
  if (kind_of(src) == K_DICT) {
    uint32_t pos = 0;
    Value k, v;
    while (dict_next(src, &pos, &k, &v))
      if (!dict_set(d, k, v)) return -1;
    return 1;
  }
  Value name = str_from_c("keys");
  Value keys_fn = name ? obj_getattr(src, name) : 0;
  if (!keys_fn) {
    if (!exc_pending_is(TYPE_V(AttributeError))) return -1;
    exc_clear();
    return 0;
  }
  Value keys = call_object(keys_fn, nullptr, 0, 0);
  Value it = keys ? get_iter(keys) : 0;
  if (!it) return -1;
  for (;;) {
    Value k = iter_next(it);
    if (!k) return g_rt.exc ? -1 : 1;
    Value v = obj_getitem(src, k);
    if (!v || !dict_set(d, k, v)) return -1;
  }
}

bool dict_update_from(Value d, Value src) {
  int m = dict_merge_mapping(d, src);
  if (m) return m > 0;
  Value it = get_iter(src);
  if (!it) return false;
  for (int64_t n = 0;; n++) {
    Value item = iter_next(it);
    if (!item) return !g_rt.exc;
    Kind k = kind_of(item);
    Value pair = item;
    if (k != K_LIST && k != K_TUPLE) {
      Value it2 = get_iter(item);
      if (!it2) {
        exc_clear();
        raise(TYPE_V(TypeError), "cannot convert dictionary update sequence element #%D to a sequence", n);
        return false;
      }
      pair = list_from_iter(item);
      if (!pair) return false;
      k = K_LIST;
    }
    uint32_t len = k == K_LIST ? list_len(pair) : tuple_len(pair);
    if (len != 2) {
      raise(TYPE_V(ValueError), "dictionary update sequence element #%D has length %D; 2 is required", n, (int64_t)len);
      return false;
    }
    Value* items = k == K_LIST ? list_items(pair) : tuple_items(pair);
    if (!dict_set(d, items[0], items[1])) return false;
  }
}

}  // namespace pyc
