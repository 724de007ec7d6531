// The dispatch loop. A call from Python code to a Python function pushes a
// heap frame and carries on in the same loop; only native code calling back
// into Python (key functions, special methods) enters the loop again.
#include "pycore/classes.h"
#include "pycore/frame.h"
#include "pycore/opcodes.h"
#include "pycore/site_cache.h"
#include <cstring>

// gcc and clang jump through a table of label addresses; other compilers, or
// a build with -DPYCORE_SWITCH_DISPATCH, use the switch.
#if defined(__GNUC__) && !defined(PYCORE_SWITCH_DISPATCH)
#define PYCORE_GOTO_DISPATCH 1
#else
#define PYCORE_GOTO_DISPATCH 0
#endif

namespace pyc {

uint32_t frame_line(Frame* f) {
  Code* co = frame_code(f);
  uint32_t at = f->ip ? f->ip - 1 : 0;
  const uint32_t* lt = (const uint32_t*)raw_data(co->lines);
  uint32_t line = co->firstline;
  for (uint32_t i = 0; i < co->nlines; i++) {
    if (lt[2 * i] > at) break;
    line = lt[2 * i + 1];
  }
  return line;
}

static void push_frame(Value fv) {
  heap_block<Frame>(fv)->back = g_rt.frame;
  g_rt.frame = fv;
  g_rt.depth++;
}

static void pop_frame(Value fv) {
  g_rt.frame = heap_block<Frame>(fv)->back;
  g_rt.depth--;
}

// Records where the pending exception passed through frame f.
static void record_tb(Frame* f) {
  Code* co = frame_code(f);
  tb_add(g_rt.exc, co->filename, frame_line(f), co->name);
}

// The exception an enclosing except/finally handler is dealing with, for a
// bare raise: innermost handler of this frame or of the frames below it.
static Value active_exception() {
  for (Value fv = g_rt.frame; fv; fv = as<Frame>(fv)->back) {
    Frame* f = as<Frame>(fv);
    Block* b = frame_blocks(f);
    for (uint32_t i = f->nblocks; i-- > 0;)
      if (b[i].type == B_HANDLER) return b[i].handler;
  }
  return 0;
}

static Value name_error(Value name) {
  return raise(TYPE_V(NameError), "name '%S' is not defined", name);
}

// Makes an exception object from what `raise` was given.
static Value make_exception(Value v) {
  if (kind_of(v) == K_TYPE && (as<TypeObj>(v)->flags & TF_EXC)) {
    Value e = call_object(v, nullptr, 0, 0);
    if (e && kind_of(e) != K_EXC)
      return raise(TYPE_V(TypeError), "calling %R should have returned an instance of BaseException, not %R", v,
                   type_of(e));
    return e;
  }
  if (kind_of(v) == K_EXC) return v;
  return raise(TYPE_V(TypeError), "exceptions must derive from BaseException");
}

static bool exc_matches(Value exc, Value type, bool* ok) {
  *ok = true;
  if (kind_of(type) == K_TUPLE) {
    for (uint32_t i = 0; i < tuple_len(type); i++) {
      bool m = exc_matches(exc, tuple_items(type)[i], ok);
      if (!*ok || m) return m;
    }
    return false;
  }
  if (kind_of(type) != K_TYPE || !(as<TypeObj>(type)->flags & TF_EXC)) {
    *ok = false;
    raise(TYPE_V(TypeError), "catching classes that do not inherit from BaseException is not allowed");
    return false;
  }
  return isinstance(exc, type);
}

// Not inlined here, nor merge_kwargs: what they hold across an allocation
// lives in their own frames, which the collector's stack scan reads.
__attribute__((noinline)) static bool unpack(Value seq, uint32_t before, uint32_t after, bool star, Value* out) {
  // out receives the items in order; with star, out[before] is the list.
  Kind k = kind_of(seq);
  uint32_t want = before + after;
  if (k == K_TUPLE || (k == K_LIST && !has_own_iter(seq))) {
    uint32_t n = k == K_TUPLE ? tuple_len(seq) : list_len(seq);
    Value* items = k == K_TUPLE ? tuple_items(seq) : list_items(seq);
    if (!star && n != want) {
      if (n < want) raise(TYPE_V(ValueError), "not enough values to unpack (expected %d, got %d)", (int)want, (int)n);
      else raise(TYPE_V(ValueError), "too many values to unpack (expected %d)", (int)want);
      return false;
    }
    if (star && n < want) {
      raise(TYPE_V(ValueError), "not enough values to unpack (expected at least %d, got %d)", (int)want, (int)n);
      return false;
    }
    for (uint32_t i = 0; i < before; i++) out[i] = items[i];
    if (star) {
      Value l = list_new(n - want);
      if (!l) return false;
      items = k == K_TUPLE ? tuple_items(seq) : list_items(seq);
      for (uint32_t i = 0; i < n - want; i++) list_items(l)[i] = items[before + i];
      out[before] = l;
      for (uint32_t i = 0; i < after; i++) out[before + 1 + i] = items[n - after + i];
    } else {
      for (uint32_t i = 0; i < after; i++) out[before + i] = items[before + i];
    }
    return true;
  }
  Value it = get_iter(seq);
  if (!it) {
    if (exc_pending_is(TYPE_V(TypeError))) {
      exc_clear();
      raise(TYPE_V(TypeError), "cannot unpack non-iterable %s object", type_name(seq));
    }
    return false;
  }
  if (!star) {
    for (uint32_t i = 0; i < want; i++) {
      Value x = iter_next(it);
      if (!x) {
        if (!g_rt.exc) raise(TYPE_V(ValueError), "not enough values to unpack (expected %d, got %d)", (int)want, (int)i);
        return false;
      }
      out[i] = x;
    }
    Value x = iter_next(it);
    if (x) { raise(TYPE_V(ValueError), "too many values to unpack (expected %d)", (int)want); return false; }
    return !g_rt.exc;
  }
  Value all = list_from_iter(it);
  if (!all) return false;
  uint32_t n = list_len(all);
  if (n < want) {
    raise(TYPE_V(ValueError), "not enough values to unpack (expected at least %d, got %d)", (int)want, (int)n);
    return false;
  }
  return unpack(all, before, after, true, out);
}

__attribute__((noinline)) static bool merge_kwargs(Value into, Value src, Value func) {
  if (kind_of(src) != K_DICT) {
    Value d = dict_new();
    int m = d ? dict_merge_mapping(d, src) : -1;
    if (m < 0) return false;
    if (!m) {
      Value desc = callable_desc(func);
      if (desc) raise(TYPE_V(TypeError), "%S argument after ** must be a mapping, not %s", desc, type_name(src));
      return false;
    }
    src = d;
  }
  uint32_t pos = 0;
  Value k, v;
  while (dict_next(src, &pos, &k, &v)) {
    if (kind_of(k) != K_STR) { raise(TYPE_V(TypeError), "keywords must be strings"); return false; }
    bool found;
    dict_lookup(into, k, &found);
    if (found) {
      Value desc = callable_desc(func);
      if (desc) raise(TYPE_V(TypeError), "%S got multiple values for keyword argument '%S'", desc, k);
      return false;
    }
    if (!dict_set(into, k, v)) return false;
  }
  return true;
}

// The loop is entered (a run, a call back from native code) or a Python
// function's frame starts in it: the port is asked at every 12th entry.
static inline void note_loop_entry() {
  if (__builtin_expect(++g_rt.loop_entries == 12, 0)) {
    g_rt.loop_entries = 0;
    poll_break("vm");
  }
}

// A frame in which this loop runs Python function fn (no generator), its
// arguments bound and `how` in its header's extra bits; 0 with the error raised.
static Value call_frame(Value fn, Value* args, int n, Value kw, uint16_t how) {
  if (g_rt.depth >= MAX_FRAMES) return raise(TYPE_V(RuntimeError), "maximum recursion depth exceeded");
  Function* func = heap_block<Function>(fn);
  Value nf = frame_push(func->code, func->globals, 0);
  if (!nf) return 0;
  note_loop_entry();
  Frame* f = heap_block<Frame>(nf);
  if (!bind_exact_args(heap_block<Code>(func->code), f, args, n, kw) && !bind_args(fn, nf, args, n, kw)) {
    frame_drop(nf);
    return 0;
  }
  f->h.extra |= how;
  return nf;
}

// Both operands ints of 64 bits at most, one of them a big int object.
static inline bool int64_operands(Value a, Value b, int64_t* x, int64_t* y) {
  bool ia = is_small(a) || (is_heap(a) && hdr(a)->kind == K_INT);
  bool ib = is_small(b) || (is_heap(b) && hdr(b)->kind == K_INT);
  return ia && ib && int_to_i64(a, x) && int_to_i64(b, y);
}

static inline bool is_float(Value v) { return is_heap(v) && hdr(v)->kind == K_FLOAT; }
static inline bool float_operands(Value a, Value b) {
  return (is_float(a) && (is_small(b) || is_float(b))) || (is_small(a) && is_float(b));
}

// A built-in function, or a method on a value of exactly its type, called
// without keywords and with a count of arguments it takes: nothing left for
// call_object to check.
static inline bool builtin_call_fits(Value f, Value* args, int n) {
  if (kind_of(f) != K_BUILTIN) return false;
  Builtin* b = as<Builtin>(f);
  if (n < b->min || (b->max >= 0 && n > b->max)) return false;
  if (!(b->flags & BF_METHOD)) return true;
  return n >= 1 && !(b->flags & BF_CLASS) && type_of(args[0]) == make_static(b->owner);
}

static inline bool is_pop_jump(uint32_t word) {
  return (word & 0xFF) == OPC_POP_JUMP_IF_FALSE || (word & 0xFF) == OPC_POP_JUMP_IF_TRUE;
}

// A set or dict of the items below it on the stack (BUILD_SET, BUILD_MAP).
__attribute__((noinline)) static Value build_set(const Value* items, uint32_t n) {
  Value s = set_new();
  for (uint32_t i = 0; s && i < n; i++)
    if (!set_add(s, items[i])) return 0;
  return s;
}

__attribute__((noinline)) static Value build_map(const Value* items, uint32_t n) {
  Value d = dict_new();
  for (uint32_t i = 0; d && i < n; i++)
    if (!dict_set(d, items[2 * i], items[2 * i + 1])) return 0;
  return d;
}

// The items of an iterable appended to a list (LIST_EXTEND); false with the error raised.
__attribute__((noinline)) static bool extend_list(Value l, Value src, Value callee) {
  Value it = get_iter(src);
  if (!it) {
    if (exc_pending_is(TYPE_V(TypeError)) && callee) {
      exc_clear();
      Value desc = callable_desc(callee);
      if (desc) raise(TYPE_V(TypeError), "%S argument after * must be an iterable, not %s", desc, type_name(src));
    }
    return false;
  }
  for (;;) {
    Value x = iter_next(it);
    if (!x) return !g_rt.exc;
    if (!list_push(l, x)) return false;
  }
}

// `raise e from cause`: the exception object with its cause; 0 with the error raised.
__attribute__((noinline)) static Value exception_with_cause(Value v, Value cause) {
  Value e = make_exception(v);
  if (!e) return 0;
  if (cause == V_NONE) {
    as<Exc>(e)->cause = V_NONE;
    return e;
  }
  Value c = make_exception(cause);
  if (!c) {
    if (exc_pending_is(TYPE_V(TypeError))) {
      exc_clear();
      raise(TYPE_V(TypeError), "exception causes must derive from BaseException");
    }
    return 0;
  }
  as<Exc>(e)->cause = c;
  return e;
}

static Value run_loop(Value entry, Value throw_exc);

Value eval_frame(Value entry) { return eval_frame_throw(entry, 0); }

// The loop runs in a frame of its own that the collector's stack scan passes
// over: every value it keeps across an allocation is on the stack of the
// frame it runs, or in a helper's frame (the noinline ones above). The
// registers of the code calling in are saved here, where the scan reads them.
__attribute__((noinline)) Value eval_frame_throw(Value entry, Value throw_exc) {
  __builtin_unwind_init();
  Value r = run_loop(entry, throw_exc);
  __asm__ volatile("" : : "r"(r) : "memory");  // no tail call: this frame stays while the loop runs
  return r;
}

__attribute__((noinline)) static Value run_loop(Value entry, Value throw_exc) {
  if (g_rt.depth >= MAX_FRAMES || g_rt.native_depth >= MAX_NATIVE_DEPTH || !native_room()) {
    frame_drop(entry);
    return raise_recursion();
  }
  StackSkip skip;
  heap_skip_enter(&skip, caller_stack_pointer(), (uintptr_t)__builtin_dwarf_cfa());
  // the frame that called out to the code that runs this loop: its stack top is exact from here on
  Value* outer_sp = g_vm_sp;
  Value outer_frame = g_vm_frame;
  if (outer_frame && outer_sp) {
    Frame* of = heap_block<Frame>(outer_frame);
    of->sp = (uint32_t)(outer_sp - frame_stack(of));
  }
  g_rt.native_depth++;
  note_loop_entry();
  as<Frame>(entry)->entry = 1;
  push_frame(entry);

  Value fv;
  Frame* f;
  Code* co;
  const uint32_t* code;
  Value* consts;
  Value* names;
  NameCache* caches;
  Value* stack;
  Value* sp;
  const uint32_t* pc;  // the next instruction
  bool skip_tb;
  Value result;
  Value new_sum = 0;  // the last str a + made here, while it may still be a temporary
  uint32_t word, arg;
  // opcodes left before the port is asked again: kept here, not in memory,
  // so that counting them makes no chain of loads and stores
  uint32_t countdown = g_rt.poll_countdown;

// what the loop keeps of the code it runs
#define LOAD_CODE_STATE()                                                                         \
  do {                                                                                            \
    code = (const uint32_t*)(heap_block<uint8_t>(co->code) + sizeof(Header));                     \
    consts = heap_block<Tuple>(co->consts)->items;                                                \
    names = heap_block<Tuple>(co->names)->items;                                                  \
    caches = co->cache ? (NameCache*)(heap_block<uint8_t>(co->cache) + sizeof(Header)) : nullptr; \
  } while (0)
#define LOAD_STATE()                                                 \
  do {                                                               \
    fv = g_rt.frame;                                                 \
    f = heap_block<Frame>(fv);                                       \
    co = frame_code(f);                                              \
    LOAD_CODE_STATE();                                               \
    stack = frame_stack(f);                                          \
    sp = stack + f->sp;                                              \
    pc = code + f->ip;                                               \
    new_sum = 0; /* a sum made in another frame may be held there */ \
    g_vm_frame = fv;                                                 \
    g_vm_sp = sp;                                                    \
  } while (0)
#define SAVE_STATE()                \
  do {                              \
    f->ip = (uint32_t)(pc - code);  \
    f->sp = (uint32_t)(sp - stack); \
  } while (0)
#define ENTER_FRAME(nf) \
  do {                  \
    SAVE_STATE();       \
    push_frame(nf);     \
    LOAD_STATE();       \
  } while (0)
// The next opcode may run within this one's code (a superinstruction) when
// the break check is not due before it; it still counts as an opcode.
#define RUN_NEXT_HERE() (countdown > g_dispatch_floor.load(std::memory_order_relaxed) && (countdown--, true))
#define PUSH(v) (*sp++ = (v))
#define POP() (*--sp)
#define TOP() (sp[-1])
#define CHECK(x) do { if (!(x)) goto error; } while (0)

#if PYCORE_GOTO_DISPATCH
  // each opcode's code jumps straight to the next one's
  static const void* targets[256];
  if (!targets[0]) {
    for (const void*& t : targets) t = &&op_bad;
#define PY_OP_TARGET(name) targets[OPC_##name] = &&op_##name;
    PY_OPCODES(PY_OP_TARGET)
#undef PY_OP_TARGET
  }
  // the next opcode, unless the break check is due or something asks for
  // attention (the loop's top deals with both)
#define DISPATCH()                                                                                        \
  do {                                                                                                    \
    if (__builtin_expect(countdown <= g_dispatch_floor.load(std::memory_order_relaxed), 0)) goto next_op; \
    countdown--;                                                                                          \
    g_vm_sp = sp;                                                                                         \
    word = *pc++;                                                                                         \
    arg = word >> 8;                                                                                      \
    goto* targets[word & 0xFF];                                                                           \
  } while (0)
#else
#pragma GCC diagnostic ignored "-Wunused-label"  // the op_ labels serve the jump table
#define DISPATCH() goto next_op
#endif

  LOAD_STATE();
  if (throw_exc) {
    // resumed with an exception (generator throw): it surfaces where the frame stopped
    g_rt.exc = throw_exc;
    goto error;
  }
  for (;;) {
  next_op:
    g_vm_sp = sp;
    g_dispatch_floor.store(1, std::memory_order_relaxed);  // (what asks for attention is dealt with here)
    if (vm_attention_due(ATTN_STACK_CLEAR)) {
      vm_attention_clear(ATTN_STACK_CLEAR);
      clear_stack_below();
    }
    // the break: the flag before every opcode, the port's poll every 102nd
    if (interrupt_pending() || (--countdown == 0 && (countdown = 102, poll_break("vm")))) {
      f->ip = (uint32_t)(pc - code);
      raise_interrupt();
      goto error;
    }
    word = *pc++;
    arg = word >> 8;
#if PYCORE_GOTO_DISPATCH
    goto* targets[word & 0xFF];
#endif
    switch ((Opcode)(word & 0xFF)) {
      case OPC_NOP:
      op_NOP:
        DISPATCH();
      case OPC_POP_TOP:
      op_POP_TOP:
        sp--;
        DISPATCH();
      case OPC_DUP_TOP:
      op_DUP_TOP:
        sp[0] = sp[-1];
        sp++;
        DISPATCH();
      case OPC_DUP_TOP_TWO:
      op_DUP_TOP_TWO:
        sp[0] = sp[-2];
        sp[1] = sp[-1];
        sp += 2;
        DISPATCH();
      case OPC_ROT_TWO:
      op_ROT_TWO : {
        Value t = sp[-1];
        sp[-1] = sp[-2];
        sp[-2] = t;
        DISPATCH();
      }
      case OPC_ROT_THREE:
      op_ROT_THREE : {
        Value t = sp[-1];
        sp[-1] = sp[-2];
        sp[-2] = sp[-3];
        sp[-3] = t;
        DISPATCH();
      }
      case OPC_LOAD_CONST:
      op_LOAD_CONST:
        PUSH(consts[arg]);
        DISPATCH();
      case OPC_LOAD_FAST:
      op_LOAD_FAST : {
        Value v = f->slots[arg];
        if (!v) {
          raise(TYPE_V(UnboundLocalError), "cannot access local variable '%S' where it is not associated with a value",
                tuple_items(co->varnames)[arg]);
          goto error;
        }
        PUSH(v);
        DISPATCH();
      }
      case OPC_STORE_FAST:
      op_STORE_FAST:
        f->slots[arg] = POP();
        DISPATCH();
      case OPC_DELETE_FAST:
      op_DELETE_FAST:
        if (!f->slots[arg]) {
          raise(TYPE_V(UnboundLocalError), "cannot access local variable '%S' where it is not associated with a value",
                tuple_items(co->varnames)[arg]);
          goto error;
        }
        f->slots[arg] = 0;
        DISPATCH();
      case OPC_LOAD_NAME:
      case OPC_LOAD_GLOBAL:
      op_LOAD_NAME:
      op_LOAD_GLOBAL : {
        Value name = names[arg];
        bool found = false;
        Value v = 0;
        if ((Opcode)(word & 0xFF) == OPC_LOAD_NAME && f->locals && f->locals != f->globals) {
          v = dict_lookup(f->locals, name, &found);
          CHECK(!g_rt.exc);
        } else if (caches) {
          Value* p = cached_global(&caches[arg], f->globals, names[arg]);
          if (p) {
            PUSH(*p);
            DISPATCH();
          }
        }
        if (!found) {
          v = dict_lookup(f->globals, name, &found);
          if (found && caches) cache_global(&caches[arg], f->globals, name);
        }
        if (!found) {
          v = dict_lookup(g_rt.builtins, name, &found);
          if (found && caches) cache_builtin(&caches[arg], f->globals, name);
        }
        if (!found) { name_error(name); goto error; }
        PUSH(v);
        DISPATCH();
      }
      case OPC_STORE_NAME:
      case OPC_STORE_GLOBAL:
      op_STORE_NAME:
      op_STORE_GLOBAL : {
        Value d = (Opcode)(word & 0xFF) == OPC_STORE_NAME && f->locals ? f->locals : f->globals;
        if (d == f->globals && caches) {
          Value* p = dict_hint_store(d, names[arg], caches[arg].global_slot);
          if (p) {
            *p = POP();
            DISPATCH();
          }
        }
        CHECK(dict_set(d, names[arg], sp[-1]));
        if (d == f->globals && caches) cache_global(&caches[arg], d, names[arg]);
        sp--;
        DISPATCH();
      }
      case OPC_DELETE_NAME:
      case OPC_DELETE_GLOBAL:
      op_DELETE_NAME:
      op_DELETE_GLOBAL : {
        Value d = (Opcode)(word & 0xFF) == OPC_DELETE_NAME && f->locals ? f->locals : f->globals;
        int r = dict_del(d, names[arg]);
        if (r < 0) goto error;
        if (r == 0) { name_error(names[arg]); goto error; }
        DISPATCH();
      }
      case OPC_LOAD_ATTR:
      op_LOAD_ATTR : {
        Value o = sp[-1];
        if (caches) {
          Value* p = cached_attr(&caches[arg], o, names[arg]);
          if (!p) p = cached_module_attr(&caches[arg], o, names[arg]);
          if (p) {
            sp[-1] = *p;
            DISPATCH();
          }
          if (cached_instance(&caches[arg], o, NC_PROPERTY)) {
            // a property's Python getter runs in this loop; its result takes the object's place
            Value nf = call_frame(caches[arg].method, sp - 1, 1, 0, 0);
            CHECK(nf);
            sp--;
            ENTER_FRAME(nf);
            DISPATCH();
          }
        }
        Value v = obj_getattr(o, names[arg]);
        CHECK(v);
        sp[-1] = v;
        if (caches) cache_attr(&caches[arg], o, names[arg]);
        DISPATCH();
      }
      case OPC_STORE_ATTR:
      op_STORE_ATTR : {
        Value o = sp[-1];
        Instance* in = caches ? cached_instance(&caches[arg], o, NC_STORE) : nullptr;
        if (in && !in->dict) {
          // the instance holds its attributes as values: where the name sits, or the next one
          Value* p = inst_value_hint_store(in, names[arg], caches[arg].attr_slot & NC_SLOT);
          if (p)
            *p = sp[-2];
          else if (inst_has_values(in)) {
            CHECK(inst_value_set(o, names[arg], sp[-2]));
            cache_attr(&caches[arg], o, names[arg]);  // where the name now sits
          } else
            goto store_attr_slow;
          sp -= 2;
          DISPATCH();
        }
        if (in && !(hdr(in->dict)->flags & HF_TYPE_DICT)) {
          // the instance's own dict takes it: the value where the name sits, or a new entry
          Value* p = dict_hint(in->dict, names[arg], caches[arg].attr_slot & NC_SLOT);
          if (p)
            *p = sp[-2];
          else
            CHECK(dict_set_name(in->dict, names[arg], sp[-2]));
          sp -= 2;
          DISPATCH();
        }
      store_attr_slow:
        CHECK(obj_setattr(o, names[arg], sp[-2]));
        if (caches) cache_attr(&caches[arg], o, names[arg]);
        sp -= 2;
        DISPATCH();
      }
      case OPC_DELETE_ATTR:
      op_DELETE_ATTR:
        CHECK(obj_delattr(sp[-1], names[arg]));
        sp--;
        DISPATCH();
      case OPC_LOAD_METHOD:
      op_LOAD_METHOD : {
        Value o = sp[-1];
        Value m = caches ? cached_method(&caches[arg], o, names[arg]) : 0;
        if (!m && caches) m = cached_builtin_method(&caches[arg], o);
        if (m) {
          sp[-1] = m;
          PUSH(o);
          DISPATCH();
        }
        Value* p = caches ? cached_module_attr(&caches[arg], o, names[arg]) : nullptr;
        if (p) {
          sp[-1] = *p;
          PUSH(0);
          DISPATCH();
        }  // a module's function: no self
        Value self = 0;
        CHECK(load_method(o, names[arg], &m, &self));
        sp[-1] = m;
        PUSH(self);
        if (caches) {
          if (self)
            cache_method(&caches[arg], o, names[arg], m);
          else
            cache_attr(&caches[arg], o, names[arg]);
        }
        DISPATCH();
      }
      case OPC_CALL_METHOD:
      case OPC_CALL:
      case OPC_CALL_EX:
      op_CALL_METHOD:
      op_CALL:
      op_CALL_EX : {
        Opcode op = (Opcode)(word & 0xFF);
        Value* base;   // the callee's slot
        Value* args;
        int n;
        Value kw = 0;
        if (op == OPC_CALL_METHOD) {
          base = sp - arg - 2;
          if (sp[-(int)arg - 1]) { args = base + 1; n = (int)arg + 1; }
          else { args = base + 2; n = (int)arg; }
        } else if (op == OPC_CALL) {
          base = sp - arg - 1;
          args = base + 1;
          n = (int)arg;
        } else {
          base = sp - 3;
          args = tuple_items(sp[-2]);
          n = (int)tuple_len(sp[-2]);
          kw = dict_len(sp[-1]) ? sp[-1] : 0;
        }
        Value callee = *base;
        bool is_function = is_heap(callee) && hdr(callee)->kind == K_FUNCTION;
        if (!is_function && kind_of(callee) == K_BOUND && kind_of(as<Bound>(callee)->func) == K_FUNCTION &&
            op != OPC_CALL_EX && args == base + 1) {
          // the callee's slot takes self, just below the arguments
          *base = as<Bound>(callee)->self;
          callee = as<Bound>(callee)->func;
          args = base;
          n++;
          is_function = true;
        }
        bool init = false;
        if (!is_function && kind_of(callee) == K_TYPE && op != OPC_CALL_EX && args == base + 1) {
          // a class with a plain __init__: the new instance takes the callee's
          // slot, stays there as the result, and __init__ runs in this loop
          Value fnv = plain_init_of(callee);
          if (fnv) {
            Value obj = alloc_instance(callee, args, n);
            CHECK(obj);
            *base = obj;
            callee = fnv;
            args = base;
            n++;
            init = true;
            is_function = true;
          }
        }
        if (is_function) {
          Function* fn = heap_block<Function>(callee);
          Code* nco = heap_block<Code>(fn->code);
          Value nfv;
          Frame* nf;
          if ((nco->flags & CO_PLAIN) && !kw && (uint32_t)n == nco->argcount && g_rt.depth < MAX_FRAMES &&
              (nf = frame_cut(nco, fn->code, fn->globals, &nfv)) != nullptr) {
            // the usual call: the arguments copied into a frame cut from the
            // frame stack, which this loop runs next
            note_loop_entry();
            uint32_t nslots = nco->nlocals;  // (plain code has no cells)
            for (uint32_t i = 0; i < (uint32_t)n; i++) nf->slots[i] = args[i];
            for (uint32_t i = (uint32_t)n; i < nslots; i++) nf->slots[i] = 0;
            if (init) nf->h.extra |= FRAME_INIT;
            sp = init ? base + 1 : base;
            SAVE_STATE();
            push_frame(nfv);
            fv = nfv;
            f = nf;
            if (nco != co) {  // (a recursive call keeps what the loop holds of its code)
              co = nco;
              LOAD_CODE_STATE();
            }
            stack = f->slots + nslots;
            sp = stack;
            pc = code;
            new_sum = 0;
            g_vm_frame = fv;
            DISPATCH();
          }
        }
        if (kind_of(callee) == K_FUNCTION && !(as<Code>(as<Function>(callee)->code)->flags & CO_GENERATOR)) {
          Value nf = call_frame(callee, args, n, kw, init ? FRAME_INIT : 0);
          CHECK(nf);
          sp = init ? base + 1 : base;
          ENTER_FRAME(nf);
          DISPATCH();
        }
        SAVE_STATE();
        Value r = !kw && builtin_call_fits(callee, args, n) ? as<Builtin>(callee)->fn(args, n, 0)
                                                            : call_object(callee, args, n, kw);
        CHECK(r);
        poll_break("vm");
        sp = base;
        PUSH(r);
        DISPATCH();
      }
      case OPC_BINARY:
      case OPC_INPLACE:
      op_BINARY:
      op_INPLACE : {
        Value a = sp[-2], b = sp[-1];
        Value r;
        if (a & b & 1) {
          // + and - of small ints on the tagged words: (2x+1) + 2y and
          // (2x+1) - 2y are the sum and difference tagged; no 32-bit
          // overflow means they are small ints too
          int32_t t;
          uint32_t op = arg & ~BINARY_LEFT_SUM;
          if (op == OP_ADD ? !__builtin_add_overflow((int32_t)a, (int32_t)(b - 1), &t)
                           : op == OP_SUB && !__builtin_sub_overflow((int32_t)a, (int32_t)(b - 1), &t)) {
            sp--;
            sp[-1] = (Value)t;
            DISPATCH();
          }
        }
        bool left_sum = arg & BINARY_LEFT_SUM;
        arg &= ~BINARY_LEFT_SUM;
        if (is_small(a) && is_small(b) && (arg <= OP_MUL || ((arg == OP_FLOORDIV || arg == OP_MOD) && b != make_small(0)))) {
          // small ints: 64-bit results cannot overflow; floor division and
          // modulo round toward minus infinity as Python's do
          int64_t x = small_val(a), y = small_val(b), z;
          if (arg == OP_ADD) z = x + y;
          else if (arg == OP_SUB) z = x - y;
          else if (arg == OP_MUL) z = x * y;
          else {
            int64_t q = x / y, m = x % y;
            if (m && ((m < 0) != (y < 0))) { q--; m += y; }
            z = arg == OP_MOD ? m : q;
          }
          r = fits_small(z) ? make_small((int32_t)z) : int_from_i64(z);
        } else if (is_small(a) && is_small(b) && (arg == OP_AND || arg == OP_OR || arg == OP_XOR)) {
          // the tag bit is 1 in both words: and, or keep it; xor clears it
          r = arg == OP_AND ? (a & b) : arg == OP_OR ? (a | b) : ((a ^ b) | 1);
        } else if (int64_t xi, yi, zi; arg <= OP_MUL && int64_operands(a, b, &xi, &yi)) {
          // ints beyond the small ones: 64-bit arithmetic unless it overflows
          bool over = arg == OP_ADD   ? __builtin_add_overflow(xi, yi, &zi)
                      : arg == OP_SUB ? __builtin_sub_overflow(xi, yi, &zi)
                                      : __builtin_mul_overflow(xi, yi, &zi);
          r = over ? binary_op((int)arg, a, b, (Opcode)(word & 0xFF) == OPC_INPLACE) : int_from_i64(zi);
        } else if (arg <= OP_TRUEDIV && float_operands(a, b)) {
          // float arithmetic without the generic dispatch
          double x = is_small(a) ? (double)small_val(a) : float_val(a);
          double y = is_small(b) ? (double)small_val(b) : float_val(b);
          if (arg == OP_TRUEDIV && y == 0) r = binary_op((int)arg, a, b, false);
          else {
            r = float_new(arg == OP_ADD ? x + y : arg == OP_SUB ? x - y : arg == OP_MUL ? x * y : x / y);
          }
        } else if ((Opcode)(word & 0xFF) == OPC_BINARY && (r = plain_binop_of((int)arg, a, b)) != 0) {
          // a's class defines the operator in Python: it runs in this loop
          Value nf = call_frame(r, sp - 2, 2, 0, (uint16_t)(FRAME_BINOP | (arg << FRAME_OP_SHIFT)));
          CHECK(nf);
          ENTER_FRAME(nf);
          DISPATCH();
        } else {
          r = binary_op((int)arg, a, b, (Opcode)(word & 0xFF) == OPC_INPLACE);
          if (r && arg == OP_ADD && r != a && r != b && kind_of(a) == K_STR && kind_of(b) == K_STR) {
            // a str made by a sum: the left operand of the next + if that is a
            // sum too, and then given back as soon as it is copied (no hole)
            if (left_sum && a == new_sum) heap_free(a);
            new_sum = r;
          }
        }
        CHECK(r);
        sp--;
        sp[-1] = r;
        DISPATCH();
      }
      case OPC_UNARY:
      op_UNARY : {
        Value v = sp[-1];
        if (arg == UN_NEG && is_small(v) && v != make_small(SMALL_MIN)) {
          sp[-1] = make_small(-small_val(v));
          DISPATCH();
        }
        if (arg == UN_NEG && is_float(v)) {
          Value r = float_new(-float_val(v));
          CHECK(r);
          sp[-1] = r;
          DISPATCH();
        }
        Value r = unary_op((int)arg, v);
        CHECK(r);
        sp[-1] = r;
        DISPATCH();
      }
      case OPC_COMPARE:
      op_COMPARE : {
        Value a = sp[-2], b = sp[-1];
        Value r;
        if (is_small(a) && is_small(b) && arg <= CMP_GE) {
          int32_t x = (int32_t)a, y = (int32_t)b;
          bool t;
          switch (arg) {
            case CMP_LT: t = x < y; break;
            case CMP_LE: t = x <= y; break;
            case CMP_EQ: t = x == y; break;
            case CMP_NE: t = x != y; break;
            case CMP_GT: t = x > y; break;
            default: t = x >= y; break;
          }
          if (uint32_t next = *pc; is_pop_jump(next) && RUN_NEXT_HERE()) {
            sp -= 2;
            pc = t == ((next & 0xFF) == OPC_POP_JUMP_IF_TRUE) ? code + (next >> 8) : pc + 1;
            DISPATCH();
          }
          r = make_bool(t);
        } else {
          r = compare_op((int)arg, a, b);
        }
        CHECK(r);
        if (uint32_t next = *pc; (r == V_TRUE || r == V_FALSE) && is_pop_jump(next) && RUN_NEXT_HERE()) {
          // compare and branch: the jump that follows is taken here
          sp -= 2;
          pc = (r == V_TRUE) == ((next & 0xFF) == OPC_POP_JUMP_IF_TRUE) ? code + (next >> 8) : pc + 1;
          DISPATCH();
        }
        sp--;
        sp[-1] = r;
        DISPATCH();
      }
      case OPC_SUBSCR:
      op_SUBSCR : {
        Value o = sp[-2], k = sp[-1];
        if (is_small(k) && is_heap(o) && hdr(o)->kind == K_LIST && !(hdr(o)->flags & HF_SUB)) {
          // a plain list at an int index
          int32_t i = small_val(k);
          uint32_t n = list_len(o);
          if (i < 0) i += (int32_t)n;
          if (i >= 0 && (uint32_t)i < n) {
            sp--;
            sp[-1] = list_items(o)[i];
            DISPATCH();
          }
        }
        Value r = obj_getitem(o, k);
        CHECK(r);
        sp--;
        sp[-1] = r;
        DISPATCH();
      }
      case OPC_STORE_SUBSCR:
      op_STORE_SUBSCR:
        CHECK(obj_setitem(sp[-2], sp[-1], sp[-3]));
        sp -= 3;
        DISPATCH();
      case OPC_DELETE_SUBSCR:
      op_DELETE_SUBSCR:
        CHECK(obj_delitem(sp[-2], sp[-1]));
        sp -= 2;
        DISPATCH();
      case OPC_BUILD_TUPLE:
      op_BUILD_TUPLE : {
        Value t = tuple_from(sp - arg, arg);
        CHECK(t);
        sp -= arg;
        PUSH(t);
        DISPATCH();
      }
      case OPC_BUILD_LIST:
      op_BUILD_LIST : {
        Value l = list_new(arg);
        CHECK(l);
        if (arg) memcpy(list_items(l), sp - arg, arg * sizeof(Value));
        sp -= arg;
        PUSH(l);
        DISPATCH();
      }
      case OPC_BUILD_SET:
      op_BUILD_SET : {
        Value s = build_set(sp - arg, arg);
        CHECK(s);
        sp -= arg;
        PUSH(s);
        DISPATCH();
      }
      case OPC_BUILD_MAP:
      op_BUILD_MAP : {
        Value d = build_map(sp - 2 * arg, arg);
        CHECK(d);
        sp -= 2 * arg;
        PUSH(d);
        DISPATCH();
      }
      case OPC_BUILD_SLICE:
      op_BUILD_SLICE : {
        Value s = slice_new(sp[-(int)arg], sp[1 - (int)arg], arg == 3 ? sp[-1] : V_NONE);
        CHECK(s);
        sp -= arg;
        PUSH(s);
        DISPATCH();
      }
      case OPC_LIST_APPEND:
      op_LIST_APPEND : {
        Value v = POP();
        CHECK(list_push(sp[-(int)arg], v));
        DISPATCH();
      }
      case OPC_SET_ADD:
      op_SET_ADD : {
        Value v = POP();
        CHECK(set_add(sp[-(int)arg], v));
        DISPATCH();
      }
      case OPC_MAP_ADD:
      op_MAP_ADD : {
        Value v = POP();
        Value k = POP();
        CHECK(dict_set(sp[-(int)arg], k, v));
        DISPATCH();
      }
      case OPC_LIST_EXTEND:
      op_LIST_EXTEND : {
        Value src = POP();
        CHECK(extend_list(sp[-(int)arg], src, arg == 1 && sp - stack >= 2 ? sp[-2] : 0));
        DISPATCH();
      }
      case OPC_LIST_TO_TUPLE:
      op_LIST_TO_TUPLE : {
        Value t = tuple_from(list_items(sp[-1]), list_len(sp[-1]));
        CHECK(t);
        sp[-1] = t;
        DISPATCH();
      }
      case OPC_DICT_SET_KW:
      op_DICT_SET_KW : {
        Value v = POP();
        Value k = POP();
        CHECK(dict_set(sp[-1], k, v));
        DISPATCH();
      }
      case OPC_DICT_MERGE:
      op_DICT_MERGE : {
        Value src = POP();
        CHECK(merge_kwargs(sp[-1], src, sp[-3]));
        DISPATCH();
      }
      case OPC_UNPACK_SEQUENCE:
      case OPC_UNPACK_EX:
      op_UNPACK_SEQUENCE:
      op_UNPACK_EX : {
        bool star = (Opcode)(word & 0xFF) == OPC_UNPACK_EX;
        uint32_t before = star ? (arg & 0xFFF) : arg, after = star ? arg >> 12 : 0;
        uint32_t total = before + after + (star ? 1 : 0);
        Value seq = POP();
        // unpack into the stack, then reverse so the first item is on top
        g_vm_sp = sp + total;  // the items taken so far are kept while the next is made
        if (!unpack(seq, before, after, star, sp)) goto error;
        for (uint32_t i = 0; i < total / 2; i++) {
          Value t = sp[i];
          sp[i] = sp[total - 1 - i];
          sp[total - 1 - i] = t;
        }
        sp += total;
        DISPATCH();
      }
      case OPC_JUMP:
      op_JUMP:
        pc = code + arg;
        DISPATCH();
      case OPC_POP_JUMP_IF_FALSE:
      case OPC_POP_JUMP_IF_TRUE:
      op_POP_JUMP_IF_FALSE:
      op_POP_JUMP_IF_TRUE : {
        Value v = POP();
        int t = v == V_TRUE ? 1 : v == V_FALSE ? 0 : obj_truth(v);
        if (t < 0) goto error;
        if (t == ((Opcode)(word & 0xFF) == OPC_POP_JUMP_IF_TRUE)) pc = code + arg;
        DISPATCH();
      }
      case OPC_JUMP_IF_FALSE_OR_POP:
      case OPC_JUMP_IF_TRUE_OR_POP:
      op_JUMP_IF_FALSE_OR_POP:
      op_JUMP_IF_TRUE_OR_POP : {
        Value v = sp[-1];
        int t = v == V_TRUE ? 1 : v == V_FALSE ? 0 : obj_truth(v);
        if (t < 0) goto error;
        if (t == ((Opcode)(word & 0xFF) == OPC_JUMP_IF_TRUE_OR_POP))
          pc = code + arg;
        else sp--;
        DISPATCH();
      }
      case OPC_GET_ITER:
      op_GET_ITER : {
        Value it = get_iter(sp[-1]);
        CHECK(it);
        sp[-1] = it;
        DISPATCH();
      }
      case OPC_FOR_ITER:
      op_FOR_ITER : {
        Value it = sp[-1];
        Value x;
        if (kind_of(it) == K_ITER_RANGE) {
          RangeIter* r = as<RangeIter>(it);
          if (r->cur == r->stop) x = 0;
          else {
            int64_t c = r->cur;
            r->cur = (int64_t)((uint64_t)r->cur + (uint64_t)r->step);  // wraps as the iterator's stop does
            x = fits_small(c) ? make_small((int32_t)c) : int_from_i64(c);
            CHECK(x);
            // for over a range: the store into the loop variable is made here
            uint32_t next = *pc, to = next >> 8;
            Value* into = nullptr;
            if ((next & 0xFF) == OPC_STORE_FAST)
              into = &f->slots[to];
            else if (caches && ((next & 0xFF) == OPC_STORE_GLOBAL ||
                                ((next & 0xFF) == OPC_STORE_NAME && (!f->locals || f->locals == f->globals))))
              into = dict_hint_store(f->globals, names[to], caches[to].global_slot);
            if (into && RUN_NEXT_HERE()) {
              *into = x;
              pc++;
              DISPATCH();
            }
          }
        } else if (kind_of(it) == K_GENERATOR && !as<Generator>(it)->running && !as<Generator>(it)->done &&
                   g_rt.depth < MAX_FRAMES) {
          // resume the generator's frame in this loop; its yield comes back here
          Generator* g = as<Generator>(it);
          Value gf = g->frame;
          Frame* gfp = as<Frame>(gf);
          if (g->pad[0]) frame_stack(gfp)[gfp->sp++] = V_NONE;
          g->pad[0] = 1;
          g->running = 1;
          gfp->entry = 0;
          ENTER_FRAME(gf);
          DISPATCH();
        } else {
          SAVE_STATE();
          x = iter_next(it);
        }
        if (x) {
          PUSH(x);
          DISPATCH();
        }
        CHECK(!g_rt.exc);
        sp--;
        pc = code + arg;
        DISPATCH();
      }
      case OPC_RETURN_VALUE:
      op_RETURN_VALUE : {
        result = POP();
        goto do_return;
      }
      case OPC_PRINT_EXPR:
      op_PRINT_EXPR : {
        Value v = POP();
        if (v != V_NONE) {
          SAVE_STATE();
          Value r = obj_repr(v);
          CHECK(r);
          CHECK(write_checked(1, str_data(r), str_len_bytes(r)));
          CHECK(write_checked(1, "\n", 1));
        }
        DISPATCH();
      }
      case OPC_MAKE_FUNCTION:
      op_MAKE_FUNCTION : {
        Value codev = POP();
        Value closure = (arg & 4) ? POP() : 0;
        Value kwdefaults = (arg & 2) ? POP() : 0;
        Value defaults = (arg & 1) ? POP() : 0;
        Value fnv = heap_alloc(K_FUNCTION, sizeof(Function));
        if (!fnv) { raise_memory(); goto error; }
        Function* fn = as<Function>(fnv);
        fn->code = codev;
        fn->globals = f->globals;
        fn->defaults = defaults;
        fn->kwdefaults = kwdefaults;
        fn->closure = closure;
        fn->name = as<Code>(codev)->name;
        fn->qualname = as<Code>(codev)->qualname;
        PUSH(fnv);
        DISPATCH();
      }
      case OPC_IMPORT_NAME:
      op_IMPORT_NAME : {
        Value fromlist = POP();
        Value level = POP();
        SAVE_STATE();
        Value m = import_name(names[arg], fromlist, level);
        CHECK(m);
        PUSH(m);
        DISPATCH();
      }
      case OPC_IMPORT_FROM:
      op_IMPORT_FROM : {
        Value v = obj_getattr(sp[-1], names[arg]);
        if (!v) {
          if (exc_pending_is(TYPE_V(AttributeError))) {
            exc_clear();
            Value mn = kind_of(sp[-1]) == K_MODULE ? as<Module>(sp[-1])->name : 0;
            if (mn) raise(TYPE_V(ImportError), "cannot import name '%S' from '%S'", names[arg], mn);
            else raise(TYPE_V(ImportError), "cannot import name '%S'", names[arg]);
          }
          goto error;
        }
        PUSH(v);
        DISPATCH();
      }
      case OPC_IMPORT_STAR:
      op_IMPORT_STAR : {
        Value m = POP();
        CHECK(import_star(m, f->locals ? f->locals : f->globals));
        DISPATCH();
      }
      case OPC_RAISE:
      op_RAISE : {
        if (arg == 0) {
          Value e = active_exception();
          if (!e) { raise(TYPE_V(RuntimeError), "No active exception to reraise"); goto error; }
          g_rt.exc = e;
          skip_tb = true;
          goto unwind;
        }
        Value cause = arg == 2 ? POP() : 0;
        Value v = POP();
        Value e = arg == 2 ? exception_with_cause(v, cause) : make_exception(v);
        CHECK(e);
        g_rt.exc = e;
        goto error;
      }
      case OPC_ASSERT_FAIL:
      op_ASSERT_FAIL : {
        Value e;
        if (arg) {
          Value args = tuple_from(sp - 1, 1);
          CHECK(args);
          sp[-1] = args;  // kept on the stack while the exception is made
          e = exc_new(TYPE_V(AssertionError), args);
          sp--;
        } else {
          e = exc_new(TYPE_V(AssertionError), 0);
        }
        CHECK(e);
        g_rt.exc = e;
        goto error;
      }
      case OPC_SETUP_EXCEPT:
      case OPC_SETUP_FINALLY:
      op_SETUP_EXCEPT:
      op_SETUP_FINALLY : {
        Block* b = frame_blocks(f) + f->nblocks++;
        b->handler = arg;
        b->sp = (uint32_t)(sp - stack);
        b->type = (Opcode)(word & 0xFF) == OPC_SETUP_EXCEPT ? B_EXCEPT : B_FINALLY;
        DISPATCH();
      }
      case OPC_POP_BLOCK:
      op_POP_BLOCK:
        f->nblocks--;
        DISPATCH();
      case OPC_POP_EXCEPT:
      op_POP_EXCEPT : {
        Block* b = frame_blocks(f) + --f->nblocks;
        sp = stack + b->sp;
        DISPATCH();
      }
      case OPC_END_FINALLY:
      op_END_FINALLY : {
        // the end of a handler that did not match: re-raise what it caught
        Block* b = frame_blocks(f) + --f->nblocks;
        g_rt.exc = b->handler;
        sp = stack + b->sp;
        skip_tb = true;
        goto unwind;
      }
      case OPC_MATCH_EXC:
      op_MATCH_EXC : {
        Value type = POP();
        Value e = POP();
        bool ok;
        bool m = exc_matches(e, type, &ok);
        if (!ok) goto error;
        PUSH(make_bool(m));
        DISPATCH();
      }
      case OPC_LOAD_DEREF:
      op_LOAD_DEREF : {
        Value v = as<Cell>(f->slots[co->nlocals + arg])->v;
        if (!v) { deref_error(co, arg); goto error; }
        PUSH(v);
        DISPATCH();
      }
      case OPC_STORE_DEREF:
      op_STORE_DEREF:
        as<Cell>(f->slots[co->nlocals + arg])->v = POP();
        DISPATCH();
      case OPC_DELETE_DEREF:
      op_DELETE_DEREF:
        if (!as<Cell>(f->slots[co->nlocals + arg])->v) {
          deref_error(co, arg);
          goto error;
        }
        as<Cell>(f->slots[co->nlocals + arg])->v = 0;
        DISPATCH();
      case OPC_LOAD_CLOSURE:
      op_LOAD_CLOSURE:
        PUSH(f->slots[co->nlocals + arg]);
        DISPATCH();
      case OPC_LOAD_BUILD_CLASS:
      op_LOAD_BUILD_CLASS:
        PUSH(FN_V(build_class));
        DISPATCH();
      case OPC_YIELD_VALUE:
      op_YIELD_VALUE : {
        result = POP();
        SAVE_STATE();
      do_yield:
        if (!f->entry) {
          // resumed by a for loop of the frame below: hand the value to it
          as<Generator>(f->gen)->running = 0;
          pop_frame(fv);
          LOAD_STATE();
          PUSH(result);
          DISPATCH();
        }
        g_rt.yielded = true;
        goto leave;
      }
      case OPC_YIELD_FROM:
      op_YIELD_FROM : {
        // stack: [iterator, sent value]; delegate one step
        Value sent = POP();
        Value it = sp[-1];
        SAVE_STATE();
        Value r = gen_delegate(it, sent);
        if (r) {
          // yield it to our caller and come back to this instruction
          pc--;  // the value sent on resume is pushed and this runs again
          SAVE_STATE();
          result = r;
          goto do_yield;
        }
        CHECK(!g_rt.exc);
        sp[-1] = g_rt.stop_value ? g_rt.stop_value : V_NONE;
        g_rt.stop_value = 0;
        DISPATCH();
      }
      case OPC_SETUP_WITH:
      op_SETUP_WITH : {
        SAVE_STATE();
        Value mgr = sp[-1];
        // the bound __exit__ waits above the manager while __enter__ runs
        sp[0] = 0;
        g_vm_sp = sp + 1;
        Value r = with_enter(mgr, sp);
        CHECK(r);
        sp[-1] = sp[0];
        Block* b = frame_blocks(f) + f->nblocks++;
        b->handler = arg;
        b->sp = (uint32_t)(sp - stack);
        b->type = B_FINALLY;
        PUSH(r);
        DISPATCH();
      }
      case OPC_WITH_EXIT:
      op_WITH_EXIT : {
        SAVE_STATE();
        if (arg == 0) {
          // normal exit: [exit]
          Value exitf = POP();
          Value args[3] = {V_NONE, V_NONE, V_NONE};
          CHECK(call_object(exitf, args, 3, 0));
          DISPATCH();
        }
        // exception path: [exit, exc] under a handler block
        Value e = sp[-1];
        Value exitf = sp[-2];
        Value args[3] = {type_of(e), e, V_NONE};
        Value r = call_object(exitf, args, 3, 0);
        CHECK(r);
        int t = obj_truth(r);
        if (t < 0) goto error;
        Block* b = frame_blocks(f) + --f->nblocks;
        if (t) {
          sp = stack + b->sp - 1;  // drop the exception and the exit function
          DISPATCH();
        }
        g_rt.exc = b->handler;
        sp = stack + b->sp;
        skip_tb = true;
        goto unwind;
      }
      default:
#if PYCORE_GOTO_DISPATCH
      op_bad:
#endif
        fatal("bad opcode");
    }
    continue;

  error:
    skip_tb = false;
  unwind:
    if (!skip_tb) {
      f->ip = (uint32_t)(pc - code);
      record_tb(f);
    }
    skip_tb = false;
    while (f->nblocks) {
      Block* b = frame_blocks(f) + --f->nblocks;
      if (b->type == B_HANDLER) continue;
      // enter the handler: the caught exception on the stack and in a handler block
      Value e = g_rt.exc;
      g_rt.exc = 0;
      sp = stack + b->sp;
      uint32_t target = b->handler;
      b->type = B_HANDLER;
      b->handler = e;
      f->nblocks++;
      PUSH(e);
      pc = code + target;
      break;
    }
    if (!g_rt.exc) continue;
    // no handler here: the frame ends with the exception
    result = 0;
    if (f->gen && !f->entry) {
      // a generator resumed by a for loop below fails: it is finished
      Value gv = f->gen;
      pop_frame(fv);
      gen_finish(gv);
      gen_fix_stop_iteration();
      LOAD_STATE();
      goto error;
    }
    if (f->gen) {
      SAVE_STATE();
      goto leave;
    }
    if (f->entry) goto leave;
    pop_frame(fv);
    frame_drop(fv);
    LOAD_STATE();
    goto error;

  do_return:
    if (f->gen && !f->entry) {
      // a generator resumed by a for loop returns: the loop ends
      Value gv = f->gen;
      pop_frame(fv);
      gen_finish(gv);
      LOAD_STATE();
      sp--;
      pc = code + (pc[-1] >> 8);
      continue;
    }
    if (f->entry || f->gen) {
      SAVE_STATE();
      goto leave;
    }
    if (__builtin_expect(hdr(fv)->extra == FRAME_ON_STACK, 1)) {
      // the usual return: the frame leaves the top of the frame stack
      pop_frame(fv);
      frame_stack_pop(fv);
      fv = g_rt.frame;
      f = heap_block<Frame>(fv);
      if (Code* back_co = frame_code(f); back_co != co) {  // (not when a recursive call returns)
        co = back_co;
        LOAD_CODE_STATE();
      }
      stack = frame_stack(f);
      sp = stack + f->sp;
      pc = code + f->ip;
      new_sum = 0;
      g_vm_frame = fv;
      PUSH(result);
      poll_break("vm");  // the port is asked right after every call returns
      DISPATCH();
    } else {
      uint16_t how = hdr(fv)->extra;
      pop_frame(fv);
      frame_drop(fv);
      LOAD_STATE();
      if (how & FRAME_INIT) {
        if (result != V_NONE) {
          raise(TYPE_V(TypeError), "__init__() should return None, not '%s'", type_name(result));
          goto error;
        }
        note_instance_attrs(sp[-1]);
      } else if (how & FRAME_BINOP) {
        // the operands wait under the result; NotImplemented leaves no other way
        if (result == V_NOTIMPL) {
          binop_unsupported(how >> FRAME_OP_SHIFT, sp[-2], sp[-1]);
          goto error;
        }
        sp -= 2;
        PUSH(result);
      } else {
        PUSH(result);
      }
    }
    poll_break("vm");
    DISPATCH();
  }

leave:
  g_rt.poll_countdown = countdown;
  pop_frame(fv);
  g_rt.native_depth--;
  frame_drop(fv);
  g_vm_sp = outer_sp;
  g_vm_frame = outer_frame;
  heap_skip_leave(&skip);
  return result;
}

}  // namespace pyc
