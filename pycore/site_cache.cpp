// Filling the dispatch loop's per-name caches (site_cache.h).
#include "pycore/site_cache.h"
#include "pycore/classes.h"
#include <cstring>

namespace pyc {

bool same_name_slow(Value k, Value name) {
  if (!is_heap(k) || hdr(k)->kind != K_STR) return false;
  Str* a = as<Str>(k);
  Str* b = as<Str>(name);
  // a key in a table has its hash cached, and a name is hashed by its first lookup
  return a->hash && a->hash == b->hash && a->nbytes == b->nbytes && memcmp(a->data, b->data, a->nbytes) == 0;
}

void cache_global(NameCache* c, Value globals, Value name) {
  int32_t e = dict_entry_of(globals, name);
  c->global_slot = e >= 0 ? (uint32_t)e : UINT32_MAX;
}

void cache_builtin(NameCache* c, Value globals, Value name) {
  c->global_slot = UINT32_MAX;  // not in the globals: their hint is skipped at once
  int32_t e = dict_entry_of(g_rt.builtins, name);
  if (!(hdr(globals)->flags & HF_GLOBALS) || e < 0) return;
  c->missing_in = globals;
  c->missing_version = g_globals_version;
  c->builtin_slot = (uint32_t)e;
}

static bool plain_function(Value f) {
  return kind_of(f) == K_FUNCTION && !(as<Code>(as<Function>(f)->code)->flags & CO_GENERATOR);
}

// What an instance of t may do through its own dict alone: read the name
// (no data descriptor of the class has it), write it (no property, no
// descriptor with __set__, no __setattr__).
static uint32_t plain_attr_flags(Value o, Value t, Value name) {
  Value attr = type_lookup_name(t, name);
  if (g_rt.exc) return 0;
  Kind k = attr ? kind_of(attr) : K_FREE;
  if (k == K_PROPERTY) return plain_function(as<Property>(attr)->fget) ? (uint32_t)NC_PROPERTY : 0u;
  bool has_set = k == K_INSTANCE && user_special(attr, NM_set);
  bool has_delete = k == K_INSTANCE && user_special(attr, NM_delete);
  uint32_t flags = 0;
  if (!has_set && !has_delete) flags |= NC_LOAD;
  if (!has_set && !user_special(o, NM_setattr)) flags |= NC_STORE;
  return flags;
}

// Makes c describe the class of instance o at the current version; false
// when that cannot be settled now.
static bool cache_for_class(NameCache* c, Value o, Value name) {
  Instance* in = as<Instance>(o);
  if (c->type == in->type && c->version == g_type_version) return true;
  uint32_t ver = g_type_version;
  uint32_t flags = plain_attr_flags(o, in->type, name);
  if (ver != g_type_version) {
    c->type = 0;
    return false;
  }
  c->type = in->type;
  c->version = ver;
  c->attr_slot = flags | NC_SLOT;
  if (flags & NC_PROPERTY) c->method = as<Property>(type_lookup_name(in->type, name))->fget;
  return true;
}

void cache_attr(NameCache* c, Value o, Value name) {
  if (!is_heap(o) || g_rt.exc) return;
  if (hdr(o)->kind == K_MODULE) {
    int32_t e = dict_entry_of(as<Module>(o)->dict, name);
    if (e >= 0 && e < (int32_t)NC_SLOT) c->attr_slot = (c->attr_slot & ~NC_SLOT) | (uint32_t)e;
    return;
  }
  if (hdr(o)->kind != K_INSTANCE) return;
  Instance* in = as<Instance>(o);
  int32_t e = in->dict ? dict_entry_of(in->dict, name) : kind_of(name) == K_STR ? inst_value_index(in, name) : -1;
  if (!cache_for_class(c, o, name)) return;
  if (e >= 0 && e < (int32_t)NC_SLOT) c->attr_slot = (c->attr_slot & ~NC_SLOT) | (uint32_t)e;
}

void cache_method(NameCache* c, Value o, Value name, Value method) {
  if (is_heap(o) && hdr(o)->kind != K_INSTANCE && kind_of(method) == K_BUILTIN && !g_rt.exc) {
    // lookup_method found it: fixed for a built-in type
    Value t = type_of(o);
    if (!is_static(t)) return;
    c->type = t;
    c->version = 0;
    c->attr_slot = NC_BUILTIN | NC_SLOT;
    c->method = method;
    return;
  }
  if (!is_heap(o) || hdr(o)->kind != K_INSTANCE || kind_of(method) != K_FUNCTION || g_rt.exc) return;
  if (type_lookup_name(as<Instance>(o)->type, name) != method || !cache_for_class(c, o, name)) return;
  c->method = method;
  c->attr_slot |= NC_METHOD;
}

}  // namespace pyc
