// dict: insertion-ordered hash table (entries in order + open-addressed index).
#include "pycore/runtime.h"
#include <cstring>

namespace pyc {

static inline DictEntry* entries(Dict* d) { return (DictEntry*)raw_data(d->entries); }
// Index slots hold entry numbers (-1 empty): 16 bits while the table has
// fewer than 32,768 entries (half the room), 32 bits above.
static inline bool narrow(uint32_t cap) { return cap < 32768; }
static inline int32_t slot_get(Dict* d, uint32_t s) {
  return narrow(d->cap) ? ((int16_t*)raw_data(d->index))[s] : ((int32_t*)raw_data(d->index))[s];
}
static inline void slot_set(Value index, uint32_t cap, uint32_t s, int32_t v) {
  if (narrow(cap)) ((int16_t*)raw_data(index))[s] = (int16_t)v;
  else ((int32_t*)raw_data(index))[s] = v;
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

static bool keys_equal(Value a, Value b, int* err) {
  *err = 0;
  if (a == b) return true;
  if (!is_small(a) && !is_small(b) && hdr(a)->kind == K_STR && hdr(b)->kind == K_STR) return str_eq(a, b);
  int e = obj_eq(a, b);
  if (e < 0) { *err = 1; return false; }
  return e;
}

static bool rebuild(Value dv, uint32_t want) {
  Dict* d = as<Dict>(dv);
  uint32_t cap = 8;
  while (cap < want) cap *= 2;
  uint32_t nslots = cap * 2;
  Value ne = raw_new(cap * sizeof(DictEntry), RAW_ENTRIES);
  if (!ne) return false;
  Value ni = raw_new(nslots * (narrow(cap) ? 2 : 4));
  if (!ni) { heap_free(ne); return false; }
  d = as<Dict>(dv);
  DictEntry* out = (DictEntry*)raw_data(ne);
  memset(raw_data(ni), 0xFF, nslots * (narrow(cap) ? 2 : 4));
  uint32_t n = 0;
  if (d->entries) {
    DictEntry* in = entries(d);
    for (uint32_t i = 0; i < d->nentries; i++) {
      if (!in[i].key) continue;
      out[n] = in[i];
      uint32_t s = in[i].hash & (nslots - 1);
      while ((narrow(cap) ? ((int16_t*)raw_data(ni))[s] : ((int32_t*)raw_data(ni))[s]) >= 0) s = (s + 1) & (nslots - 1);
      slot_set(ni, cap, s, (int32_t)n);
      n++;
    }
    heap_free(d->entries);
    heap_free(d->index);
  }
  d->entries = ne;
  d->index = ni;
  d->cap = cap;
  d->nslots = nslots;
  d->nentries = n;
  return true;
}

Value dict_new() {
  Value v = heap_alloc(K_DICT, sizeof(Dict));
  if (!v) return raise_memory();
  return v;
}

// Slot of key, or -1 if absent (*slot_out = where to insert); -2 on error.
static int32_t find(Value dv, Value key, uint32_t h, uint32_t* slot_out) {
  Dict* d = as<Dict>(dv);
  if (!d->entries) { *slot_out = 0; return -1; }
  uint32_t mask = d->nslots - 1;
  uint32_t s = h & mask;
  for (;;) {
    int32_t e = slot_get(d, s);
    if (e < 0) { *slot_out = s; return -1; }
    DictEntry* en = &entries(d)[e];
    if (en->key && en->hash == h) {
      int err;
      Value k = en->key;
      bool eq = keys_equal(k, key, &err);
      if (err) return -2;
      d = as<Dict>(dv);
      if (eq) { *slot_out = s; return e; }
    }
    s = (s + 1) & mask;
  }
}

Value dict_lookup(Value d, Value key, bool* found) {
  uint32_t h, slot;
  *found = false;
  if (!hash_of(key, &h)) return 0;
  int32_t e = find(d, key, h, &slot);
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
  if (!hash_of(key, &h)) return false;
  int32_t e = find(dv, key, h, &slot);
  if (e == -2) return false;
  Dict* d = as<Dict>(dv);
  if (e >= 0) { entries(d)[e].value = value; return true; }
  if (!d->entries || d->nentries >= d->cap) {
    if (!rebuild(dv, d->used + d->used / 2 + 1)) return false;  // about double, not four times
    d = as<Dict>(dv);
    find(dv, key, h, &slot);  // only a free slot now: no comparison fails
  }
  uint32_t n = d->nentries++;
  entries(d)[n] = DictEntry{h, key, value};
  slot_set(d->index, d->cap, slot, (int32_t)n);
  d->used++;
  return true;
}

int dict_del(Value dv, Value key) {
  uint32_t h, slot;
  if (!hash_of(key, &h)) return -1;
  int32_t e = find(dv, key, h, &slot);
  if (e == -2) return -1;
  if (e < 0) return 0;
  Dict* d = as<Dict>(dv);
  entries(d)[e].key = 0;
  entries(d)[e].value = 0;
  d->used--;
  return 1;
}

bool dict_set_str(Value d, const char* key, Value value) {
  Value k = str_from_c(key);
  return k && dict_set(d, k, value);
}

bool dict_next(Value dv, uint32_t* pos, Value* key, Value* value) {
  Dict* d = as<Dict>(dv);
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
