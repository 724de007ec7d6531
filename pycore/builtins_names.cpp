// The built-ins that reach names and code: __import__, dir, eval and exec,
// getattr, setattr and hasattr, globals and locals, hash, id, input and
// open (which only answers).
#include "pycore/frame.h"
#include "pycore/inst_values.h"
#include "pycore/library_args.h"
#include <cstring>

namespace pyc {

namespace {

// Gives scripts access to attributes, namespaces, source text and imports through the running
// frame. frame_globals and frame_locals find the current namespaces, falling back to
// g_rt.main_dict when no frame runs; eval, exec, globals, locals and a bare dir() all rest on
// them. run_text serves both eval and exec: it settles the two dicts, compiles the string and runs
// the code. The attribute functions first pass the name through attr_name, and 0 signals a pending
// exception throughout.
Value attr_name(Value v) {
  if (kind_of(v) == K_STR) return v;
  return raise(TYPE_V(TypeError), "attribute name must be string, not '%s'", type_name(v));
}

// The dict of the running frame's local names (a snapshot inside functions).
Value frame_locals() {
  Value fv = g_rt.frame;
  if (!fv) return g_rt.main_dict;
  Frame* f = as<Frame>(fv);
  // A frame that has a locals dict hands out that very dict, so changes made through locals() or
  // exec reach the names themselves. The copy built below does not write back to the slots.
  if (f->locals) return f->locals;
  Value d = dict_new();
  if (!d) return 0;
  // The frame pointer is taken again from fv after dict_new, so the one used from here on was not
  // obtained before the allocation.
  f = as<Frame>(fv);
  Code* co = frame_code(f);
  uint32_t nv = tuple_len(co->varnames);
  for (uint32_t i = 0; i < co->nlocals && i < nv; i++) {
    Value v = as<Frame>(fv)->slots[i];
    // A slot holding 0 is a local not yet assigned, so its name is left out.
    if (v && !dict_set(d, tuple_items(co->varnames)[i], v)) return 0;
  }
  if (co->cellnames) {
    for (uint32_t i = 0; i < co->ncells + co->nfree && i < tuple_len(co->cellnames); i++) {
      // Cell and free variables sit in the slots right after the plain locals: with nlocals 3, the
      // first name in cellnames belongs to slot 3. A cell that is still empty is skipped like an
      // unassigned local.
      Value cell = as<Frame>(fv)->slots[co->nlocals + i];
      if (cell && kind_of(cell) == K_CELL && as<Cell>(cell)->v &&
          !dict_set(d, tuple_items(co->cellnames)[i], as<Cell>(cell)->v))
        return 0;
    }
  }
  return d;
}

Value frame_globals() { return g_rt.frame ? as<Frame>(g_rt.frame)->globals : g_rt.main_dict; }

Value run_text(Value* args, int n, bool is_eval) {
  const char* fname = is_eval ? "eval" : "exec";
  Value globals = n > 1 && args[1] != V_NONE ? args[1] : 0;
  Value locals = n > 2 && args[2] != V_NONE ? args[2] : 0;
  // For eval, locals is checked ahead of globals, so eval(s, 1, 2) complains about locals while
  // exec(s, 1, 2) complains about globals.
  if (is_eval && locals && kind_of(locals) != K_DICT) return raise(TYPE_V(TypeError), "locals must be a mapping");
  if (globals && kind_of(globals) != K_DICT) {
    if (is_eval) return raise(TYPE_V(TypeError), "globals must be a dict");
    return raise(TYPE_V(TypeError), "exec() globals must be a dict, not %s", type_name(globals));
  }
  if (locals && kind_of(locals) != K_DICT) {
    if (is_eval) return raise(TYPE_V(TypeError), "locals must be a mapping");
    return raise(TYPE_V(TypeError), "locals must be a mapping or None, not %s", type_name(locals));
  }
  if (kind_of(args[0]) != K_STR)
    return raise(TYPE_V(TypeError), "%s() arg 1 must be a string, bytes or code object", fname);
  // Without globals, the caller's globals are used, along with its locals unless a dict was given.
  // With globals alone, one dict serves as both, so names the text assigns land in the globals
  // passed in.
  if (!globals) {
    globals = frame_globals();
    if (!locals) locals = frame_locals();
    if (!locals) return 0;
  } else if (!locals) {
    locals = globals;
  }
  const char* s = str_data(args[0]);
  uint32_t len = str_len_bytes(args[0]);
  if (is_eval)
    while (len && (*s == ' ' || *s == '\t')) { s++; len--; }
  Value filename = str_from_c("<string>");
  if (!filename) return 0;
  Value code = compile_text(s, len, filename, is_eval ? 2 : 0);
  if (!code) return 0;
  Value r = run_code(code, globals, locals, false);
  if (!r) return 0;
  // The value of an exec run is used just to detect failure; the script sees None.
  return is_eval ? r : V_NONE;
}

}  // namespace

Value bi_import(Value* args, int n, Value kw) {
  static const char* const names[] = {"name", "globals", "locals", "fromlist", "level"};
  Value opt[5];
  if (!bind_kw_args("__import__", names, 5, 1, args, n, kw, opt)) return 0;
  if (kind_of(opt[0]) != K_STR) return raise(TYPE_V(TypeError), "module name must be a string");
  Value level = opt[4] ? opt[4] : make_small(0);
  if (!need_int(level)) return 0;
  // Just absolute imports go through: a positive level raises ImportError, a negative one
  // ValueError, and import_name is handed 0. The globals and locals arguments are accepted but not
  // used.
  if (int_sign(int_normalize(level)) > 0)
    return raise(TYPE_V(ImportError), "attempted relative import with no known parent package");
  if (int_sign(int_normalize(level)) < 0) return raise(TYPE_V(ValueError), "level must be >= 0");
  return import_name(opt[0], opt[3] ? opt[3] : V_NONE, make_small(0));
}

// The dict serves as a set of names: adding one twice leaves a single entry, which lets bi_dir
// visit the same type more than once without listing duplicates.
static bool add_key(Value d, Value k) { return dict_set(d, k, V_NONE); }

Value bi_dir(Value* args, int n, Value kw) {
  ARGS("dir", AS_POS, 0, 1);
  Value names = dict_new();
  if (!names) return 0;
  if (n == 0) {
    Value loc = frame_locals();
    if (!loc) return 0;
    uint32_t pos = 0;
    Value k, v;
    while (dict_next(loc, &pos, &k, &v))
      if (!add_key(names, k)) return 0;
  } else {
    Value o = args[0];
    Kind k = kind_of(o);
    if (k == K_MODULE) {
      uint32_t pos = 0;
      Value key, v;
      while (dict_next(as<Module>(o)->dict, &pos, &key, &v))
        if (!add_key(names, key)) return 0;
    } else {
      // the object's own attributes, then what its type answers along the MRO
      if (k == K_INSTANCE && as<Instance>(o)->dict) {
        uint32_t pos = 0;
        Value key, v;
        while (dict_next(as<Instance>(o)->dict, &pos, &key, &v))
          if (!add_key(names, key)) return 0;
      } else if (k == K_INSTANCE) {
        // values held bare: the first names of the class's key table
        for (uint32_t i = 0; i < inst_nvalues(as<Instance>(o)); i++)
          if (!add_key(names, tuple_items(as<TypeObj>(as<Instance>(o)->type)->inst_keys)[i])) return 0;
      }
      // For a class, the walk starts at the class itself, so dir(int) lists what int offers and
      // not what its metatype does.
      Value t = k == K_TYPE ? o : type_of(o);
      Value mro = as<TypeObj>(t)->mro;
      uint32_t nm = mro ? tuple_len(mro) : 0;
      for (uint32_t mi = 0; mi < nm; mi++) {
        Value ty = tuple_items(mro)[mi];
        if (as<TypeObj>(ty)->dict) {
          uint32_t pos = 0;
          Value key, v;
          while (dict_next(as<TypeObj>(ty)->dict, &pos, &key, &v))
            if (!add_key(names, key)) return 0;
        }
      }
      // Follows the base links as well as the MRO, which also covers a type whose mro is 0.
      // Methods of static types are not all in a dict, so they are picked out of g_statics by
      // owner.
      for (Value ty = t; ty; ty = as<TypeObj>(ty)->base) {
        if (as<TypeObj>(ty)->dict) {
          uint32_t pos = 0;
          Value key, v;
          while (dict_next(as<TypeObj>(ty)->dict, &pos, &key, &v))
            if (!add_key(names, key)) return 0;
        }
        if (!is_static(ty)) continue;
        // The bits above the low two of a static Value are its index in g_statics, which is what a
        // builtin's owner field is compared with.
        uint32_t sid = ty >> 2;
        for (uint32_t i = SID_F_print; i < SID_COUNT; i++) {
          const Builtin* b = (const Builtin*)g_statics[i];
          if (b->owner == sid && (b->flags & BF_METHOD)) {
            Value s = str_from_c(b->name);
            if (!s || !add_key(names, s)) return 0;
          }
        }
      }
    }
  }
  Value l = list_new(0);
  if (!l) return 0;
  uint32_t pos = 0;
  Value key, v;
  while (dict_next(names, &pos, &key, &v))
    if (!list_push(l, key)) return 0;
  if (!sort_values(list_items(l), list_len(l), 0, false)) return 0;
  return l;
}

Value bi_eval(Value* args, int n, Value kw) {
  ARGS("eval", AS_POS, 1, 3);
  return run_text(args, n, true);
}
Value bi_exec(Value* args, int n, Value kw) {
  if (n == 0) return raise(TYPE_V(TypeError), "exec() takes at least 1 positional argument (0 given)");
  if (kw && dict_len(kw)) {
    // only closure= is known, and only for code objects, which there are none of
    uint32_t pos = 0;
    Value k, v;
    dict_next(kw, &pos, &k, &v);
    if (!str_eq_c(k, "closure")) return raise(TYPE_V(TypeError), "'%S' is an invalid keyword argument for exec()", k);
    if (v != V_NONE) return raise(TYPE_V(TypeError), "closure can only be used when source is a code object");
  }
  // The larger limit is tested first because the wording differs: five arguments report 'at most 4
  // arguments', while exactly four report 'at most 3 positional arguments'.
  if (n > 4) return raise(TYPE_V(TypeError), "exec() takes at most 4 arguments (%d given)", n);
  if (n > 3) return raise(TYPE_V(TypeError), "exec() takes at most 3 positional arguments (%d given)", n);
  return run_text(args, n, false);
}

Value bi_getattr(Value* args, int n, Value kw) {
  ARGS("getattr", AS_POS, 2, 3);
  Value name = attr_name(args[1]);
  if (!name) return 0;
  Value v = obj_getattr(args[0], name);
  if (v || n < 3) return v;
  // The default replaces an AttributeError and nothing else; another exception, say from a
  // property, stays pending. The error must be cleared before returning a value, or it would
  // surface later in unrelated code.
  if (!exc_pending_is(TYPE_V(AttributeError))) return 0;
  exc_clear();
  return args[2];
}

Value bi_setattr(Value* args, int n, Value kw) {
  ARGS("setattr", AS_POS, 3, 3);
  Value name = attr_name(args[1]);
  if (!name) return 0;
  return obj_setattr(args[0], name, args[2]) ? V_NONE : 0;
}

Value bi_hasattr(Value* args, int n, Value kw) {
  ARGS("hasattr", AS_POS, 2, 2);
  Value name = attr_name(args[1]);
  if (!name) return 0;
  if (obj_getattr(args[0], name)) return V_TRUE;
  if (!exc_pending_is(TYPE_V(AttributeError))) return 0;
  exc_clear();
  return V_FALSE;
}

Value bi_globals(Value*, int n, Value kw) {
  ARGS("globals", AS_NONE, 0, 0);
  return frame_globals();
}
Value bi_locals(Value*, int n, Value kw) {
  ARGS("locals", AS_NONE, 0, 0);
  return frame_locals();
}

Value bi_hash(Value* args, int n, Value kw) {
  ARGS("hash", AS_ONE, 1, 1);
  bool ok;
  int64_t h = obj_hash64(args[0], &ok);
  // Success comes back through ok because any 64-bit number, 0 included, may be a real hash.
  return ok ? int_from_i64(h) : 0;
}

Value bi_id(Value* args, int n, Value kw) {
  ARGS("id", AS_ONE, 1, 1);
  // The id is the bits of the Value itself, so equal Values give equal ids.
  return int_from_u64(args[0]);
}

// input([prompt]): the prompt on stream 1 without a newline, then one line
// from the port (at most 255 bytes).
Value bi_input(Value* args, int n, Value kw) {
  ARGS("input", AS_POS, 0, 1);
  if (n == 1) {
    Value p = obj_str(args[0]);
    if (!p || !write_checked(1, str_data(p), str_len_bytes(p))) return 0;
  }
  if (!g_rt.hooks.read_line) return raise(TYPE_V(EOFError), "EOF when reading a line");
  char buf[256];
  int r = g_rt.hooks.read_line(g_rt.hooks.ctx, buf, sizeof buf);
  // Tested ahead of the general negative check so that an interrupted read does not turn into
  // EOFError.
  if (r == PYCORE_READ_INTERRUPT) return raise_interrupt();
  if (r < 0) return raise(TYPE_V(EOFError), "EOF when reading a line");
  // Clamps the count to 255, so a hook that reports more than the buffer holds cannot make str_new
  // read past it.
  uint32_t len = (uint32_t)r < sizeof buf ? (uint32_t)r : sizeof buf - 1;
  if (!utf8_valid((const uint8_t*)buf, len)) return raise(TYPE_V(UnicodeError), "'utf-8' codec can't decode the line");
  return str_new(buf, len);
}

// The arguments are not looked at, so the answer is None whatever is passed.
Value bi_open(Value*, int, Value) { return V_NONE; }

}  // namespace pyc
