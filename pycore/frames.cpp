// Frames. A generator's frame outlives its call and is a heap block of its
// own; every other frame comes and goes in call order, so it is cut from the
// frame stack, one raw block kept for the whole run, and given back by moving
// the block's top down (frame.h). A frame that does not fit there is a heap
// block too.
#include "pycore/frame.h"
#include "pycore/gc.h"

namespace pyc {

constexpr uint32_t FRAME_STACK_BYTES = 4096;

Value* g_vm_sp;
Value g_vm_frame;

Value frame_new(Value code, Value globals, Value locals) {
  Value fv = heap_alloc(K_FRAME, as<Code>(code)->frame_bytes);
  if (!fv) return raise_memory();
  Frame* f = as<Frame>(fv);
  f->code = code;
  f->globals = globals;
  f->locals = locals;
  return fv;
}

// No frame stack yet (made here, at the first call) or no room left on it.
Value frame_push_slow(Value code, Value globals, Value locals) {
  if (!g_rt.frame_stack) {
    Value s = heap_alloc(K_RAW, FRAME_STACK_BYTES);
    if (s) {
      hdr(s)->extra = RAW_FRAMES;
      g_rt.frame_stack = s;
      return frame_push(code, globals, locals);
    }
  }
  return frame_new(code, globals, locals);
}

void frame_stack_clear() {
  if (g_rt.frame_stack) heap_block<FrameStack>(g_rt.frame_stack)->used = 0;
  g_vm_sp = nullptr;
  g_vm_frame = 0;
}

void frame_stack_release_if_empty() {
  if (g_rt.frame_stack && !heap_block<FrameStack>(g_rt.frame_stack)->used) g_rt.frame_stack = 0;
}

void frame_stack_trace(Value s) {
  Value end = frame_stack_base(s) + as<FrameStack>(s)->used;
  for (Value fv = frame_stack_base(s); fv < end; fv += hdr(fv)->size) gc_trace(fv);
}

}  // namespace pyc
