// Classes: creation (__build_class__, C3 method order), instantiation,
// attribute lookup with descriptors, super, and the objects of property,
// classmethod and staticmethod.
#include "pycore/classes.h"
#include "pycore/frame.h"
#include "pycore/inst_values.h"
#include <cstring>

namespace pyc {

// ---- list and dict subclass instances carry (type, dict) after the base object

static uint32_t sub_offset(Kind k) { return k == K_LIST ? (uint32_t)((sizeof(List) + 3) & ~3u) : (uint32_t)sizeof(Dict); }

// Points at the two Values behind the base object: [0] is the class, [1] the attribute dict. A
// plain list or dict has no room for them, so check is_user_sub first, unless the object was just
// made by alloc_instance.
Value* sub_fields(Value v) { return (Value*)((uint8_t*)hdr(v) + sub_offset((Kind)hdr(v)->kind)); }

bool is_user_sub(Value v) {
  if (is_small(v) || is_static(v)) return false;
  Header* h = hdr(v);
  return (h->kind == K_LIST || h->kind == K_DICT) && (h->flags & HF_SUB);
}

bool is_heap_type(Value t) { return kind_of(t) == K_TYPE && !is_static(t); }

// Returns the dict of o's own attributes, or 0. Exceptions and functions get theirs on first use;
// if that fails the error is cleared and o looks as if it had none. For an instance with bare
// values the call converts them, so the attribute functions below test inst_has_values first and
// avoid it.
Value instance_dict(Value o) {
  switch (kind_of(o)) {
    case K_INSTANCE:
      // values held bare move into a dict now (0 + MemoryError when they cannot)
      return inst_has_values(as<Instance>(o)) ? inst_values_to_dict(o) : as<Instance>(o)->dict;
    case K_EXC: {
      if (!as<Exc>(o)->dict) {
        Value d = dict_new();
        if (!d) { exc_clear(); return 0; }
        as<Exc>(o)->dict = d;
      }
      return as<Exc>(o)->dict;
    }
    case K_FUNCTION: {
      if (!as<Function>(o)->dict) {
        Value d = dict_new();
        if (!d) { exc_clear(); return 0; }
        as<Function>(o)->dict = d;
      }
      return as<Function>(o)->dict;
    }
    case K_LIST: case K_DICT: return is_user_sub(o) ? sub_fields(o)[1] : 0;
    default: return 0;
  }
}

// ---- method resolution order

uint32_t type_mro(Value t, Value* out, uint32_t max) {
  // Writes the method order to out, at most max entries, and returns their number. Types without a
  // mro tuple have one base at most, so following base gives their order.
  TypeObj* p = as<TypeObj>(t);
  if (p->mro) {
    uint32_t n = tuple_len(p->mro);
    if (n > max) n = max;
    for (uint32_t i = 0; i < n; i++) out[i] = tuple_items(p->mro)[i];
    return n;
  }
  uint32_t n = 0;
  for (Value x = t; x && n < max; x = as<TypeObj>(x)->base) out[n++] = x;
  return n;
}

// An attribute found along the type's order: the first heap class dict that
// has it, else the built-in methods of its first built-in type.
// Class attribute lookups by (type, name), valid while g_type_version
// stands: attribute reads, writes and special methods of instances look up
// the same few names of their class again and again.
namespace {
struct TypeCacheEntry { Value t, name, attr; uint32_t version; };
constexpr uint32_t TYPE_CACHE = 256;
// Two caches, because the same type and name can have two answers: the first also finds built-in
// methods, the second stops at the first built-in type. For a list subclass without its own
// __len__ one holds the built-in method and the other 0.
TypeCacheEntry g_lookup_cache[TYPE_CACHE], g_special_cache[TYPE_CACHE];

inline TypeCacheEntry& type_cache_slot(TypeCacheEntry* cache, Value t, Value name) {
  // The low three bits are dropped before mixing. Shifting a 32-bit product right by 24 leaves 8
  // bits, 0 to 255, so the shift and TYPE_CACHE have to change together.
  return cache[((t >> 3) * 0x9E3779B1u ^ (name >> 3) * 0x85EBCA77u) >> 24];
}
}  // namespace

static Value type_lookup_uncached(Value t, Value name);

Value type_lookup_name(Value t, Value name) {
  TypeCacheEntry& c = type_cache_slot(g_lookup_cache, t, name);
  if (c.version == g_type_version && c.t == t && c.name == name) return c.attr;
  uint32_t v = g_type_version;
  Value attr = type_lookup_uncached(t, name);
  // Stored only if no class changed during the lookup and no exception is pending, so that a
  // failed lookup is not remembered as an answer. A plain "not found", 0, is cached like any other
  // result.
  if (v == g_type_version && !g_rt.exc) c = TypeCacheEntry{t, name, attr, v};
  return attr;
}

static Value type_lookup_uncached(Value t, Value name) {
  TypeObj* p = as<TypeObj>(t);
  if (!p->mro) return lookup_method(t, name);
  for (uint32_t i = 0; i < tuple_len(p->mro); i++) {
    Value c = tuple_items(as<TypeObj>(t)->mro)[i];
    // The first built-in type ends the walk: lookup_method answers for it, and entries behind it
    // are not asked.
    if (is_static(c)) return lookup_method(c, name);
    bool found;
    Value v = dict_lookup(as<TypeObj>(c)->dict, name, &found);
    if (found) return v;
    exc_clear();
  }
  return 0;
}

Value type_lookup(Value t, const char* name) {
  Value n = str_from_c(name);
  if (!n) { exc_clear(); return 0; }
  return type_lookup_name(t, n);
}

// Only what classes written in Python define (built-in behaviour otherwise).
bool has_own_iter(Value v) { return is_user_sub(v) && user_special(v, NM_iter); }

static Value user_special_uncached(Value t, Value name);

// Looks on the type and not in the instance's own attributes, as Python does for special methods.
// 0 means that the built-in behaviour applies.
Value user_special(Value v, NameId id) {
  Value t = type_of(v);
  if (!is_heap_type(t)) return 0;
  return user_special_named(t, name_of(id));
}

Value user_special_named(Value t, Value name) {
  TypeCacheEntry& c = type_cache_slot(g_special_cache, t, name);
  if (c.version == g_type_version && c.t == t && c.name == name) return c.attr;
  uint32_t ver = g_type_version;
  Value attr = user_special_uncached(t, name);
  if (ver == g_type_version && !g_rt.exc) c = TypeCacheEntry{t, name, attr, ver};
  return attr;
}

// Walks the heap classes at the front of the order, so t must have a mro tuple. A name set to None
// in a class body is found as V_NONE, which differs from 0: that is how __hash__ = None blocks
// hashing.
static Value user_special_uncached(Value t, Value name) {
  Value mro = as<TypeObj>(t)->mro;
  for (uint32_t i = 0; i < tuple_len(mro); i++) {
    Value c = tuple_items(mro)[i];
    if (is_static(c)) return 0;
    bool found;
    Value x = dict_lookup(as<TypeObj>(c)->dict, name, &found);
    if (found) return x;
  }
  return 0;
}

static Value bound_new(Value self, Value func) {
  Value b = heap_alloc(K_BOUND, sizeof(Bound));
  if (!b) return raise_memory();
  as<Bound>(b)->self = self;
  as<Bound>(b)->func = func;
  return b;
}

// Calls a special method found on the type, with n arguments besides self. Functions and built-ins
// get self put in front directly, which saves making a Bound. A classmethod gets the type instead
// and a staticmethod gets nothing extra. Other kinds, such as an instance with __get__, are bound
// through bind_attr first.
Value call_special(Value attr, Value self, Value* args, int n) {
  Value local[8];
  switch (kind_of(attr)) {
    case K_STATICMETHOD: return call_object(as<Wrapper>(attr)->fn, args, n, 0);
    case K_CLASSMETHOD: self = type_of(self); attr = as<Wrapper>(attr)->fn; break;
    case K_FUNCTION: case K_BUILTIN: break;
    default: {
      Value b = bind_attr(attr, self, type_of(self));
      if (!b) return 0;
      return call_object(b, args, n, 0);
    }
  }
  // local has 8 places and the first is self.
  if (n > 7) return raise(TYPE_V(TypeError), "too many arguments");
  local[0] = self;
  for (int i = 0; i < n; i++) local[i + 1] = args[i];
  return call_object(attr, local, n + 1, 0);
}

// A class attribute as seen through an instance (obj) or the class (obj = 0).
Value bind_attr(Value attr, Value obj, Value cls) {
  switch (kind_of(attr)) {
    // Read through the class, a function stays plain and expects self from the caller, and a
    // property below gives itself instead of running its getter.
    case K_FUNCTION: return obj ? bound_new(obj, attr) : attr;
    case K_CLASSMETHOD: return bound_new(cls, as<Wrapper>(attr)->fn);
    case K_STATICMETHOD: return as<Wrapper>(attr)->fn;
    case K_PROPERTY: {
      if (!obj) return attr;
      Value g = as<Property>(attr)->fget;
      if (!g || g == V_NONE) return raise(TYPE_V(AttributeError), "property of '%s' object has no getter", type_name(obj));
      return call_object(g, &obj, 1, 0);
    }
    case K_BUILTIN: {
      Builtin* b = as<Builtin>(attr);
      if (b->flags & BF_CLASS) return bound_new(cls, attr);
      if ((b->flags & BF_METHOD) && obj) return bound_new(obj, attr);
      return attr;
    }
    case K_INSTANCE: {
      Value get = user_special(attr, NM_get);
      if (!get) return attr;
      Value args[2] = {obj ? obj : V_NONE, cls};
      return call_special(get, attr, args, 2);
    }
    default: return attr;
  }
}

// Tells whether attr goes before the instance's own attributes. A property does even without a
// setter. An object with __get__ alone does not, so a value stored on the instance hides it.
static bool is_data_descriptor(Value attr) {
  Kind k = kind_of(attr);
  if (k == K_PROPERTY) return true;
  if (k != K_INSTANCE) return false;
  return user_special(attr, NM_set) || user_special(attr, NM_delete);
}

// ---- attribute access on instances and classes

static Value exc_attr(Value o, Value name) {
  Exc* e = as<Exc>(o);
  if (str_eq_c(name, "args")) return e->args;
  if (str_eq_c(name, "__cause__")) return e->cause ? e->cause : V_NONE;
  if (str_eq_c(name, "__context__")) return e->context ? e->context : V_NONE;
  if (str_eq_c(name, "__traceback__")) return V_NONE;
  if (str_eq_c(name, "value") && isinstance(o, TYPE_V(StopIteration)))
    return tuple_len(e->args) ? tuple_items(e->args)[0] : V_NONE;
  if ((str_eq_c(name, "errno") || str_eq_c(name, "strerror") || str_eq_c(name, "filename")) &&
      isinstance(o, TYPE_V(OSError)))
    return V_NONE;  // OSError made without them
  return 0;
}

// Searches in Python's order: data descriptors of the class, the object's own attributes, other
// class attributes, then the built-in exception fields, __class__ and __dict__, and __getattr__
// last. The class is looked up first in any case, because whether attr is a data descriptor
// decides if the object's own attributes are read before it.
Value instance_getattr(Value o, Value name) {
  Value t = type_of(o);
  Value attr = type_lookup_name(t, name);
  if (attr && is_data_descriptor(attr)) {
    if (kind_of(attr) == K_PROPERTY) {
      Value g = as<Property>(attr)->fget;
      // Handled here and not in bind_attr, which does not know the name for the message.
      if (!g || g == V_NONE) return raise(TYPE_V(AttributeError), "property '%S' of '%s' object has no getter", name, type_name(o));
      return call_object(g, &o, 1, 0);
    }
    return bind_attr(attr, o, t);
  }
  bool values = kind_of(o) == K_INSTANCE && inst_has_values(as<Instance>(o));
  Value d = values ? 0 : instance_dict(o);
  if (values) {
    Value v = inst_value_get(as<Instance>(o), name);
    if (v) return v;
  } else if (d) {
    bool found;
    Value v = dict_lookup(d, name, &found);
    if (found) return v;
  }
  if (attr) return bind_attr(attr, o, t);
  if (kind_of(o) == K_EXC) {
    Value v = exc_attr(o, name);
    if (v) return v;
  }
  if (str_eq(name, name_of(NM_class))) return t;
  // Code that asks for __dict__ needs a real dict, so bare values are converted at this point.
  if (str_eq(name, name_of(NM_dict)) && (d || values)) return values ? inst_values_to_dict(o) : d;
  Value ga = user_special(o, NM_getattr);
  if (ga) return call_special(ga, o, &name, 1);
  return raise(TYPE_V(AttributeError), "'%s' object has no attribute '%S'", type_name(o), name);
}

// The first group of names is answered from the type's fields, ahead of its dict. Built-in types
// may lack name, bases and the like, so cname and base stand in. The names after the lookup are
// fallbacks for classes that do not define them, such as None for __doc__.
Value class_getattr(Value cls, Value name) {
  TypeObj* t = as<TypeObj>(cls);
  if (str_eq(name, name_of(NM_name))) return t->name ? t->name : str_from_c(t->cname);
  if (str_eq(name, name_of(NM_qualname))) return t->qualname ? t->qualname : str_from_c(t->cname);
  if (str_eq(name, name_of(NM_mro))) {
    Value buf[64];
    uint32_t n = type_mro(cls, buf, 64);
    return tuple_from(buf, n);
  }
  if (str_eq(name, name_of(NM_bases))) {
    if (t->bases) return t->bases;
    return t->base ? tuple_from(&t->base, 1) : g_rt.empty_tuple;
  }
  if (str_eq(name, name_of(NM_base))) return t->base ? t->base : V_NONE;
  // This is the class's own dict and not a copy.
  if (str_eq(name, name_of(NM_dict)) && t->dict) return t->dict;
  Value attr = type_lookup_name(cls, name);
  if (attr) return bind_attr(attr, 0, cls);
  if (str_eq(name, name_of(NM_doc))) return V_NONE;
  if (str_eq(name, name_of(NM_module))) return str_from_c("builtins");
  if (str_eq(name, name_of(NM_class))) return TYPE_V(type);
  return raise(TYPE_V(AttributeError), "type object '%s' has no attribute '%S'", type_cname(cls), name);
}

// Returns false with an exception pending. A property or a descriptor with __set__ takes the
// write, so nothing lands in the object's own attributes; what the setter returns is dropped and
// only failure counts.
bool instance_setattr(Value o, Value name, Value v, bool use_hook) {
  Value t = type_of(o);
  Value attr = type_lookup_name(t, name);
  if (attr && kind_of(attr) == K_PROPERTY) {
    Value s = as<Property>(attr)->fset;
    if (!s || s == V_NONE) {
      raise(TYPE_V(AttributeError), "property '%S' of '%s' object has no setter", name, type_name(o));
      return false;
    }
    Value args[2] = {o, v};
    return call_object(s, args, 2, 0) != 0;
  }
  if (attr && kind_of(attr) == K_INSTANCE) {
    Value set = user_special(attr, NM_set);
    if (set) {
      Value args[2] = {o, v};
      return call_special(set, attr, args, 2) != 0;
    }
  }
  // With use_hook false the class's own __setattr__ is skipped, so a hook that stores through such
  // a call does not call itself without end.
  if (use_hook) {
    Value hook = user_special(o, NM_setattr);
    if (hook) {
      Value args[2] = {name, v};
      return call_special(hook, o, args, 2) != 0;
    }
  }
  if (kind_of(o) == K_INSTANCE && inst_has_values(as<Instance>(o))) return inst_value_set(o, name, v);
  Value d = instance_dict(o);
  if (!d) {
    if (kind_of(o) == K_INSTANCE || kind_of(o) == K_EXC || is_user_sub(o))
      raise(TYPE_V(AttributeError), "'%s' object has no attribute '%S'", type_name(o), name);
    else if (lookup_method(t, name))
      raise(TYPE_V(AttributeError), "'%s' object attribute '%S' is read-only", type_name(o), name);
    else
      raise(TYPE_V(AttributeError), "'%s' object has no attribute '%S'", type_name(o), name);
    return false;
  }
  return dict_set(d, name, v);
}

bool instance_delattr(Value o, Value name, bool use_hook) {
  Value t = type_of(o);
  Value attr = type_lookup_name(t, name);
  if (attr && kind_of(attr) == K_PROPERTY) {
    Value del = as<Property>(attr)->fdel;
    if (!del || del == V_NONE) {
      raise(TYPE_V(AttributeError), "property '%S' of '%s' object has no deleter", name, type_name(o));
      return false;
    }
    return call_object(del, &o, 1, 0) != 0;
  }
  if (attr && kind_of(attr) == K_INSTANCE) {
    Value del = user_special(attr, NM_delete);
    if (del) return call_special(del, attr, &o, 1) != 0;
  }
  if (use_hook) {
    Value hook = user_special(o, NM_delattr);
    if (hook) return call_special(hook, o, &name, 1) != 0;
  }
  bool values = kind_of(o) == K_INSTANCE && inst_has_values(as<Instance>(o));
  Value d = values ? 0 : instance_dict(o);
  // Negative means an error is already pending, 0 that there was nothing to delete, and a positive
  // result that it is gone. An object without a dict counts as 0.
  int r = values ? inst_value_del(o, name) : d ? dict_del(d, name) : 0;
  if (r < 0) return false;
  if (r == 0) {
    raise(TYPE_V(AttributeError), "'%s' object has no attribute '%S'", type_name(o), name);
    return false;
  }
  return true;
}

// ---- creating classes

static Value mro_error(Value bases) {
  StrBuf sb;
  sb_init(&sb);
  for (uint32_t i = 0; i < tuple_len(bases); i++) {
    if (i) sb_add_c(&sb, ", ");
    sb_add_c(&sb, type_cname(tuple_items(bases)[i]));
  }
  Value names = sb_finish(&sb);
  if (!names) return 0;
  return raise(TYPE_V(TypeError), "Cannot create a consistent method resolution\norder (MRO) for bases %S", names);
}

// C3 linearisation of the bases' orders and the bases themselves.
static Value c3_mro(Value cls, Value bases) {
  constexpr uint32_t MAXB = 16, MAXL = 64;
  uint32_t nb = tuple_len(bases);
  if (nb > MAXB) return raise(TYPE_V(TypeError), "too many base classes");
  static_assert(MAXB * MAXL * sizeof(Value) <= 4096, "stack use");
  Value seqs[MAXB + 1][MAXL];
  uint32_t len[MAXB + 1], pos[MAXB + 1];
  for (uint32_t i = 0; i < nb; i++) {
    len[i] = type_mro(tuple_items(bases)[i], seqs[i], MAXL);
    pos[i] = 0;
  }
  // The last list is the bases as written, which keeps their left-to-right order in the result.
  for (uint32_t i = 0; i < nb; i++) seqs[nb][i] = tuple_items(bases)[i];
  len[nb] = nb;
  pos[nb] = 0;
  Value out[MAXL];
  uint32_t n = 0;
  out[n++] = cls;
  // Takes the first list head that stands in no list's tail, then removes it from the front of the
  // lists it heads. For D(B, C) with B and C both derived from A, the lists are B A object, C A
  // object and B C. B goes first; A must wait, as it is in the tail of C's list; C follows, then A
  // and object. The order is D, B, C, A, object.
  for (;;) {
    bool any = false;
    Value pick = 0;
    for (uint32_t i = 0; i <= nb && !pick; i++) {
      if (pos[i] >= len[i]) continue;
      any = true;
      Value cand = seqs[i][pos[i]];
      bool in_tail = false;
      for (uint32_t j = 0; j <= nb && !in_tail; j++)
        for (uint32_t k = pos[j] + 1; k < len[j]; k++)
          if (seqs[j][k] == cand) { in_tail = true; break; }
      if (!in_tail) pick = cand;
    }
    if (!any) break;
    // Heads are left but each one waits behind another. With B derived from A, class X(A, B) gets
    // here: B's order wants B before A, and the list of bases wants A before B.
    if (!pick) return mro_error(bases);
    if (n >= MAXL) return raise(TYPE_V(TypeError), "class hierarchy too deep");
    out[n++] = pick;
    for (uint32_t i = 0; i <= nb; i++)
      if (pos[i] < len[i] && seqs[i][pos[i]] == pick) pos[i]++;
  }
  return tuple_from(out, n);
}

static uint8_t base_layout(Value b) {
  uint8_t k = as<TypeObj>(b)->inst_kind;
  return k == K_INSTANCE ? 0 : k;
}

// Checks the bases, copies the namespace, fills the type, works out its order, and then touches up
// __hash__ and __new__ and tells descriptors their names. That last step runs user code, so the
// class has to be complete by then. Returns 0 with an exception pending on failure.
Value make_class(Value name, Value bases, Value ns, Value kw) {
  if (kind_of(name) != K_STR) return raise(TYPE_V(TypeError), "type.__new__() argument 1 must be str, not %s", type_name(name));
  if (kind_of(bases) != K_TUPLE) return raise(TYPE_V(TypeError), "type.__new__() argument 2 must be tuple, not %s", type_name(bases));
  if (kind_of(ns) != K_DICT) return raise(TYPE_V(TypeError), "type.__new__() argument 3 must be dict, not %s", type_name(ns));
  if (kw && dict_len(kw)) return raise(TYPE_V(TypeError), "class keyword arguments are not supported");
  if (tuple_len(bases) == 0) {
    Value obj = TYPE_V(object);
    bases = tuple_from(&obj, 1);
    if (!bases) return 0;
  }
  uint8_t layout = 0;
  for (uint32_t i = 0; i < tuple_len(bases); i++) {
    Value b = tuple_items(bases)[i];
    if (kind_of(b) != K_TYPE) return raise(TYPE_V(TypeError), "bases must be types");
    if (!(as<TypeObj>(b)->flags & TF_BASETYPE))
      return raise(TYPE_V(TypeError), "type '%s' is not an acceptable base type", type_cname(b));
    for (uint32_t j = 0; j < i; j++)
      if (tuple_items(bases)[j] == b) return raise(TYPE_V(TypeError), "duplicate base class %s", type_cname(b));
    // 0 stands for a plain instance and goes with any layout, so a list can be mixed with ordinary
    // classes. list and dict together fail, as one object cannot have both shapes.
    uint8_t l = base_layout(b);
    if (l && layout && l != layout) return raise(TYPE_V(TypeError), "multiple bases have instance lay-out conflict");
    if (l) layout = l;
  }
  Value cls = heap_alloc(K_TYPE, sizeof(TypeObj));
  if (!cls) return raise_memory();
  Value dict = dict_new();
  if (!dict || !dict_update_from(dict, ns)) return 0;
  TypeObj* t = as<TypeObj>(cls);
  t->name = name;
  t->bases = bases;
  t->base = tuple_items(bases)[0];
  t->inst_kind = layout ? layout : (uint8_t)K_INSTANCE;
  t->flags = TF_HEAP | TF_BASETYPE | (layout == K_EXC ? TF_EXC : 0);
  t->cname = nullptr;
  t->dict = dict;
  // A string __qualname__ from the body moves into the type's field and leaves the dict. Without
  // one the plain name serves.
  Value qual = dict_lookup_str(dict, "__qualname__");
  if (qual && kind_of(qual) == K_STR) {
    as<TypeObj>(cls)->qualname = qual;
    if (dict_del(dict, name_of(NM_qualname)) < 0) return 0;
  } else {
    as<TypeObj>(cls)->qualname = name;
  }
  Value mro = c3_mro(cls, bases);
  if (!mro) return 0;
  as<TypeObj>(cls)->mro = mro;
  hdr(dict)->flags |= HF_TYPE_DICT;
  // Makes the entries of the lookup caches stale. They are keyed by the type's Value, so without
  // this an entry left by an earlier class could answer for a new one that has the same Value.
  g_type_version++;
  // __eq__ without __hash__ makes instances unhashable
  bool found;
  dict_lookup(dict, name_of(NM_eq), &found);
  if (found) {
    bool has_hash;
    dict_lookup(dict, name_of(NM_hash), &has_hash);
    if (!has_hash && !dict_set(dict, name_of(NM_hash), V_NONE)) return 0;
  }
  // __new__ is a static method even when written as a plain function
  Value nw = dict_lookup_str(dict, "__new__");
  // class_call passes the class to __new__ itself, so the function must not be bound when read
  // through an instance.
  if (nw && kind_of(nw) == K_FUNCTION) {
    Value w = heap_alloc(K_STATICMETHOD, sizeof(Wrapper));
    if (!w) return raise_memory();
    as<Wrapper>(w)->fn = nw;
    if (!dict_set(dict, name_of(NM_new), w)) return 0;
  }
  // descriptors of the body learn their owner and name, in the body's order:
  // those the class holds now (what __set_name__ adds to it is not told)
  uint32_t pos = 0, count = 0;
  Value k, v;
  while (dict_next(dict, &pos, &k, &v))
    if (kind_of(v) == K_INSTANCE && user_special(v, NM_set_name)) count++;
  if (!count) return cls;
  // The pairs are copied out before any __set_name__ runs, because such a call may add to or
  // change the class dict, which must not happen under dict_next.
  Value named = tuple_new(2 * count);
  if (!named) return 0;
  pos = count = 0;
  while (dict_next(dict, &pos, &k, &v) && 2 * count < tuple_len(named)) {
    if (kind_of(v) != K_INSTANCE || !user_special(v, NM_set_name)) continue;
    // count goes up within this line, so the next one uses 2 * count - 1: the first pair fills
    // places 0 and 1, the second 2 and 3.
    tuple_items(named)[2 * count++] = k;
    tuple_items(named)[2 * count - 1] = v;
  }
  for (uint32_t i = 0; i < count; i++) {
    Value d = tuple_items(named)[2 * i + 1];
    // Looked up again, since an earlier __set_name__ may have changed the descriptor's class.
    Value f = user_special(d, NM_set_name);
    if (!f) continue;
    Value args[2] = {cls, tuple_items(named)[2 * i]};
    if (!call_special(f, d, args, 2)) return 0;
  }
  return cls;
}

// __build_class__(body function, name, *bases): runs the body in a fresh
// namespace, makes the class, fills the __class__ cell of its methods.
Value bi_build_class(Value* args, int n, Value kw) {
  Value func = args[0];
  if (kind_of(func) != K_FUNCTION) return raise(TYPE_V(TypeError), "__build_class__: func must be a function");
  if (kind_of(args[1]) != K_STR) return raise(TYPE_V(TypeError), "__build_class__: name is not a string");
  Value bases = tuple_from(args + 2, (uint32_t)(n - 2));
  if (!bases) return 0;
  Value ns = dict_new();
  if (!ns) return 0;
  Function* fn = as<Function>(func);
  // ns is the frame's locals, so what the body assigns collects there and becomes the class dict.
  Value frame = frame_new(fn->code, fn->globals, ns);
  if (!frame) return 0;
  // A class body takes no arguments and bind_args is not run, so its cells are set up here.
  if (!setup_cells(func, frame)) return 0;
  Value r = eval_frame(frame);
  if (!r) return 0;
  Value cls = make_class(args[1], bases, ns, kw);
  if (!cls) return 0;
  // The body returns the __class__ cell if it has one. It can be filled only now that the class
  // exists, and methods that captured it see the class from here on.
  if (kind_of(r) == K_CELL) as<Cell>(r)->v = cls;
  return cls;
}

// ---- instances

Value alloc_instance(Value cls, Value* args, int n) {
  TypeObj* t = as<TypeObj>(cls);
  switch (t->inst_kind) {
    case K_EXC: {
      Value a = tuple_from(args, (uint32_t)n);
      if (!a) return 0;
      return exc_new(cls, a);
    }
    case K_LIST: {
      // The extra 8 bytes hold the two Values that sub_fields reads. The item block of 16 bytes
      // has room for 4 Values, which is the cap set below.
      Value l = heap_alloc(K_LIST, sub_offset(K_LIST) + 8);
      Value items = l ? raw_new(16, RAW_VALUES) : 0;
      if (!items) return l ? 0 : raise_memory();
      as<List>(l)->items = items;
      as<List>(l)->cap = 4;
      hdr(l)->flags |= HF_SUB;
      sub_fields(l)[0] = cls;
      sub_fields(l)[1] = dict_new();
      return sub_fields(l)[1] ? l : 0;
    }
    case K_DICT: {
      Value d = heap_alloc(K_DICT, sub_offset(K_DICT) + 8);
      if (!d) return raise_memory();
      hdr(d)->flags |= HF_SUB;
      sub_fields(d)[0] = cls;
      sub_fields(d)[1] = dict_new();
      return sub_fields(d)[1] ? d : 0;
    }
    default: {
      // an instance of a class statement holds its attributes as values, with
      // room for as many as earlier instances were given (inst_values.h)
      bool own_attrs = is_heap_type(cls);
      uint32_t bytes = inst_bytes(own_attrs ? inst_room_for(t) : 0);
      Value o = heap_alloc(K_INSTANCE, bytes);
      if (!o) return raise_memory();
      as<Instance>(o)->type = cls;
      if (own_attrs) hdr(o)->flags |= HF_VALUES;
      return o;
    }
  }
}

namespace {
struct InitCacheEntry {
  Value cls, init;
  uint32_t version;
};
InitCacheEntry g_init_cache[32];
}  // namespace

static Value plain_init_uncached(Value cls);

// Returns the __init__ to run when making an instance needs nothing but alloc_instance and that
// Python function, or 0 when the full class_call is needed. Both answers are cached until a class
// changes.
Value plain_init_of(Value cls) {
  InitCacheEntry& c = g_init_cache[(cls >> 3) & 31];
  if (c.cls == cls && c.version == g_type_version) return c.init;
  uint32_t ver = g_type_version;
  Value init = plain_init_uncached(cls);
  if (ver == g_type_version && !g_rt.exc) c = InitCacheEntry{cls, init, ver};
  return init;
}

static Value plain_init_uncached(Value cls) {
  if (!is_heap_type(cls) || as<TypeObj>(cls)->inst_kind != K_INSTANCE) return 0;
  Value nw = type_lookup_name(cls, name_of(NM_new));
  if (nw && (kind_of(nw) == K_STATICMETHOD || kind_of(nw) == K_FUNCTION)) return 0;
  Value init = type_lookup_name(cls, name_of(NM_init));
  // Calling a generator function would return a generator without running the body, so it is left
  // to class_call, which raises for a result that is not None.
  if (!init || kind_of(init) != K_FUNCTION || (as<Code>(as<Function>(init)->code)->flags & CO_GENERATOR)) return 0;
  return init;
}

Value plain_binop_of(int op, Value a, Value b) {
  if (!is_heap(a) || hdr(a)->kind != K_INSTANCE) return 0;
  Value ta = as<Instance>(a)->type;
  Kind kb = kind_of(b);
  // b must not be able to claim the operation by its own class: an instance has to be of the very
  // same class as a, and exceptions, complex numbers and list or dict subclasses send the caller
  // the general way.
  if (kb == K_INSTANCE ? as<Instance>(b)->type != ta : (kb == K_EXC || kb == K_COMPLEX || is_user_sub(b))) return 0;
  Value f = user_special_named(ta, binop_name(op, 0));
  if (!f || kind_of(f) != K_FUNCTION || (as<Code>(as<Function>(f)->code)->flags & CO_GENERATOR)) return 0;
  return f;
}

// Makes an object by __new__ and then runs __init__ on it with the same arguments. A __new__
// written in Python gets the class in front; otherwise alloc_instance makes the object. Both steps
// put one Value before the arguments in a 16-place array, hence the limit of 15.
Value class_call(Value cls, Value* args, int n, Value kw) {
  Value nw = type_lookup_name(cls, name_of(NM_new));
  Value obj;
  bool user_new = nw && (kind_of(nw) == K_STATICMETHOD || kind_of(nw) == K_FUNCTION);
  if (user_new) {
    Value fn = kind_of(nw) == K_STATICMETHOD ? as<Wrapper>(nw)->fn : nw;
    Value local[16];
    if (n > 15) return raise(TYPE_V(TypeError), "too many arguments");
    local[0] = cls;
    for (int i = 0; i < n; i++) local[i + 1] = args[i];
    obj = call_object(fn, local, n + 1, kw);
  } else {
    obj = alloc_instance(cls, args, n);
  }
  if (!obj) return 0;
  // When __new__ returns something that is not an instance of cls, Python leaves it as it is and
  // does not run __init__.
  if (!isinstance(obj, cls)) return obj;
  // Taken from the object's real type, since __new__ may return an instance of a subclass.
  Value init = type_lookup_name(type_of(obj), name_of(NM_init));
  if (init && kind_of(init) != K_BUILTIN) {
    Value local[16];
    if (n > 15) return raise(TYPE_V(TypeError), "too many arguments");
    Value r;
    if (kind_of(init) == K_FUNCTION) {
      local[0] = obj;
      for (int i = 0; i < n; i++) local[i + 1] = args[i];
      r = call_object(init, local, n + 1, kw);
    } else {
      Value b = bind_attr(init, obj, type_of(obj));
      r = b ? call_object(b, args, n, kw) : 0;
    }
    if (!r) return 0;
    if (r != V_NONE) return raise(TYPE_V(TypeError), "__init__() should return None, not '%s'", type_name(r));
    return obj;
  }
  // object's own __init__ is left out because it has nothing to do. The others matter: for a list
  // subclass this call puts the items in.
  if (init && kind_of(init) == K_BUILTIN && as<Builtin>(init)->owner != SID_T_object) {
    // list.__init__, dict.__init__, BaseException.__init__
    Value local[16];
    if (n > 15) return raise(TYPE_V(TypeError), "too many arguments");
    local[0] = obj;
    for (int i = 0; i < n; i++) local[i + 1] = args[i];
    if (!call_object(init, local, n + 1, kw)) return 0;
    return obj;
  }
  // Nobody took the arguments. With a __new__ written in Python they were its business, so no
  // error is raised then.
  if (!user_new && (n || (kw && dict_len(kw))))
    return raise(TYPE_V(TypeError), "%s() takes no arguments", type_cname(cls));
  return obj;
}

// ---- super

Value make_super(Value* args, int n) {
  if (n == 0) return raise(TYPE_V(RuntimeError), "super(): no arguments");
  if (n != 2) return raise(TYPE_V(TypeError), "super() takes 2 arguments");
  Value t = args[0], obj = args[1];
  if (kind_of(t) != K_TYPE) return raise(TYPE_V(TypeError), "super() argument 1 must be a type, not %s", type_name(t));
  // obj may be a class, as in a classmethod, and then it has to be a subclass of t.
  bool ok = kind_of(obj) == K_TYPE ? is_subtype(obj, t) : isinstance(obj, t);
  if (!ok) return raise(TYPE_V(TypeError), "super(type, obj): obj must be an instance or subtype of type");
  Value s = heap_alloc(K_SUPER, sizeof(Super));
  if (!s) return raise_memory();
  as<Super>(s)->type = t;
  as<Super>(s)->obj = obj;
  return s;
}

// Searches the method order of obj's own type, beginning after t, not the bases of t. With the
// order D, B, C, A, object, super(B, d) looks in C first although B does not derive from it. This
// lets cooperating classes each run once. What is found is bound to obj, or to the class when obj
// is one.
Value super_getattr(Value s, Value name) {
  Value t = as<Super>(s)->type, obj = as<Super>(s)->obj;
  bool obj_is_class = kind_of(obj) == K_TYPE;
  Value start = obj_is_class ? obj : type_of(obj);
  Value buf[64];
  uint32_t n = type_mro(start, buf, 64);
  uint32_t i = 0;
  while (i < n && buf[i] != t) i++;
  // The first i++ steps past t itself; if t was not in buf, i is already n and nothing is
  // searched.
  for (i++; i < n; i++) {
    Value c = buf[i];
    Value attr;
    if (is_static(c)) {
      attr = lookup_method(c, name);
      if (!attr) break;
    } else {
      bool found;
      attr = dict_lookup(as<TypeObj>(c)->dict, name, &found);
      if (!found) continue;
    }
    return bind_attr(attr, obj_is_class ? 0 : obj, start);
  }
  return raise(TYPE_V(AttributeError), "'super' object has no attribute '%S'", name);
}

// ---- property, classmethod, staticmethod

Value make_property(Value* args, int n, Value kw) {
  static const char* const names[] = {"fget", "fset", "fdel", "doc"};
  Value opt[4];
  if (!kw_parse(kw, "property", names, opt, 4)) return 0;
  if (n > 4) return raise(TYPE_V(TypeError), "property() takes at most 4 arguments (%d given)", n);
  for (int i = 0; i < n; i++) opt[i] = args[i];
  Value p = heap_alloc(K_PROPERTY, sizeof(Property));
  if (!p) return raise_memory();
  Property* pr = as<Property>(p);
  // Parts not given are stored as None, which the attribute functions treat like a missing
  // accessor.
  pr->fget = opt[0] ? opt[0] : V_NONE;
  pr->fset = opt[1] ? opt[1] : V_NONE;
  pr->fdel = opt[2] ? opt[2] : V_NONE;
  pr->doc = opt[3] ? opt[3] : V_NONE;
  return p;
}

// Makes a new property with one part replaced and leaves the old one as it was, so a subclass can
// extend an inherited property without changing its base. which follows the order of args: 0
// getter, 1 setter, 2 deleter.
static Value property_with(Value self, int which, Value f) {
  Property* old = as<Property>(self);
  Value args[4] = {old->fget, old->fset, old->fdel, old->doc};
  args[which] = f;
  return make_property(args, 4, 0);
}

Value property_getter(Value* a, int, Value) { return property_with(a[0], 0, a[1]); }
Value property_setter(Value* a, int, Value) { return property_with(a[0], 1, a[1]); }
Value property_deleter(Value* a, int, Value) { return property_with(a[0], 2, a[1]); }

// k chooses the kind of object; classmethod and staticmethod share the Wrapper layout and differ
// only in how bind_attr and call_special treat them.
Value make_wrapper(Kind k, Value* args, int n, const char* name) {
  if (n != 1) return raise(TYPE_V(TypeError), "%s expected 1 argument, got %d", name, n);
  Value w = heap_alloc(k, sizeof(Wrapper));
  if (!w) return raise_memory();
  as<Wrapper>(w)->fn = args[0];
  return w;
}

}  // namespace pyc
