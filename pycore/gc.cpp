// Tracing for the collector: the references of every kind of block, and the
// roots held by the interpreter state.
#include "pycore/gc.h"
#include "pycore/classes.h"
#include "pycore/frame.h"
#include "pycore/ast.h"

namespace pyc {

// Tells the collector what is reachable: gc_mark_roots marks the starting references, and gc_trace
// marks those inside one block according to its kind. Frames on the frame stack are not blocks of
// their own, so tracing that raw block calls gc_trace for each frame in it. The running frame's
// live stack depth comes from g_vm_sp, so that must be current when a collection starts.
void names_mark();

// Entries may be 0, as unbound frame slots are.
static void mark_n(const Value* v, uint32_t n) {
  for (uint32_t i = 0; i < n; i++) gc_mark(v[i]);
}

void gc_trace(Value v) {
  Header* h = hdr(v);
  switch (h->kind) {
    case K_RAW: {
      uint32_t cap = h->size - sizeof(Header);
      uint8_t* d = (uint8_t*)h + sizeof(Header);
      // The whole capacity is marked, not just the part in use, so a stale word left in the tail
      // can keep its object alive.
      if (h->extra == RAW_VALUES) mark_n((const Value*)d, cap / 4);
      else if (h->extra == RAW_NODES) {
        const Node* n = (const Node*)d;
        for (uint32_t i = 0; i < cap / sizeof(Node); i++) gc_mark(n[i].v);
      } else if (h->extra == RAW_FRAMES) {
        frame_stack_trace(v);
      }
      break;
    }
    case K_TUPLE: mark_n(as<Tuple>(v)->items, as<Tuple>(v)->len); break;
    case K_LIST:
      // The items are in a raw block of their own, so marking that block is enough here. A block
      // flagged HF_SUB carries two more references, found by sub_fields.
      gc_mark(as<List>(v)->items);
      if (h->flags & HF_SUB) mark_n(sub_fields(v), 2);
      break;
    case K_DICT: case K_SET: {
      Dict* d = as<Dict>(v);
      gc_mark(d->entries);  // a set's table traces itself (RAW_VALUES)
      if (h->kind == K_SET) break;
      // a dict's block holds its index after the entries: only the entries are references
      if (d->entries) mark_n((const Value*)raw_data(d->entries), d->nentries * 2);
      if (h->flags & HF_SUB) mark_n(sub_fields(v), 2);
      break;
    }
    case K_SLICE: { Slice* s = as<Slice>(v); gc_mark(s->start); gc_mark(s->stop); gc_mark(s->step); break; }
    case K_FUNCTION: {
      Function* f = as<Function>(v);
      Value refs[] = {f->code, f->globals, f->defaults, f->kwdefaults, f->closure, f->name, f->qualname, f->dict, f->module};
      mark_n(refs, sizeof refs / sizeof refs[0]);
      break;
    }
    case K_CODE: {
      Code* c = as<Code>(v);
      Value refs[] = {c->name,     c->qualname, c->filename, c->consts,    c->names,
                      c->varnames, c->code,     c->lines,    c->cellnames, c->cache};
      mark_n(refs, sizeof refs / sizeof refs[0]);
      break;
    }
    case K_FRAME: {
      Frame* f = as<Frame>(v);
      Value refs[] = {f->code, f->func, f->globals, f->locals, f->back, f->gen};
      mark_n(refs, sizeof refs / sizeof refs[0]);
      // The sizes of the slots and stack come from the code object, so without a valid one the
      // rest of the frame cannot be laid out.
      if (!is_heap(f->code) || hdr(f->code)->kind != K_CODE) break;
      Code* co = as<Code>(f->code);
      // the slots and the live part of the value stack: what was popped off is garbage
      intptr_t top = v == g_vm_frame && g_vm_sp ? g_vm_sp - frame_stack(f) : (intptr_t)f->sp;
      // A depth outside the stack falls back to the whole stack, which may keep too much but drops
      // nothing.
      if (top < 0 || top > co->stacksize) top = co->stacksize;
      uint32_t words = frame_nslots(co) + (uint32_t)top;
      uint32_t room = (h->size - sizeof(Frame)) / sizeof(Value);
      // Slots and stack lie next to each other, so one run covers both: 5 slots and 2 stacked
      // values mark 7 words. It is limited to the block's own size.
      mark_n(f->slots, words < room ? words : room);
      Block* b = frame_blocks(f);
      // Only a B_HANDLER block's handler is marked as a reference; the other block types are
      // passed over.
      for (uint32_t i = 0; i < f->nblocks && i < MAX_BLOCKS; i++)
        if (b[i].type == B_HANDLER) gc_mark(b[i].handler);
      break;
    }
    case K_BOUND: gc_mark(as<Bound>(v)->self); gc_mark(as<Bound>(v)->func); break;
    case K_CELL: gc_mark(as<Cell>(v)->v); break;
    case K_MODULE: gc_mark(as<Module>(v)->name); gc_mark(as<Module>(v)->dict); break;
    case K_EXC: {
      Exc* e = as<Exc>(v);
      Value refs[] = {e->type, e->args, e->tb, e->dict, e->cause, e->context, e->value};
      mark_n(refs, sizeof refs / sizeof refs[0]);
      break;
    }
    case K_INSTANCE: {
      Instance* in = as<Instance>(v);
      gc_mark(in->type);
      gc_mark(in->dict);
      if (inst_has_values(in)) mark_n(in->values, inst_nvalues(in));
      break;
    }
    case K_TYPE: {
      TypeObj* t = as<TypeObj>(v);
      Value refs[] = {t->base, t->bases, t->mro, t->dict, t->name, t->qualname, t->inst_keys};
      mark_n(refs, sizeof refs / sizeof refs[0]);
      break;
    }
    case K_GENERATOR: {
      Generator* g = as<Generator>(v);
      gc_mark(g->frame);
      gc_mark(g->name);
      gc_mark(g->qualname);
      break;
    }
    case K_PROPERTY: {
      Property* p = as<Property>(v);
      gc_mark(p->fget); gc_mark(p->fset); gc_mark(p->fdel); gc_mark(p->doc);
      break;
    }
    case K_CLASSMETHOD: case K_STATICMETHOD: gc_mark(as<Wrapper>(v)->fn); break;
    case K_SUPER: gc_mark(as<Super>(v)->type); gc_mark(as<Super>(v)->obj); break;
    case K_ITER_SEQ: case K_ITER_STR: gc_mark(as<SeqIter>(v)->seq); break;
    case K_ITER_DICT: gc_mark(as<DictIter>(v)->dict); break;
    case K_DICT_VIEW: gc_mark(as<DictView>(v)->dict); break;
    case K_ENUMERATE: gc_mark(as<Enumerate>(v)->it); gc_mark(as<Enumerate>(v)->count); break;
    case K_ZIP: gc_mark(as<Zip>(v)->iters); break;
    // These four kinds are read through the same MapIter layout, so its fn and iters must stay
    // valid for each of them.
    case K_MAP: case K_FILTER: case K_ITER_CALL: case K_REVERSED:
      gc_mark(as<MapIter>(v)->fn);
      gc_mark(as<MapIter>(v)->iters);
      break;
    // A new kind that holds references needs its own case above, or the objects it refers to would
    // go unmarked.
    default:
      break;  // numbers, str, bytes, range (LEAF_KINDS): no references
  }
}

void gc_mark_roots() {
  // Must come before the scan below, which would otherwise find the frame stack in g_rt and mark
  // it.
  frame_stack_release_if_empty();
  // Every word of the interpreter state that is a reference keeps its object:
  // new fields need no registering here.
  const uint8_t* p = (const uint8_t*)&g_rt;
  // Each aligned word is offered to gc_mark whether or not it is a reference, so gc_mark has to
  // cope with arbitrary values. A reference kept outside g_rt is not found by this scan.
  for (size_t i = 0; i + 4 <= sizeof g_rt; i += 4) {
    Value w;
    __builtin_memcpy(&w, p + i, 4);
    gc_mark(w);
  }
  names_mark();
}

}  // namespace pyc
