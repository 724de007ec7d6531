// Calls: argument binding for Python functions, built-in functions and
// methods, bound methods, and calls native code makes into Python.
#include "pycore/frame.h"
#include <cstring>

namespace pyc {

// Describes a callable for error messages. A bound method is described by the function inside it.
// For built-ins the text ends in "()", and call_builtin relies on that when it cuts those two
// bytes off.
Value callable_desc(Value f) {
  switch (kind_of(f)) {
    case K_FUNCTION: return str_fmt("%S()", as<Function>(f)->qualname);
    case K_BOUND: return callable_desc(as<Bound>(f)->func);
    case K_BUILTIN: {
      Builtin* b = as<Builtin>(f);
      if (b->flags & BF_METHOD) return str_fmt("%s.%s()", as<TypeObj>(make_static(b->owner))->cname, b->name);
      return str_fmt("%s()", b->name);
    }
    case K_TYPE: return str_fmt("%s()", type_cname(f));
    default: return str_fmt("%s object", type_name(f));
  }
}

// "'a', 'b' and 'c'" for the missing-argument messages.
static Value name_list(Value* names, uint32_t n) {
  StrBuf sb;
  sb_init(&sb);
  for (uint32_t i = 0; i < n; i++) {
    // Two names are joined by "and" alone; from three on a comma stands before it as well: 'a',
    // 'b', and 'c'.
    if (i) sb_add_c(&sb, n == 2 ? " and " : i == n - 1 ? ", and " : ", ");
    sb_add_char(&sb, '\'');
    sb_add_str(&sb, names[i]);
    sb_add_char(&sb, '\'');
  }
  return sb_finish(&sb);
}

static bool missing_error(Value desc, Value* names, uint32_t n, bool kwonly) {
  Value l = name_list(names, n);
  if (!l) return false;
  raise(TYPE_V(TypeError), "%S missing %d required %s argument%s: %S", desc, (int)n,
        kwonly ? "keyword-only" : "positional", n == 1 ? "" : "s", l);
  return false;
}

// Fills a new frame's slots from the arguments of a call. The layout is positional parameters,
// keyword-only ones, the *args tuple, then the **kwargs dict. Slots have to be 0 on entry, because
// 0 is how the later steps recognise a parameter without a value. On failure it returns false with
// an exception pending and leaves dropping the frame to the caller.
bool bind_args(Value func, Value frame, Value* args, int n, Value kw) {
  Function* fn = as<Function>(func);
  Code* co = as<Code>(fn->code);
  Value* slots = as<Frame>(frame)->slots;
  Value* varnames = tuple_items(co->varnames);
  uint32_t argc = co->argcount, kwonly = co->kwonlycount;
  if (bind_exact_args(co, as<Frame>(frame), args, n, kw)) return true;
  uint32_t npos = (uint32_t)n < argc ? (uint32_t)n : argc;
  for (uint32_t i = 0; i < npos; i++) slots[i] = args[i];
  // For def f(a, b, *r, k) called as f(1, 2, 3, 4, k=5), argc is 2 and kwonly is 1, so extra
  // starts at 3: slots 0 and 1 get 1 and 2, slot 3 gets (3, 4), and slot 2 gets 5 from the
  // keywords.
  uint32_t extra = argc + kwonly;
  if (co->flags & CO_VARARGS) {
    Value t = (uint32_t)n > argc ? tuple_from(args + argc, (uint32_t)n - argc) : g_rt.empty_tuple;
    if (!t) return false;
    slots[extra++] = t;
  } else if ((uint32_t)n > argc) {
    Value desc = callable_desc(func);
    if (!desc) return false;
    uint32_t ndef = fn->defaults ? tuple_len(fn->defaults) : 0;
    if (ndef)
      raise(TYPE_V(TypeError), "%S takes from %d to %d positional arguments but %d were given", desc,
            (int)(argc - ndef), (int)argc, n);
    else
      raise(TYPE_V(TypeError), "%S takes %d positional argument%s but %d %s given", desc, (int)argc,
            argc == 1 ? "" : "s", n, n == 1 ? "was" : "were");
    return false;
  }
  Value kwdict = 0;
  if (co->flags & CO_VARKW) {
    kwdict = dict_new();
    if (!kwdict) return false;
    slots[extra] = kwdict;
  }
  if (kw) {
    uint32_t pos = 0;
    Value k, v;
    while (dict_next(kw, &pos, &k, &v)) {
      uint32_t i = 0;
      for (; i < argc + kwonly; i++)
        if (str_eq(varnames[i], k)) break;
      if (i < argc + kwonly) {
        // The keys of a dict are distinct, so a filled slot got its value by position, as in f(1,
        // a=2).
        if (slots[i]) {
          Value desc = callable_desc(func);
          if (desc) raise(TYPE_V(TypeError), "%S got multiple values for argument '%S'", desc, k);
          return false;
        }
        slots[i] = v;
      } else if (kwdict) {
        if (!dict_set(kwdict, k, v)) return false;
      } else {
        Value desc = callable_desc(func);
        if (desc) raise(TYPE_V(TypeError), "%S got an unexpected keyword argument '%S'", desc, k);
        return false;
      }
    }
  }
  // Defaults wait until the keywords are placed; filled in earlier they would make a keyword look
  // like a second value.
  if ((uint32_t)n < argc) {
    uint32_t ndef = fn->defaults ? tuple_len(fn->defaults) : 0;
    Value missing[64];
    uint32_t nmissing = 0;
    for (uint32_t i = (uint32_t)n; i < argc; i++) {
      if (slots[i]) continue;
      // Defaults belong to the last ndef parameters. With 3 parameters and 2 defaults, parameter 1
      // takes default 0 and parameter 2 takes default 1, while parameter 0 is reported missing.
      if (i >= argc - ndef) slots[i] = tuple_items(fn->defaults)[i - (argc - ndef)];
      else if (nmissing < 64) missing[nmissing++] = varnames[i];
    }
    if (nmissing) {
      Value desc = callable_desc(func);
      return desc ? missing_error(desc, missing, nmissing, false) : false;
    }
  }
  if (kwonly) {
    Value missing[64];
    uint32_t nmissing = 0;
    for (uint32_t i = argc; i < argc + kwonly; i++) {
      if (slots[i]) continue;
      Value d = fn->kwdefaults ? dict_lookup_str(fn->kwdefaults, str_data(varnames[i])) : 0;
      if (d) slots[i] = d;
      else if (nmissing < 64) missing[nmissing++] = varnames[i];
    }
    if (nmissing) {
      Value desc = callable_desc(func);
      return desc ? missing_error(desc, missing, nmissing, true) : false;
    }
  }
  // Comes last, so that a call with wrong arguments makes no cells.
  return setup_cells(func, frame);
}

// Built-in method b may take self: of its type, a subclass, or (iterator
// methods) any built-in iterator.
static bool builtin_method_applies(Builtin* b, Value self) {
  Value t = type_of(self);
  return t == make_static(b->owner) || isinstance(self, make_static(b->owner)) ||
         (b->owner == SID_T_iterator && is_builtin_iterator(t));
}

static Value call_builtin(Value f, Value* args, int n, Value kw) {
  Builtin* b = as<Builtin>(f);
  if (kw && dict_len(kw) && !(b->flags & BF_KW)) {
    Value desc = callable_desc(f);
    return desc ? raise(TYPE_V(TypeError), "%S takes no keyword arguments", desc) : 0;
  }
  int self = (b->flags & BF_METHOD) ? 1 : 0;
  // A negative max means no upper limit.
  if (n < b->min || (b->max >= 0 && n > b->max)) {
    if (self && n == 0) {
      return raise(TYPE_V(TypeError), "unbound method %s.%s() needs an argument",
                   as<TypeObj>(make_static(b->owner))->cname, b->name);
    }
    Value desc = callable_desc(f);
    if (!desc) return 0;
    // min and max count self for a method, so it is taken off before the numbers are shown. A
    // method with min and max 1, called with one argument besides self, reports "takes no
    // arguments (1 given)".
    int given = n - self, lo = b->min - self, hi = b->max - self;
    if (lo == hi && lo == 0) return raise(TYPE_V(TypeError), "%S takes no arguments (%d given)", desc, given);
    if (lo == hi && lo == 1) return raise(TYPE_V(TypeError), "%S takes exactly one argument (%d given)", desc, given);
    // "len expected at most 1 argument, got 2": the name without parentheses
    uint32_t dl = str_len_bytes(desc) - 2;
    Value bare = str_new(str_data(desc), dl);
    if (!bare) return 0;
    if (n < b->min)
      return raise(TYPE_V(TypeError), "%S expected at least %d argument%s, got %d", bare, lo, lo == 1 ? "" : "s", given);
    return raise(TYPE_V(TypeError), "%S expected at most %d argument%s, got %d", bare, hi, hi == 1 ? "" : "s", given);
  }
  // A BF_CLASS method is skipped because bind_attr passes it the class, not an instance. For the
  // others this keeps b->fn from being handed a self of the wrong type, as in list.append({}, 1).
  if (self && !(b->flags & BF_CLASS) && !builtin_method_applies(b, args[0])) {
    return raise(TYPE_V(TypeError), "descriptor '%s' for '%s' objects doesn't apply to a '%s' object", b->name,
                 as<TypeObj>(make_static(b->owner))->cname, type_name(args[0]));
  }
  return b->fn(args, n, kw && dict_len(kw) ? kw : 0);
}

Value call_object(Value f, Value* args, int n, Value kw) {
  switch (kind_of(f)) {
    case K_FUNCTION: {
      Function* fn = as<Function>(f);
      bool gen = as<Code>(fn->code)->flags & CO_GENERATOR;
      // A generator's frame outlives this call, so it is made apart from the frame stack that
      // ordinary calls push onto. Arguments are bound now in both cases, so a wrong call raises
      // here and not at the first next().
      Value frame = gen ? frame_new(fn->code, fn->globals, 0) : frame_push(fn->code, fn->globals, 0);
      if (!frame) return 0;
      if (!bind_args(f, frame, args, n, kw)) {
        frame_drop(frame);
        return 0;
      }
      if (gen) return generator_new(f, frame);
      return eval_frame(frame);
    }
    case K_BUILTIN: return call_builtin(f, args, n, kw);
    case K_BOUND: {
      Value local[16];
      Value* all = local;
      Value raw = 0;
      // Up to 15 arguments plus self fit in the local array. Beyond that a raw block holds them,
      // and it is freed after the call whether or not that failed.
      if (n + 1 > 16) {
        raw = raw_new((uint32_t)(n + 1) * sizeof(Value), RAW_VALUES);
        if (!raw) return 0;
        all = (Value*)raw_data(raw);
      }
      all[0] = as<Bound>(f)->self;
      if (n) memcpy(all + 1, args, (size_t)n * sizeof(Value));
      Value r = call_object(as<Bound>(f)->func, all, n + 1, kw);
      if (raw) heap_free(raw);
      return r;
    }
    case K_TYPE: return type_call(f, args, n, kw);
    case K_INSTANCE: return instance_call(f, args, n, kw);
    default: return raise(TYPE_V(TypeError), "'%s' object is not callable", type_name(f));
  }
}

// Fresh cells for the frame's own captured variables, the closure's for the free ones.
bool setup_cells(Value func, Value frame) {
  Code* co = as<Code>(as<Function>(func)->code);
  if (!co->ncells && !co->nfree) return true;
  // Cells follow the locals, the function's own first and then the closure's, the order
  // deref_error also assumes. With nlocals 3, ncells 1 and nfree 2, slot 3 gets a new cell and
  // slots 4 and 5 the closure's. Those are shared, not copied, so both functions see an
  // assignment.
  Value* slots = as<Frame>(frame)->slots + co->nlocals;
  for (uint32_t i = 0; i < co->ncells; i++) {
    Value cell = heap_alloc(K_CELL, sizeof(Cell));
    if (!cell) { raise_memory(); return false; }
    slots[i] = cell;
  }
  Value closure = as<Function>(func)->closure;
  for (uint32_t i = 0; i < co->nfree; i++) slots[co->ncells + i] = tuple_items(closure)[i];
  return true;
}

void deref_error(Code* co, uint32_t index) {
  Value name = tuple_items(co->cellnames)[index];
  if (index < co->ncells)
    raise(TYPE_V(UnboundLocalError), "cannot access local variable '%S' where it is not associated with a value", name);
  else
    raise(TYPE_V(NameError), "cannot access free variable '%S' where it is not associated with a value in enclosing scope", name);
}

// Without locals the globals serve as both, so names stored at the top level become globals.
Value run_code(Value code, Value globals, Value locals, bool) {
  // a module's frame lives as long as the run: a heap block, so that the
  // frame stack is empty between the calls it makes
  Value frame = frame_new(code, globals, locals ? locals : globals);
  if (!frame) return 0;
  return eval_frame(frame);
}

}  // namespace pyc
