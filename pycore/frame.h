// Frames and the dispatch loop's view of them. A frame is a heap block:
// locals, cells and free variables in slots, then the value stack, then the
// block stack of active try/with handlers.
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

enum BlockType : uint32_t { B_EXCEPT = 1, B_FINALLY = 2, B_HANDLER = 3 };

inline Code* frame_code(Frame* f) { return as<Code>(f->code); }
inline uint32_t frame_nslots(Code* co) { return co->nlocals + co->ncells + co->nfree; }
inline Value* frame_stack(Frame* f) { return f->slots + frame_nslots(frame_code(f)); }
inline Block* frame_blocks(Frame* f) {
  Code* co = frame_code(f);
  return (Block*)(f->slots + frame_nslots(co) + co->stacksize);
}

// A fresh frame for `code`; 0 + MemoryError.
Value frame_new(Value code, Value globals, Value locals);
// Binds call arguments to a function's fresh frame; false + TypeError.
bool bind_args(Value func, Value frame, Value* args, int n, Value kw);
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
