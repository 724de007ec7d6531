// The collector's view of objects: what each kind references.
#pragma once
#include "pycore/runtime.h"

namespace pyc {

constexpr uint8_t HF_MARK = 0x80;  // header flag: reached in this collection

void gc_mark(Value v);       // marks a reference (checked: stale words are ignored)
void gc_trace(Value v);      // marks what a marked block references
void gc_mark_roots();        // the interpreter state

}  // namespace pyc
