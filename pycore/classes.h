// Classes and instances: shared by attribute access, special methods and
// the class machinery.
#pragma once
#include "pycore/inst_values.h"
#include "pycore/names.h"

namespace pyc {

constexpr uint8_t HF_SUB = 0x40;  // header flag: a list or dict made by a subclass

bool is_heap_type(Value t);
bool is_user_sub(Value v);          // list/dict instance of a class written in Python
Value* sub_fields(Value v);         // its (type, dict)
Value instance_dict(Value o);       // 0 when the object has none; held values move into one (0 + MemoryError)
uint32_t type_mro(Value t, Value* out, uint32_t max);
Value type_lookup_name(Value t, Value name);
Value user_special(Value v, NameId id);   // defined by a Python class along v's order, or 0
Value user_special_named(Value t, Value name);  // the same for heap class t and any name
Value call_special(Value attr, Value self, Value* args, int n);
Value bind_attr(Value attr, Value obj, Value cls);
Value instance_getattr(Value o, Value name);
Value class_getattr(Value cls, Value name);
bool instance_setattr(Value o, Value name, Value v, bool use_hook);
bool instance_delattr(Value o, Value name, bool use_hook);
Value alloc_instance(Value cls, Value* args, int n);
// After a plain __init__ ran on obj: its class's next instances are made
// with room for that many attributes (the first instance's count, then the
// largest yet, up to INST_KEYS_MAX). An instance with values or a dict has a
// class statement's class.
inline void note_instance_attrs(Value obj) {
  if (!is_heap(obj) || heap_block<Header>(obj)->kind != K_INSTANCE) return;
  Instance* in = heap_block<Instance>(obj);
  TypeObj* t = heap_block<TypeObj>(in->type);
  if (!in->dict && !inst_has_values(in)) return;
  uint32_t n = in->dict ? heap_block<Dict>(in->dict)->nentries : inst_nvalues(in);
  if (n > INST_KEYS_MAX || ((t->flags & TF_SIZED) && n <= t->inst_attrs)) return;
  t->inst_attrs = (uint16_t)n;
  t->flags |= TF_SIZED;
}
// The __init__ a call of cls runs on a plain new instance (no __new__ of
// its own, a Python function that is no generator), else 0.
Value plain_init_of(Value cls);
// The Python function instance a's class gives operator op when nothing
// else can answer a op b first or after it (b of the same class, or no
// object of a class written in Python, nor complex); else 0.
Value plain_binop_of(int op, Value a, Value b);
Value make_super(Value* args, int n);
Value super_getattr(Value s, Value name);
Value make_property(Value* args, int n, Value kw);
Value make_wrapper(Kind k, Value* args, int n, const char* name);
Value class_repr(Value t);
Value default_repr(Value v);

}  // namespace pyc
