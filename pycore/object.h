// Object layouts. Every object lives in the heap block (or, for None, the
// booleans, types and built-in functions, in static read-only data) and
// starts with a Header.
#pragma once
#include "pycore/value.h"

namespace pyc {

struct Float { Header h; double v; };
struct Complex { Header h; double re, im; };

// Big int: n = signed limb count (sign of the value), limbs little-endian.
struct BigInt { Header h; int32_t n; uint32_t d[]; };

// str: UTF-8 bytes, NUL-terminated; extra bit 0 = pure ASCII; hash cached
// (0 = not yet). Only a str with other characters stores its character count,
// in the 4 bytes after the text (str_chars_slot): short ASCII text costs 16
// bytes of header.
struct Str { Header h; uint32_t hash; uint32_t nbytes; char data[]; };
inline uint32_t* str_chars_slot(Str* s) { return (uint32_t*)(s->data + ((s->nbytes + 4) & ~3u)); }
inline uint32_t str_chars(Str* s) { return (s->h.extra & 1) ? s->nbytes : *str_chars_slot(s); }
struct Bytes { Header h; uint32_t hash; uint32_t len; uint8_t data[]; };

struct Tuple { Header h; uint32_t len; Value items[]; };
struct Raw { Header h; uint32_t pad; uint8_t data[]; };  // data at offset 8... see raw_data
struct List { Header h; uint32_t len; uint32_t cap; Value items; };

struct DictEntry { Value key; Value value; };
// dict: entries in insertion order (key 0 = a hole), then in the same block
// the open-addressed index of entry numbers + 1. set: entries = an
// open-addressed table of keys (dict.cpp). keybits: a bit per hash of every
// key a dict was given since it was last emptied (dict_key_bit): a clear bit proves a key
// absent without a probe. The block has room for it.
struct Dict {
  Header h;
  uint32_t used;
  uint32_t nentries;
  uint32_t cap;
  uint32_t nslots;
  Value entries;
  uint32_t keybits;
};
// The hash's top bits differ little between names that differ in their last
// character ("x", "y"): a multiply spreads every bit into the five used.
inline uint32_t dict_key_bit(uint32_t hash) { return 1u << ((hash * 0x9E3779B1u) >> 27); }

struct Range { Header h; uint32_t pad; int64_t start, stop, step; };
struct Slice { Header h; Value start, stop, step; };
struct Cell { Header h; Value v; };
struct Bound { Header h; Value self, func; };
struct Module { Header h; Value name; Value dict; };

struct Code {
  Header h;
  Value name, qualname, filename;
  Value consts, names, varnames;   // tuples
  Value code;                      // raw block of uint32 instructions
  Value lines;                     // raw block of (ip, line) uint32 pairs
  Value cellnames;                 // tuple: names of the cells, then of the free variables
  Value cache;                     // raw block: a NameCache per name (site_cache.h), or 0
  uint32_t ncode, nlines;
  uint16_t argcount, kwonlycount, nlocals, stacksize;
  uint16_t flags, nblocks;         // nblocks: room for handler blocks its frames keep
  uint16_t ncells, nfree;          // cells and free variables follow the locals
  uint32_t firstline;
  uint32_t frame_bytes;  // a frame's block for this code, rounded to 8 (the block keeps its size)
};
// CO_PLAIN: positional parameters only, no cells, no generator: a call with
// exactly argcount positional arguments binds them by copying.
enum CodeFlags : uint16_t {
  CO_VARARGS = 1,
  CO_VARKW = 2,
  CO_GENERATOR = 4,
  CO_MODULE = 8,
  CO_CLASS = 16,
  CO_NEEDS_CLASS_CELL = 32,
  CO_PLAIN = 64
};

struct Function {
  Header h;
  Value code, globals, defaults, kwdefaults, closure, name, qualname, dict, module;
};

struct Block { uint32_t handler; uint32_t sp; uint32_t type; };

// A frame: slots = locals (+ cells), then the value stack; blocks follow.
struct Frame {
  Header h;
  Value code, func, globals, locals, back, gen;
  uint32_t ip, sp, nblocks, entry;
  Value slots[];
};

struct Generator { Header h; Value frame; Value name, qualname; uint8_t running, done, pad[2]; };

struct Exc { Header h; Value type; Value args; Value tb; Value dict; Value cause; Value context; Value value; };
// An instance of a class written in Python: its attributes in `dict`, or
// (header flag HF_VALUES, inst_values.h) as bare values after it, named by
// its class's key table.
struct Instance {
  Header h;
  Value type;
  Value dict;
  Value values[];
};
struct Property { Header h; Value fget, fset, fdel, doc; };
struct Wrapper { Header h; Value fn; };    // classmethod, staticmethod
struct Super { Header h; Value type, obj; };

struct SeqIter { Header h; Value seq; uint32_t index; };
struct RangeIter { Header h; uint32_t pad; int64_t cur, stop, step; };
struct DictIter { Header h; Value dict; uint32_t pos; uint32_t used0; uint32_t what; };
struct DictView { Header h; Value dict; uint32_t what; };
struct Enumerate { Header h; Value it; Value count; };
struct Zip { Header h; Value iters; };
struct MapIter { Header h; Value fn; Value iters; };

// Native function: args[0..n) positional, kw a dict of keyword arguments or 0.
typedef Value (*NativeFn)(Value* args, int n, Value kw);

enum BuiltinFlags : uint8_t { BF_KW = 1, BF_METHOD = 2, BF_CLASS = 4 };  // BF_CLASS: self is the class
struct Builtin {
  Header h;
  const char* name;
  NativeFn fn;
  int8_t min, max;     // positional argument counts (-1 = any)
  uint8_t flags;
  uint16_t owner;      // static id of the owning type for methods, else 0
};

// Slots a type provides for the generic operations (null = not supported).
struct TypeObj;
typedef Value (*ReprFn)(Value self);
typedef Value (*IterFn)(Value self);

struct TypeObj {
  Header h;
  const char* cname;
  Value base;                 // single base (static types), or first base
  Value bases, mro, dict;     // heap classes (tuples and dict), 0 for static ones
  Value name, qualname;       // heap classes
  uint8_t inst_kind;          // kind of instances
  uint8_t flags;
  uint16_t inst_attrs;  // heap classes: attributes an instance is made with room for (with TF_SIZED)
  Value inst_keys;      // heap classes: the names instances keep as bare values (a tuple), or 0
  ReprFn repr, str;
  IterFn iter, next;
  const uint16_t* methods;    // static ids of Builtin methods, 0-terminated
};
// TF_SIZED: inst_attrs was measured on an instance (before, instances get INST_ROOM_FIRST)
enum TypeFlags : uint8_t { TF_BASETYPE = 1, TF_HEAP = 2, TF_EXC = 4, TF_HAS_GETATTR = 8, TF_SIZED = 16 };

inline uint8_t* raw_data(Value raw) { return (uint8_t*)hdr(raw) + sizeof(Header); }
inline Value* list_items(Value list) { return (Value*)raw_data(as<List>(list)->items); }

}  // namespace pyc
