// Generators: a suspended heap frame resumed by next, send, throw and close;
// yield from delegates those to the inner iterator.
#include "pycore/frame.h"
#include "pycore/opcodes.h"
#include "pycore/classes.h"
#include "pycore/library_types.h"

namespace pyc {

Value generator_new(Value func, Value frame) {
  Value g = heap_alloc(K_GENERATOR, sizeof(Generator));
  if (!g) { heap_free(frame); return raise_memory(); }
  as<Generator>(g)->frame = frame;
  as<Generator>(g)->name = as<Function>(func)->name;
  as<Generator>(g)->qualname = as<Function>(func)->qualname;
  as<Frame>(frame)->gen = g;
  return g;
}

static bool at_yield_from(Frame* f) {
  const uint32_t* code = (const uint32_t*)raw_data(frame_code(f)->code);
  return f->ip < frame_code(f)->ncode && (code[f->ip] & 0xFF) == OPC_YIELD_FROM;
}

void gen_finish(Value gv) {
  Generator* g = as<Generator>(gv);
  g->done = 1;
  g->running = 0;
  if (g->frame) {
    Value fv = g->frame;
    g->frame = 0;
    heap_free(fv);
  }
}

// One step. Returns the yielded value; or 0: finished (no exception,
// g_rt.stop_value = the return value) or failed (exception set).
Value gen_resume(Value gv, Value sent, Value exc) {
  Generator* g = as<Generator>(gv);
  g_rt.stop_value = 0;
  if (g->running) return raise(TYPE_V(ValueError), "generator already executing");
  if (g->done) {
    if (exc) return raise_exc(exc);
    g_rt.stop_value = V_NONE;
    return 0;
  }
  Value fv = g->frame;
  Frame* f = as<Frame>(fv);
  bool started = g->pad[0];
  if (!started && !exc && sent && sent != V_NONE)
    return raise(TYPE_V(TypeError), "can't send non-None value to a just-started generator");
  if (!started && exc) {
    // thrown in before the first line ran
    gen_finish(gv);
    return raise_exc(exc);
  }
  if (exc && at_yield_from(f)) {
    // throw into the delegate first
    Value sub = frame_stack(f)[f->sp - 1];
    if (kind_of(sub) == K_GENERATOR) {
      g->running = 1;
      Value r = gen_resume(sub, 0, exc);
      g->running = 0;
      if (r) return r;
      if (!g_rt.exc) {
        frame_stack(f)[f->sp - 1] = g_rt.stop_value ? g_rt.stop_value : V_NONE;
        f->ip++;
        exc = 0;
        sent = 0;
      } else {
        exc = g_rt.exc;
        g_rt.exc = 0;
        // leave YIELD_FROM: the exception surfaces there
        f->sp--;
        f->ip++;
      }
    } else {
      // another iterator: its throw() takes the exception (close() for GeneratorExit)
      bool closing = isinstance(exc, TYPE_V(GeneratorExit));
      Value name = str_from_c(closing ? "close" : "throw");
      Value m = name ? obj_getattr(sub, name) : 0;
      if (!m && exc_pending_is(TYPE_V(AttributeError))) exc_clear();
      if (g_rt.exc) return 0;
      Value r = V_NONE;
      if (m) {
        g->running = 1;
        r = closing ? call_object(m, nullptr, 0, 0) : call_object(m, &exc, 1, 0);
        g = as<Generator>(gv);
        f = as<Frame>(g->frame);
        g->running = 0;
      }
      if (r && m && !closing) return r;  // the delegate goes on: its value is ours
      if (!r && exc_pending_is(TYPE_V(StopIteration)) && !closing) {
        // the delegate finished: its value is the value of yield from
        Value args = as<Exc>(g_rt.exc)->args;
        exc_clear();
        frame_stack(f)[f->sp - 1] = tuple_len(args) ? tuple_items(args)[0] : V_NONE;
        f->ip++;
        exc = 0;
        sent = 0;
      } else {
        if (!r) {
          exc = g_rt.exc;
          g_rt.exc = 0;
        }
        f->sp--;
        f->ip++;
      }
    }
  } else if (started && !exc) {
    frame_stack(f)[f->sp++] = sent ? sent : V_NONE;
  } else if (started && exc && !at_yield_from(f)) {
    // the exception replaces the value of the yield expression
  }
  if (exc && started && f->sp && !at_yield_from(f)) {
    // nothing to push: the frame raises where it stopped
  }
  g->pad[0] = 1;
  g->running = 1;
  g_rt.yielded = false;
  Value r = eval_frame_throw(fv, exc);
  g = as<Generator>(gv);
  g->running = 0;
  if (g_rt.yielded) {
    g_rt.yielded = false;
    return r;
  }
  gen_finish(gv);
  if (r) {
    g_rt.stop_value = r;
    return 0;
  }
  gen_fix_stop_iteration();
  return 0;
}

void gen_fix_stop_iteration() {
  if (!exc_pending_is(TYPE_V(StopIteration))) return;
  Value cause = g_rt.exc;
  Value tb = as<Exc>(cause)->tb;
  g_rt.exc = 0;
  raise(TYPE_V(RuntimeError), "generator raised StopIteration");
  if (g_rt.exc && kind_of(g_rt.exc) == K_EXC) {
    as<Exc>(g_rt.exc)->cause = cause;
    as<Exc>(g_rt.exc)->tb = tb;
  }
}

Value generator_next(Value gv) {
  Value r = gen_resume(gv, V_NONE, 0);
  return r;
}

static Value stop_iteration(Value v) {
  Value args = v && v != V_NONE ? tuple_from(&v, 1) : g_rt.empty_tuple;
  if (!args) return 0;
  Value e = exc_new(TYPE_V(StopIteration), args);
  return e ? raise_exc(e) : 0;
}

Value gen_send(Value* a, int, Value) {
  Value r = gen_resume(a[0], a[1], 0);
  if (r || g_rt.exc) return r;
  return stop_iteration(g_rt.stop_value);
}

Value gen_next_method(Value* a, int, Value) {
  Value r = gen_resume(a[0], V_NONE, 0);
  if (r || g_rt.exc) return r;
  return stop_iteration(g_rt.stop_value);
}

// The exception throw() sends in. A class is called to make it; when that
// fails (or makes no exception) the error of the call is what goes in.
static Value exception_from(Value typ, Value val) {
  if (kind_of(typ) == K_TYPE && (as<TypeObj>(typ)->flags & TF_EXC)) {
    if (val && kind_of(val) == K_EXC) return val;
    Value e = val && val != V_NONE ? call_object(typ, &val, 1, 0) : call_object(typ, nullptr, 0, 0);
    if (e && kind_of(e) != K_EXC)
      raise(TYPE_V(TypeError), "calling %R should have returned an instance of BaseException, not %s", typ,
            type_name(e));
    else if (e)
      return e;
    e = g_rt.exc;
    g_rt.exc = 0;
    return e;
  }
  if (kind_of(typ) == K_EXC) {
    if (val && val != V_NONE) return raise(TYPE_V(TypeError), "instance exception may not have a separate value");
    return typ;
  }
  return raise(TYPE_V(TypeError), "exceptions must be classes or instances deriving from BaseException, not %s",
               type_name(typ));
}

Value gen_throw(Value* a, int n, Value) {
  Value e = exception_from(a[1], n > 2 ? a[2] : 0);
  if (!e) return 0;
  Value r = gen_resume(a[0], 0, e);
  if (r || g_rt.exc) return r;
  return stop_iteration(g_rt.stop_value);
}

Value gen_close(Value* a, int, Value) {
  Value gv = a[0];
  Generator* g = as<Generator>(gv);
  if (g->done) return V_NONE;
  if (!g->pad[0]) {
    gen_finish(gv);
    return V_NONE;
  }
  Value e = exc_new(TYPE_V(GeneratorExit), 0);
  if (!e) return 0;
  Value r = gen_resume(gv, 0, e);
  if (r) return raise(TYPE_V(RuntimeError), "generator ignored GeneratorExit");
  if (exc_pending_is(TYPE_V(GeneratorExit)) || exc_pending_is(TYPE_V(StopIteration))) exc_clear();
  if (g_rt.exc) return 0;
  return V_NONE;
}

Value gen_iter(Value* a, int, Value) { return a[0]; }

// yield from: one step of the inner iterator.
Value gen_delegate(Value it, Value sent) {
  g_rt.stop_value = 0;
  if (kind_of(it) == K_GENERATOR) return gen_resume(it, sent, 0);
  if (sent == V_NONE) {
    Value r = iter_next(it);
    if (!r && !g_rt.exc && !g_rt.stop_value) g_rt.stop_value = V_NONE;
    return r;
  }
  Value m = obj_getattr(it, str_from_c("send"));
  if (!m) return 0;
  Value r = call_object(m, &sent, 1, 0);
  if (!r && exc_pending_is(TYPE_V(StopIteration))) {
    Value e = g_rt.exc;
    exc_clear();
    Value args = as<Exc>(e)->args;
    g_rt.stop_value = tuple_len(args) ? tuple_items(args)[0] : V_NONE;
  }
  return r;
}

// iter(callable, sentinel) and the other built-in iterators without a case of their own.
Value builtin_iter_next(Value it) {
  if (kind_of(it) != K_ITER_CALL) return library_iter_next(it);
  MapIter* m = as<MapIter>(it);
  if (!m->fn) return 0;
  Value v = call_object(m->fn, nullptr, 0, 0);
  if (!v) {
    if (exc_pending_is(TYPE_V(StopIteration))) exc_clear();
    return 0;
  }
  int e = obj_eq(v, as<MapIter>(it)->iters);
  if (e < 0) return 0;
  if (e) { as<MapIter>(it)->fn = 0; return 0; }
  return v;
}

}  // namespace pyc
