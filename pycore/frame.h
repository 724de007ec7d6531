// Frames and the dispatch loop's view of them. A frame holds locals, cells
// and free variables in slots, then the value stack, then the block stack of
// active try/with handlers. It is a heap block (generators) or a part of the
// frame stack (frames.cpp).
#pragma once
#include "pycore/runtime.h"

namespace pyc {

constexpr uint32_t MAX_BLOCKS = 24;   // the compiler refuses deeper nesting
constexpr uint32_t MAX_FRAMES = 1000; // Python frames running at once

// Frame header extra bit: an __init__ run by a class call; its caller keeps
// the new instance on its stack as the call's result.
constexpr uint16_t FRAME_INIT = 1;
// Frame header extra bit: a special method run for an operator (the
// operator in the bits from FRAME_OP_SHIFT); its caller keeps both operands
// on its stack until it returns.
constexpr uint16_t FRAME_BINOP = 2, FRAME_OP_SHIFT = 8;
// Frame header extra bit: the frame sits on the frame stack.
constexpr uint16_t FRAME_ON_STACK = 4;

enum BlockType : uint32_t { B_EXCEPT = 1, B_FINALLY = 2, B_HANDLER = 3 };

inline Code* frame_code(Frame* f) { return heap_block<Code>(f->code); }
inline uint32_t frame_nslots(Code* co) { return (uint32_t)co->nlocals + co->ncells + co->nfree; }
inline Value* frame_stack(Frame* f) { return f->slots + frame_nslots(frame_code(f)); }
inline Block* frame_blocks(Frame* f) {
  Code* co = frame_code(f);
  return (Block*)(f->slots + frame_nslots(co) + co->stacksize);
}

// A fresh frame for `code` in a heap block of its own (a generator's); 0 + MemoryError.
Value frame_new(Value code, Value globals, Value locals);

// The frame stack: a raw block (RAW_FRAMES) made at the first call, frames
// cut from it one above the other and given back in the reverse order.
struct FrameStack {
  Header h;
  uint32_t used;  // bytes of frames after this head
  uint32_t pad;
};
inline Value frame_stack_base(Value s) { return s + (uint32_t)sizeof(FrameStack); }
Value frame_push_slow(Value code, Value globals, Value locals);
void frame_stack_trace(Value stack);  // the collector: the frames on the frame stack
void frame_stack_clear();             // a run starts: no frame is left from one abandoned
// A collection begins: an empty frame stack is given back with the garbage
// (the next call makes one again), so that it holds no room while no
// function runs.
void frame_stack_release_if_empty();

// A frame cut from the top of the frame stack when it has room, its header
// and fields set, its slots not yet cleared; 0 when there is no room.
__attribute__((always_inline)) inline Frame* frame_cut(Code* co, Value code, Value globals, Value* fv_out) {
  uint32_t bytes = co->frame_bytes;
  Value s = g_rt.frame_stack;
  FrameStack* st = heap_block<FrameStack>(s);
  if (__builtin_expect(!s || st->used + bytes > st->h.size - sizeof(FrameStack), 0)) return nullptr;
  Value fv = frame_stack_base(s) + st->used;
  st->used += bytes;
  Frame* f = heap_block<Frame>(fv);
  f->h = Header{K_FRAME, 0, FRAME_ON_STACK, bytes};
  f->code = code;
  f->func = 0;
  f->globals = globals;
  f->locals = 0;
  f->back = f->gen = 0;
  f->ip = f->sp = f->nblocks = f->entry = 0;
  *fv_out = fv;
  return f;
}

// A fresh frame given back by frame_drop in the reverse order of these
// calls: on the frame stack when it has room; 0 + MemoryError. Its locals
// and cells read as 0 (unbound); the value stack is not cleared: the
// collector reads a frame's stack only up to its top.
__attribute__((always_inline)) inline Value frame_push(Value code, Value globals, Value locals) {
  Code* co = heap_block<Code>(code);
  Value fv;
  Frame* f = frame_cut(co, code, globals, &fv);
  if (!f) return frame_push_slow(code, globals, locals);
  f->locals = locals;
  for (uint32_t i = 0, n = frame_nslots(co); i < n; i++) f->slots[i] = 0;
  return fv;
}

// Gives back frame fv, the top of the frame stack.
inline void frame_stack_pop(Value fv) {
  Value base = frame_stack_base(g_rt.frame_stack);
  FrameStack* fs = heap_block<FrameStack>(g_rt.frame_stack);
  if (fv + heap_block<Frame>(fv)->h.size != base + fs->used) fatal("frames left out of order");
  fs->used = fv - base;
}
// Gives a frame back; a generator's frame stays.
inline void frame_drop(Value fv) {
  Frame* f = heap_block<Frame>(fv);
  if (f->gen) return;
  if (!(f->h.extra & FRAME_ON_STACK)) {
    heap_free(fv);
    return;
  }
  frame_stack_pop(fv);
}
// Binds call arguments to a function's fresh frame; false + TypeError.
bool bind_args(Value func, Value frame, Value* args, int n, Value kw);
// The usual call, bound here: exactly the positional parameters, no cells.
__attribute__((always_inline)) inline bool bind_exact_args(Code* co, Frame* f, Value* args, int n, Value kw) {
  if (kw || (uint32_t)n != co->argcount || co->kwonlycount || co->ncells || co->nfree ||
      (co->flags & (CO_VARARGS | CO_VARKW)))
    return false;
  for (int i = 0; i < n; i++) f->slots[i] = args[i];
  return true;
}
// The stack top of the frame the innermost dispatch loop runs, kept at
// every opcode: the collector traces that frame's stack up to it and every
// other frame's up to its saved sp, so that values popped off are not kept.
// An opcode that pushes before it allocates raises it over what it pushed.
extern Value* g_vm_sp;
extern Value g_vm_frame;
// Runs a frame until it returns (or, for a generator, yields).
Value eval_frame(Value frame);
Value eval_frame_throw(Value frame, Value exc);
Value gen_resume(Value gen, Value sent, Value exc);
void gen_finish(Value gen);            // done: frame dropped
void gen_fix_stop_iteration();         // a StopIteration leaving a generator becomes RuntimeError
uint32_t frame_line(Frame* f);
// Text of a call target for messages: "f()", "A.f()".
Value callable_desc(Value f);

}  // namespace pyc
