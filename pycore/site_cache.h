// Per-name caches of the dispatch loop. Every name of a code object has one
// entry: the entry number the name last had in the globals and in an
// instance's dict, and for which class (at which g_type_version) such an
// attribute is plain data of the instance. A hint is checked against the key
// it finds, so a stale one only costs the ordinary lookup.
#pragma once
#include "pycore/inst_values.h"
#include "pycore/runtime.h"

namespace pyc {

// The checks below are the whole of a cached lookup: always inlined.
#define PYC_HINT __attribute__((always_inline))

struct NameCache {
  Value type;            // class the attribute flags hold for
  uint32_t version;      // g_type_version they were found at
  uint32_t attr_slot;    // entry number in the last instance dict
  uint32_t global_slot;  // entry number in the globals
  Value method;          // with NC_METHOD: the class's plain function of that name; with NC_PROPERTY: its getter;
                         // with NC_BUILTIN: the built-in method of `type`, a built-in type
  Value missing_in;      // a module namespace without the name, while g_globals_version is
  uint32_t missing_version;
  uint32_t builtin_slot;  // entry number in the builtins
};
// attr_slot: flags | entry number
enum : uint32_t {
  NC_BUILTIN = 1u << 27,
  NC_PROPERTY = 1u << 28,
  NC_METHOD = 1u << 29,
  NC_LOAD = 1u << 30,
  NC_STORE = 1u << 31,
  NC_SLOT = 0xFFFF
};

inline NameCache* name_caches(Code* co) { return co->cache ? (NameCache*)raw_data(co->cache) : nullptr; }

// The key of an entry is the name: an equal str other than the same one.
bool same_name_slow(Value k, Value name);
// Whether key k is `name`, the same str or an equal one; then `name`, a word
// of the code's names, takes the key's str, so that the next check is one
// compare.
PYC_HINT inline bool key_is_name(Value k, Value& name) {
  if (k == name) return true;
  if (!same_name_slow(k, name)) return false;
  name = k;
  return true;
}

// Where entry `slot` of dict d holds `name`, its value word; else null. The
// key may be a str equal to `name` (a module's or the builtins' key made
// apart from the code): key_is_name.
PYC_HINT inline Value* dict_hint(Value d, Value& name, uint32_t slot) {
  Dict* p = heap_block<Dict>(d);
  if (slot >= p->nentries) return nullptr;
  DictEntry* e = (DictEntry*)(heap_block<uint8_t>(p->entries) + sizeof(Header)) + slot;
  return key_is_name(e->key, name) ? &e->value : nullptr;
}

// The same for a write: a class's own dict is left to dict_set (its writes end cached lookups).
PYC_HINT inline Value* dict_hint_store(Value d, Value& name, uint32_t slot) {
  return (heap_block<Header>(d)->flags & HF_TYPE_DICT) ? nullptr : dict_hint(d, name, slot);
}

// Where instance `in` holds `name` as a value, when its class's key table
// has the name at `slot` (the cached guess) among the names it holds; else
// null. An equal key str takes the place of `name` as in dict_hint.
PYC_HINT inline Value* inst_value_hint(Instance* in, Value& name, uint32_t slot) {
  if (slot >= in->h.extra) return nullptr;
  Value k = heap_block<Tuple>(heap_block<TypeObj>(in->type)->inst_keys)->items[slot];
  return key_is_name(k, name) ? &in->values[slot] : nullptr;
}

// The same for a write: also the value word of the table's next name when
// `name` is it and there is room (the instance then holds one value more).
PYC_HINT inline Value* inst_value_hint_store(Instance* in, Value& name, uint32_t slot) {
  uint32_t n = in->h.extra;
  if (slot < n) return inst_value_hint(in, name, slot);  // a value it holds
  if (slot != n || !inst_has_values(in) || n >= inst_room(in)) return nullptr;
  Value kv = heap_block<TypeObj>(in->type)->inst_keys;
  if (!kv || slot >= heap_block<Tuple>(kv)->len || !key_is_name(heap_block<Tuple>(kv)->items[slot], name))
    return nullptr;
  in->h.extra = (uint16_t)(n + 1);
  return &in->values[slot];
}

// Instance o, when the cached facts of its class (flag) hold; else null.
PYC_HINT inline Instance* cached_instance(NameCache* c, Value o, uint32_t flag) {
  if (!is_heap(o) || hdr(o)->kind != K_INSTANCE) return nullptr;
  Instance* in = as<Instance>(o);
  if (c->type != in->type || c->version != g_type_version || !(c->attr_slot & flag)) return nullptr;
  return in;
}

// An instance attribute the cache answers: its value word, or null. The
// slot is a position in the instance's dict or in its class's key table.
PYC_HINT inline Value* cached_attr(NameCache* c, Value o, Value& name) {
  Instance* in = cached_instance(c, o, NC_LOAD);
  if (!in) return nullptr;
  if (in->dict) return dict_hint(in->dict, name, c->attr_slot & NC_SLOT);
  return inst_value_hint(in, name, c->attr_slot & NC_SLOT);
}

// A module attribute the cache answers (the entry bits of attr_slot are a
// hint like any other): its value word, or null.
PYC_HINT inline Value* cached_module_attr(NameCache* c, Value o, Value& name) {
  if (!is_heap(o) || hdr(o)->kind != K_MODULE) return nullptr;
  return dict_hint(as<Module>(o)->dict, name, c->attr_slot & NC_SLOT);
}

// A method call on an instance the cache answers: the class's function
// (the instance's dict does not have the name), or 0. The dict's key bits
// settle the usual case (no key ever given there hashes like the name)
// without a probe; a name not yet hashed takes the probe.
PYC_HINT inline Value cached_method(NameCache* c, Value o, Value name) {
  if (!is_heap(o) || hdr(o)->kind != K_INSTANCE) return 0;
  Instance* in = as<Instance>(o);
  if (c->type != in->type || c->version != g_type_version || !(c->attr_slot & NC_METHOD)) return 0;
  uint32_t h = heap_block<Str>(name)->hash;
  if (!in->dict) {
    if (h && !inst_may_hold(in, h)) return c->method;
    return inst_value_index(in, name) < 0 ? c->method : 0;
  }
  if (h && !(heap_block<Dict>(in->dict)->keybits & dict_key_bit(h))) return c->method;
  return dict_entry_of(in->dict, name) == -1 ? c->method : 0;
}

// A global the cache answers: its value word in the globals, or in the
// builtins when the globals are known not to have it; else null.
PYC_HINT inline Value* cached_global(NameCache* c, Value globals, Value& name) {
  Value* p = dict_hint(globals, name, c->global_slot);
  if (p || c->missing_in != globals || c->missing_version != g_globals_version) return p;
  return dict_hint(g_rt.builtins, name, c->builtin_slot);
}

// A method call on a value of a built-in type (a list, a str...) the cache
// answers: the built-in method, or 0. Built-in types never change, so the
// type alone keys it.
PYC_HINT inline Value cached_builtin_method(NameCache* c, Value o) {
  if (!(c->attr_slot & NC_BUILTIN) || !is_heap(o) || hdr(o)->kind == K_INSTANCE) return 0;
  return type_of(o) == c->type ? c->method : 0;
}

// After an ordinary lookup: where the name now sits.
void cache_global(NameCache* c, Value globals, Value name);
void cache_builtin(NameCache* c, Value globals, Value name);
void cache_attr(NameCache* c, Value o, Value name);  // o an instance or a module
void cache_method(NameCache* c, Value o, Value name, Value method);

}  // namespace pyc
