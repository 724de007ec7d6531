// The static objects (None, booleans, built-in types and functions) and the
// type relations: type_of, subtype tests, method lookup.
#include "pycore/classes.h"
#include <cstring>

namespace pyc {

namespace {
// Defines the static objects and answers type questions from an object's kind. The two .def lists
// are expanded once to create types and built-ins and again to place them in g_statics, whose
// positions serve as static ids. type_of maps a value to its type, and is_subtype and
// lookup_method climb from there. Method lookup goes through a hash index that is filled from
// g_statics on first use.
constexpr uint32_t SID_T_NONE = 0xFFFFFFFFu;
// No base becomes 0, the value that ends the climbs in is_subtype and lookup_method.
constexpr Value base_value(uint32_t sid) { return sid == SID_T_NONE ? 0 : make_static(sid); }

const Header none_obj = {K_NONE, 0, 0, sizeof(Header)};
// True and False share one kind and differ in the third header field alone.
const Header true_obj = {K_BOOL, 0, 1, sizeof(Header)};
const Header false_obj = {K_BOOL, 0, 0, sizeof(Header)};
const Header notimpl_obj = {K_NOTIMPL, 0, 0, sizeof(Header)};
const Header ellipsis_obj = {K_ELLIPSIS, 0, 0, sizeof(Header)};

// A built-in type: every field it does not name stays zero (made at compile time).
constexpr TypeObj static_type(const char* name, Value base, uint8_t kind, uint8_t flags) {
  TypeObj t{};
  // The zeroed name and mro matter: type_cname then uses cname, and is_subtype follows base.
  t.h = Header{K_TYPE, 0, 0, sizeof(TypeObj)};
  t.cname = name;
  t.base = base;
  t.inst_kind = kind;
  t.flags = flags;
  return t;
}
#define PY_TYPE(id, nm, base, kind, fl) \
  constinit const TypeObj type_obj_##id = static_type(nm, base_value(SID_T_##base), kind, fl);
#include "pycore/types.def"
#undef PY_TYPE

// An owner of NONE narrows to 0xFFFF. That cannot equal a real id, since SID_COUNT is below
// 0x10000, so lookup_method does not find such functions.
#define PY_FN(id, nm, fn, mn, mx, fl, owner) \
  const Builtin builtin_obj_##id = {{K_BUILTIN, 0, 0, sizeof(Builtin)}, nm, fn, mn, mx, fl, (uint16_t)SID_T_##owner};
#include "pycore/functions.def"
#undef PY_FN
}  // namespace

// Order is the contract: make_static(id) refers to position id, so this must follow the id
// numbering. The assert below checks the count, not the order.
const Header* const g_statics[] = {
  &none_obj, &true_obj, &false_obj, &notimpl_obj, &ellipsis_obj,
#define PY_TYPE(id, nm, base, kind, fl) &type_obj_##id.h,
#include "pycore/types.def"
#undef PY_TYPE
#define PY_FN(id, nm, fn, mn, mx, fl, owner) &builtin_obj_##id.h,
#include "pycore/functions.def"
#undef PY_FN
};
static_assert(sizeof(g_statics) / sizeof(g_statics[0]) == SID_COUNT, "static table");

Value type_of(Value v) {
  // Small integers have no header, so they must be handled before hdr(v).
  if (is_small(v)) return TYPE_V(int);
  Header* h = hdr(v);
  switch (h->kind) {
    case K_NONE: return TYPE_V(NoneType);
    case K_BOOL: return TYPE_V(bool);
    case K_NOTIMPL: return TYPE_V(NotImplementedType);
    case K_ELLIPSIS: return TYPE_V(ellipsis);
    case K_TYPE: return TYPE_V(type);
    case K_BUILTIN: return TYPE_V(builtin_function_or_method);
    case K_INT: return TYPE_V(int);
    case K_FLOAT: return TYPE_V(float);
    case K_COMPLEX: return TYPE_V(complex);
    case K_STR: return TYPE_V(str);
    case K_BYTES: return TYPE_V(bytes);
    case K_TUPLE: return TYPE_V(tuple);
    // An instance of a list or dict subclass keeps its kind and sets HF_SUB; its class is in the
    // first extra field.
    case K_LIST: return (h->flags & HF_SUB) ? sub_fields(v)[0] : TYPE_V(list);
    case K_DICT: return (h->flags & HF_SUB) ? sub_fields(v)[0] : TYPE_V(dict);
    case K_SET: return TYPE_V(set);
    case K_RANGE: return TYPE_V(range);
    case K_SLICE: return TYPE_V(slice);
    case K_FUNCTION: return TYPE_V(function);
    case K_CODE: return TYPE_V(code);
    case K_FRAME: return TYPE_V(frame);
    case K_BOUND: return TYPE_V(method);
    case K_CELL: return TYPE_V(cell);
    case K_MODULE: return TYPE_V(module);
    case K_GENERATOR: return TYPE_V(generator);
    case K_PROPERTY: return TYPE_V(property);
    case K_CLASSMETHOD: return TYPE_V(classmethod);
    case K_STATICMETHOD: return TYPE_V(staticmethod);
    case K_SUPER: return TYPE_V(super);
    case K_EXC: return as<Exc>(v)->type;
    case K_INSTANCE: return as<Instance>(v)->type;
    case K_ITER_SEQ: {
      // The type depends on the sequence walked; kinds other than instance, list and bytes report
      // tuple_iterator.
      Kind k = kind_of(as<SeqIter>(v)->seq);
      if (k == K_INSTANCE) return TYPE_V(iterator);
      return k == K_LIST ? TYPE_V(list_iterator) : k == K_BYTES ? TYPE_V(bytes_iterator) : TYPE_V(tuple_iterator);
    }
    case K_ITER_STR: return TYPE_V(str_iterator);
    case K_ITER_RANGE: return TYPE_V(range_iterator);
    case K_ITER_DICT: {
      uint32_t w = as<DictIter>(v)->what;
      return w == 0 ? TYPE_V(dict_keyiterator) : w == 1 ? TYPE_V(dict_valueiterator)
             : w == 2 ? TYPE_V(dict_itemiterator) : TYPE_V(set_iterator);
    }
    case K_DICT_VIEW: {
      uint32_t w = as<DictView>(v)->what;
      return w == 0 ? TYPE_V(dict_keys) : w == 1 ? TYPE_V(dict_values) : TYPE_V(dict_items);
    }
    case K_ENUMERATE: return TYPE_V(enumerate);
    case K_ZIP: return TYPE_V(zip);
    case K_MAP: return TYPE_V(map);
    case K_FILTER: return TYPE_V(filter);
    case K_REVERSED: return TYPE_V(reversed);
    case K_ITER_CALL: return TYPE_V(callable_iterator);
    // A kind without a case above reports itself as object.
    default: return TYPE_V(object);
  }
}

const char* type_cname(Value type) {
  TypeObj* t = as<TypeObj>(type);
  if (t->name) return str_data(t->name);
  return t->cname;
}

const char* type_name(Value v) { return type_cname(type_of(v)); }

bool is_subtype(Value t, Value base) {
  if (t == base || base == TYPE_V(object)) return true;
  TypeObj* p = as<TypeObj>(t);
  // Where an mro exists it decides alone, and a miss does not fall back to the base chain.
  if (p->mro) {
    for (uint32_t i = 0; i < tuple_len(p->mro); i++)
      if (tuple_items(p->mro)[i] == base) return true;
    return false;
  }
  while (p->base) {
    if (p->base == base) return true;
    p = as<TypeObj>(p->base);
  }
  return false;
}

bool isinstance(Value v, Value type) { return is_subtype(type_of(v), type); }

// Booleans count as integers, so callers accept True where a number is expected.
bool is_int(Value v) {
  if (is_small(v)) return true;
  Kind k = (Kind)hdr(v)->kind;
  return k == K_INT || k == K_BOOL;
}

bool is_number(Value v) { return is_int(v) || kind_of(v) == K_FLOAT; }

bool is_builtin_iterator(Value type) {
  if (!is_static(type) || kind_of(type) != K_TYPE) return false;
  uint8_t k = as<TypeObj>(type)->inst_kind;
  // Relies on the order of the Kind values: a kind added between these two ends counts as an
  // iterator unless excluded like K_DICT_VIEW.
  return k >= K_ITER_SEQ && k <= K_ITER_SET && k != K_DICT_VIEW;
}

namespace {
// Built-in methods by (owning type, name), built once: attribute lookups on
// every instance end in the static types, so a scan of all built-ins per
// lookup would dominate method calls and attribute reads.
uint32_t name_hash(const char* s) {
  // 32-bit FNV-1a up to the terminating NUL. Building and looking up must both use it.
  uint32_t h = 2166136261u;
  for (; *s; s++) h = (h ^ (uint8_t)*s) * 16777619u;
  return h;
}

struct MethodIndex {
  // The smallest power of two that is at least 2 * SID_COUNT; 300 ids would give 1024. This allows
  // masking instead of a modulo and leaves empty slots, without which a failed probe would not
  // end.
  static constexpr uint32_t SIZE = [] {
    uint32_t n = 1;
    while (n < 2 * SID_COUNT) n <<= 1;
    return n;
  }();
  uint16_t slot[SIZE];  // static id of a built-in, 0 = empty
};
static_assert(SID_COUNT < 0x10000, "built-in ids fit the index slots");

const MethodIndex& method_index() {
  static const MethodIndex ix = [] {
    MethodIndex m{};
    // SID_F_print must be the first built-in id, because each entry from here on is cast to
    // Builtin.
    for (uint32_t i = SID_F_print; i < SID_COUNT; i++) {
      const Builtin* b = (const Builtin*)g_statics[i];
      // Mixing in the owner spreads equal names of different types. lookup_method must compute the
      // same start slot and step the same way.
      uint32_t h = (name_hash(b->name) ^ b->owner * 0x9E3779B1u) & (MethodIndex::SIZE - 1);
      while (m.slot[h]) h = (h + 1) & (MethodIndex::SIZE - 1);
      m.slot[h] = (uint16_t)i;
    }
    return m;
  }();
  return ix;
}
}  // namespace

Value lookup_method(Value type, Value name) {
  // Built-in methods of a static type and its static bases; built-in
  // iterators share the iterator type's.
  if (is_builtin_iterator(type) && type != TYPE_V(iterator)) {
    // The guard against the iterator type itself stops endless recursion. A miss here falls
    // through to the type's own methods.
    Value m = lookup_method(TYPE_V(iterator), name);
    if (m) return m;
  }
  const char* nm = str_data(name);
  uint32_t nh = name_hash(nm);
  // The climb ends at the first type that is not static, so a class made at run time gives 0 at
  // once.
  while (type && is_static(type)) {
    uint32_t sid = type >> 2;
    const MethodIndex& ix = method_index();
    for (uint32_t h = (nh ^ sid * 0x9E3779B1u) & (MethodIndex::SIZE - 1);; h = (h + 1) & (MethodIndex::SIZE - 1)) {
      uint16_t i = ix.slot[h];
      if (!i) break;
      const Builtin* b = (const Builtin*)g_statics[i];
      // Both checks are needed, as colliding entries share a probe run. Of two entries with equal
      // owner and name, the earlier id wins.
      if (b->owner == sid && strcmp(b->name, nm) == 0) return make_static(i);
    }
    // Going to the base after a miss lets a type's own method hide an inherited one.
    type = as<TypeObj>(type)->base;
  }
  // Not found is reported as 0 with no exception raised here.
  return 0;
}

}  // namespace pyc
