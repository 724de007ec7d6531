// The collector's view of objects: what each kind references.
#pragma once
#include "pycore/runtime.h"

namespace pyc {

constexpr uint8_t HF_MARK = 0x80;  // header flag: reached in this collection

// Kinds whose blocks reference nothing (gc_trace passes them by): marked,
// never pushed for tracing, so a large table of them keeps the mark stack short.
constexpr uint64_t LEAF_KINDS =
    1ull << K_INT | 1ull << K_FLOAT | 1ull << K_COMPLEX | 1ull << K_STR | 1ull << K_BYTES | 1ull << K_RANGE;
inline bool is_leaf(const Header* h) {
  return ((LEAF_KINDS >> h->kind) & 1) || (h->kind == K_RAW && h->extra == RAW_DATA);
}

void gc_mark(Value v);       // marks a reference (checked: stale words are ignored)
void gc_trace(Value v);      // marks what a marked block references
void gc_mark_roots();        // the interpreter state

}  // namespace pyc
