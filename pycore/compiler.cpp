// Compiler: syntax tree to bytecode, one code object per module or function.
// Comprehensions are compiled inline with their own loop-variable slots.
#include "pycore/ast.h"
#include "pycore/frame.h"
#include "pycore/opcodes.h"
#include "pycore/scope.h"
#include "pycore/site_cache.h"
#include <cstring>

namespace pyc {

namespace {

// cont is the instruction index that continue jumps to. break_chain threads the pending break
// jumps together through their own arguments, each link being an index plus one, so 0 ends the
// chain. nfb is the number of open blocks when the loop was entered; for a for loop it is taken
// before the loop's own FB_FOR is pushed.
struct Loop { uint32_t cont; uint32_t break_chain; bool is_for; int nfb; };

// What leaving a block early (break, continue, return) must undo.
enum FBlockType : uint8_t { FB_FOR, FB_TRY_EXCEPT, FB_HANDLER, FB_FINALLY_TRY, FB_FINALLY_END, FB_WITH };
// For FB_FINALLY_TRY node is the finally body, so that an early exit can compile another copy of
// it. For FB_HANDLER it is the name bound by the handler, or 0 when there is none. The other types
// leave it at 0.
struct FBlock { uint8_t type; int32_t node; };  // node: finally body, or handler name node
constexpr int MAX_FBLOCKS = 20;

// State of one code object while it is being built. lines holds pairs of first instruction index
// and source line. shadow is a flat list of name, slot, name, slot for the inline comprehensions
// now open. depth follows the operand stack height as instructions are emitted, and maxdepth
// becomes the frame's stack size, so the effect passed to emit has to match what the instruction
// does.
struct Unit {
  Value code; uint32_t n;
  Value lines; uint32_t nlines; uint32_t cur_line;
  Value consts, names, varnames;
  Value globals_decl, locals_set, shadow;
  Value name, qualname;
  bool is_function;
  bool is_class;
  Value cellvars, freevars;   // names living in cells: ours, then the enclosing scopes'
  int depth, maxdepth;
  Loop loops[20];
  int nloops;
  FBlock fb[MAX_FBLOCKS];
  int nfb;
  uint32_t ret_slot;          // hidden local holding a return value across cleanups (0 = none yet)
  uint16_t argcount, kwonly, flags;
  uint32_t firstline;
};

// State shared by the units of one compilation; u is the unit that receives code now. failed is
// sticky: once it is set, emit, set_line, patch, expr, store and stmt do nothing, so most callers
// need not test each step. nest counts expression recursion within the current function body.
struct C {
  Ast* ast;
  Value filename;
  Unit* u;
  bool failed;
  bool single;
  int nest;
  Value interned;  // dict: one str per name text in this compilation, or 0
};

Node* N(C* c, int32_t i) { return node_at(c->ast, i); }

// The first error wins: later ones are dropped, so a follow-on failure can't replace the message
// that names the real cause.
void fail_syntax(C* c, const char* msg, uint32_t line) {
  if (c->failed) return;
  c->failed = true;
  syntax_error(msg, c->filename, line, false);
}

// Appends one 32-bit instruction, opcode in the low 8 bits and argument in the upper 24, then
// applies effect to the tracked stack depth. Jumps with an unknown target are emitted with
// argument 0 and filled in by patch.
void emit(C* c, Opcode op, uint32_t arg, int effect) {
  if (c->failed) return;
  Unit* u = c->u;
  uint32_t cap = raw_capacity(u->code) / 4;
  if (u->n >= cap) {
    // raw_grow takes bytes while cap counts 4-byte words, so cap * 8 doubles the buffer: 64 full
    // words ask for 512 bytes, room for 128.
    Value g = raw_grow(u->code, cap * 8);
    if (!g) { c->failed = true; return; }
    u->code = g;
  }
  ((uint32_t*)raw_data(u->code))[u->n++] = ins(op, arg);
  u->depth += effect;
  if (u->depth > u->maxdepth) u->maxdepth = u->depth;
  // The argument has 24 bits. A larger one would lose its top bits in the word just written, so
  // the whole compilation is given up.
  if (arg > 0xFFFFFF) { c->failed = true; raise_memory(); }
}

// Adds a line table entry only when the line changes; the entry holds for the instructions from
// index n up to the next entry. Callers set the line again after compiling operands, because an
// operand on another line has moved cur_line and an error would then be reported there.
void set_line(C* c, uint32_t line) {
  if (c->failed) return;
  Unit* u = c->u;
  if (line == u->cur_line) return;
  u->cur_line = line;
  uint32_t cap = raw_capacity(u->lines) / 8;
  if (u->nlines >= cap) {
    // An entry is two 32-bit words, 8 bytes, so cap * 16 bytes doubles the number of entries.
    Value g = raw_grow(u->lines, cap * 16);
    if (!g) { c->failed = true; return; }
    u->lines = g;
  }
  uint32_t* p = (uint32_t*)raw_data(u->lines) + u->nlines * 2;
  p[0] = u->n;
  p[1] = line;
  u->nlines++;
}

uint32_t here(C* c) { return c->u->n; }
// Replaces the argument of the instruction at index at and keeps its opcode. Targets are absolute
// instruction indexes, so code must not be inserted or removed before a jump once it is patched.
void patch(C* c, uint32_t at, uint32_t target) {
  if (c->failed) return;
  uint32_t* code = (uint32_t*)raw_data(c->u->code);
  code[at] = (code[at] & 0xFF) | (target << 8);
}

// The table is read once before the scan: a script of thousands of
// literals searches its constants once a literal, and a call a step made
// the scan cost several times the compare.
int32_t list_find(Value list, Value v) {
  const Value* items = list_items(list);
  uint32_t n = list_len(list);
  bool is_str = kind_of(v) == K_STR;
  for (uint32_t i = 0; i < n; i++) {
    Value x = items[i];
    if (x == v) return (int32_t)i;
    // Strings match by text, everything else by identity alone. Two equal constants that are
    // separate objects therefore keep separate slots, which is harmless, and values of different
    // types are never merged.
    if (is_str && kind_of(x) == K_STR && str_eq(x, v)) return (int32_t)i;
  }
  return -1;
}

// One str per name text in a compilation: every code object of a script
// then names an attribute or a global with the same str, and the lookups
// of the running loop find it by identity.
static Value intern_name(C* c, Value name) {
  // The dict is made on first use. On failure the name itself is still returned, so callers get a
  // usable string and the failed flag stops the compilation later.
  if (!c->interned && !(c->interned = dict_new())) {
    c->failed = true;
    return name;
  }
  bool found;
  Value v = dict_lookup(c->interned, name, &found);
  if (found) return v;
  if (!dict_set(c->interned, name, name)) c->failed = true;
  return name;
}

// Finds or appends v in one of the name lists and returns its index. Strings are interned first,
// so that equal names from different units share one object. The 0 returned on failure looks like
// a valid index, but failed is set by then and emit ignores it.
uint32_t add_to(C* c, Value list, Value v) {
  if (kind_of(v) == K_STR) v = intern_name(c, v);
  int32_t i = list_find(list, v);
  if (i >= 0) return (uint32_t)i;
  if (!list_push(list, v)) { c->failed = true; return 0; }
  return list_len(list) - 1;
}

// Like add_to but without interning, since a string here is a program value and not a name. Its
// index becomes the argument of LOAD_CONST.
uint32_t const_index(C* c, Value v) {
  Value list = c->u->consts;
  int32_t i = list_find(list, v);
  if (i >= 0) return (uint32_t)i;
  if (!list_push(list, v)) { c->failed = true; return 0; }
  return list_len(list) - 1;
}

void load_const(C* c, Value v) { emit(c, OPC_LOAD_CONST, const_index(c, v), 1); }

// ---- names

bool in_list(Value list, Value name) { return list && list_find(list, name) >= 0; }

int32_t shadow_slot(C* c, Value name) {
  Value sh = c->u->shadow;
  // The list is read backwards in pairs, so the innermost comprehension wins. With x, 3, x, 5 in
  // the list a lookup of x gives slot 5; once the inner comprehension truncates the list it gives
  // 3 again.
  for (uint32_t i = list_len(sh); i >= 2; i -= 2)
    if (str_eq(list_items(sh)[i - 2], name)) return small_val(list_items(sh)[i - 1]);
  return -1;
}

uint32_t local_slot(C* c, Value name) {
  int32_t i = list_find(c->u->varnames, name);
  if (i >= 0) return (uint32_t)i;
  return add_to(c, c->u->varnames, name);
}

enum Access { A_LOAD, A_STORE, A_DEL };

// Cells and free variables share one numbering: the unit's own cells first, then the free ones.
// With two cells the first free variable is index 2. unit_finish builds cellnames in the same
// order, and closure_tuple relies on it when it reads entries from ncells on.
int32_t deref_index(Unit* u, Value name) {
  for (uint32_t i = 0; i < list_len(u->cellvars); i++)
    if (str_eq(list_items(u->cellvars)[i], name)) return (int32_t)i;
  for (uint32_t i = 0; i < list_len(u->freevars); i++)
    if (str_eq(list_items(u->freevars)[i], name)) return (int32_t)(list_len(u->cellvars) + i);
  return -1;
}

// Picks the instruction for a name, and the order of the tests is the scoping rule: an open
// comprehension's variable, a name declared global, then the rules of a class body, of a function,
// and last of module code, where names are looked up by name. A load pushes one value, a store
// pops one and a delete leaves the stack alone.
void name_op(C* c, Value name, Access a) {
  static const Opcode fast[3] = {OPC_LOAD_FAST, OPC_STORE_FAST, OPC_DELETE_FAST};
  static const Opcode deref[3] = {OPC_LOAD_DEREF, OPC_STORE_DEREF, OPC_DELETE_DEREF};
  static const Opcode global[3] = {OPC_LOAD_GLOBAL, OPC_STORE_GLOBAL, OPC_DELETE_GLOBAL};
  static const Opcode byname[3] = {OPC_LOAD_NAME, OPC_STORE_NAME, OPC_DELETE_NAME};
  int effect = a == A_LOAD ? 1 : a == A_STORE ? -1 : 0;
  int32_t s = shadow_slot(c, name);
  if (s >= 0) { emit(c, fast[a], (uint32_t)s, effect); return; }
  Unit* u = c->u;
  if (in_list(u->globals_decl, name)) {
    emit(c, global[a], add_to(c, u->names, name), effect);
    return;
  }
  if (u->is_class) {
    // class bodies: their own names by name; free names of enclosing functions in cells
    int32_t d = deref_index(u, name);
    // A name bound in the class body goes by name even when an enclosing function has a cell for
    // it, as the body's bindings belong to the class namespace. __class__ is kept out of the cells
    // here as well, because that cell exists for the methods and not for the body.
    if (d >= 0 && !in_list(u->locals_set, name) && !str_eq_c(name, "__class__")) emit(c, deref[a], (uint32_t)d, effect);
    else emit(c, byname[a], add_to(c, u->names, name), effect);
    return;
  }
  if (u->is_function) {
    int32_t d = deref_index(u, name);
    if (d >= 0) { emit(c, deref[a], (uint32_t)d, effect); return; }
    if (in_list(u->locals_set, name)) { emit(c, fast[a], local_slot(c, name), effect); return; }
    // Neither cell nor local. Free names that scope_setup found in no enclosing function also end
    // up here, which is how builtins and module globals are reached from nested functions.
    emit(c, global[a], add_to(c, u->names, name), effect);
    return;
  }
  emit(c, byname[a], add_to(c, u->names, name), effect);
}

// Adds to set each name a target binds, going down through tuples, lists and stars. Attribute and
// subscript targets are passed over since they bind no name: for a, *b, o.x the set gains a and b.
void collect_target(C* c, int32_t t, Value set) {
  Node* n = N(c, t);
  if (n->kind == N_NAME) add_to(c, set, n->v);
  else if (n->kind == N_TUPLE || n->kind == N_LIST)
    for (int32_t e = n->a; e; e = N(c, e)->next) collect_target(c, e, set);
  else if (n->kind == N_STARRED) collect_target(c, n->a, set);
}

// ---- expressions

void expr(C* c, int32_t e);
void store(C* c, int32_t t);
void stmts(C* c, int32_t s);

uint32_t count_list(C* c, int32_t x) { uint32_t k = 0; for (; x; x = N(c, x)->next) k++; return k; }

// The arguments of a call whose callee and `pre` leading positional values
// are already on the stack.
void call_args(C* c, int32_t args, uint32_t pre, uint32_t line) {
  bool simple = true;
  for (int32_t a = args; a; a = N(c, a)->next) if (N(c, a)->kind != N_ARG) simple = false;
  uint32_t argc = count_list(c, args);
  if (simple) {
    for (int32_t a = args; a; a = N(c, a)->next) expr(c, N(c, a)->a);
    set_line(c, line);
    // The callee and its arguments are replaced by one result. With pre = 2 and one argument the
    // instruction is CALL 3 and the depth falls by 3.
    emit(c, OPC_CALL, argc + pre, -(int)(argc + pre));
    return;
  }
  // The general form gathers the positional values in a list, because a starred argument has a
  // length known only at run time. BUILD_LIST takes the pre values already on the stack as its
  // first items, so they stay in front.
  emit(c, OPC_BUILD_LIST, pre, 1 - (int)pre);
  for (int32_t a = args; a; a = N(c, a)->next) {
    Node* an = N(c, a);
    if (an->kind == N_ARG) { expr(c, an->a); emit(c, OPC_LIST_APPEND, 1, -1); }
    else if (an->kind == N_STARARG) { expr(c, an->a); emit(c, OPC_LIST_EXTEND, 1, -1); }
  }
  emit(c, OPC_LIST_TO_TUPLE, 0, 0);
  emit(c, OPC_BUILD_MAP, 0, 1);
  // Second pass, for keywords, over the same argument list. Positional and starred arguments have
  // been evaluated by now, so in f(k=a(), *b()) the call b() runs before a().
  for (int32_t a = args; a; a = N(c, a)->next) {
    Node* an = N(c, a);
    if (an->kind == N_KWARG) {
      // Only the keywords written before this one are compared, so a repeat is reported at its
      // second appearance. Names that arrive through a double star are unknown here and are not
      // part of this check.
      for (int32_t b = args; b != a; b = N(c, b)->next)
        if (N(c, b)->kind == N_KWARG && str_eq(N(c, b)->v, N(c, a)->v)) {
          Value m = str_fmt("keyword argument repeated: %S", N(c, a)->v);
          if (m) fail_syntax(c, str_data(m), N(c, a)->line);
          return;
        }
      load_const(c, N(c, a)->v);
      expr(c, N(c, a)->a);
      emit(c, OPC_DICT_SET_KW, 0, -2);
    } else if (an->kind == N_DSTARARG) {
      expr(c, an->a);
      emit(c, OPC_DICT_MERGE, 0, -1);
    }
  }
  set_line(c, line);
  // The stack holds the callee, the tuple of positionals and the keyword dict; all three give way
  // to the result, hence -2.
  emit(c, OPC_CALL_EX, 0, -2);
}

void call(C* c, int32_t e) {
  Node* n = N(c, e);
  int32_t func = n->a, args = n->b;
  uint32_t line = n->line;
  bool simple = true;
  for (int32_t a = args; a; a = N(c, a)->next) if (N(c, a)->kind != N_ARG) simple = false;
  uint32_t argc = count_list(c, args);
  // For o.f(a, b) LOAD_METHOD turns the object into two stack entries, which lets the call go
  // ahead without a bound method object as a separate step. Depth above the start runs 1, 2, 4,
  // and CALL_METHOD 2 takes off 3 to leave the result. Starred or keyword arguments go the general
  // way below.
  if (simple && N(c, func)->kind == N_ATTR) {
    expr(c, N(c, func)->a);
    set_line(c, line);
    emit(c, OPC_LOAD_METHOD, add_to(c, c->u->names, N(c, func)->v), 1);
    for (int32_t a = args; a; a = N(c, a)->next) expr(c, N(c, a)->a);
    set_line(c, line);
    emit(c, OPC_CALL_METHOD, argc, -(int)argc - 1);
    return;
  }
  Unit* u = c->u;
  if (!args && N(c, func)->kind == N_NAME && str_eq_c(N(c, func)->v, "super") && u->is_function &&
      list_len(u->varnames) > 0 && (u->argcount > 0 || (u->flags & CO_VARARGS))) {
    // super() with no arguments: the class cell and the first argument
    Value cls = str_from_c("__class__");
    // The class cell is there only if the scope analysis made __class__ free in this function and
    // an enclosing unit provides it. Otherwise control falls through to an ordinary call of super
    // with no arguments.
    int32_t d = cls ? deref_index(u, cls) : -1;
    if (d >= 0) {
      expr(c, func);
      emit(c, OPC_LOAD_DEREF, (uint32_t)d, 1);
      // The parameter is loaded through name_op and not by slot: when a nested function captures
      // it, its current value is in a cell and no longer in the local slot.
      name_op(c, list_items(u->varnames)[0], A_LOAD);
      set_line(c, line);
      emit(c, OPC_CALL, 2, -2);
      return;
    }
  }
  expr(c, func);
  call_args(c, args, 0, line);
}

// Inline comprehension: result container below the iterators.
void comprehension(C* c, int32_t e, Opcode build, Opcode add, bool gen = false, bool from_arg = false) {
  // Compiles the loops straight into the current unit. The stack is the container, then one
  // iterator for each for clause, then the element. With gen there is no container and each
  // element is yielded; with from_arg the first iterator comes from local slot 0, as set up by
  // genexp.
  Node* n = N(c, e);
  int32_t elt = n->a, val = n->kind == N_DICTCOMP ? n->b : 0;
  int32_t gens = n->kind == N_DICTCOMP ? n->c : n->b;
  // fresh slots for every name the targets bind
  Value names = list_new(0);
  if (!names) { c->failed = true; return; }
  for (int32_t g = gens; g; g = N(c, g)->next) collect_target(c, N(c, g)->a, names);
  // Remembers the length of the shadow list so that the end of the comprehension can take off just
  // the names it added.
  uint32_t shadow_len = list_len(c->u->shadow);
  if (!gen) emit(c, build, 0, 1);
  uint32_t tops[64], ends[64];
  uint32_t k = 0;
  for (int32_t g = gens; g && !c->failed; g = N(c, g)->next) {
    if (k >= 64) { fail_syntax(c, "too many statically nested blocks", N(c, g)->line); return; }
    if (from_arg && k == 0) emit(c, OPC_LOAD_FAST, 0, 1);  // the iterator passed in as .0
    else expr(c, N(c, g)->b);
    // The targets start to hide outer names only after the first iterable is compiled, so [x for x
    // in x] reads the outer x in its iterable and the new one everywhere else.
    if (k == 0) {
      // the first iterable is evaluated outside; the names become local from here on
      for (uint32_t i = 0; i < list_len(names); i++) {
        Value nm = list_items(names)[i];
        if (from_arg && deref_index(c->u, nm) >= 0) continue;  // a cell of its own scope
        // The slot is appended directly and not looked up, so a comprehension variable gets a slot
        // of its own even when the function already has a local of that name, and the outer
        // variable keeps its value. It works in module code too, where other names go by name.
        uint32_t slot = list_len(c->u->varnames);
        if (!list_push(c->u->varnames, nm) || !list_push(c->u->shadow, nm) || !list_push(c->u->shadow, make_small((int32_t)slot))) { c->failed = true; return; }
      }
    }
    emit(c, OPC_GET_ITER, 0, 0);
    // tops and ends hold the same index, that of FOR_ITER. One use is as the target of the
    // backward jump, the other as the instruction whose exit address is patched once it is known.
    tops[k] = here(c);
    ends[k] = here(c);
    emit(c, OPC_FOR_ITER, 0, 1);
    store(c, N(c, g)->a);
    for (int32_t cond = N(c, g)->c; cond; cond = N(c, cond)->next) {
      expr(c, cond);
      // A false condition goes back to FOR_ITER of the clause it belongs to, so the next item of
      // that clause is tried.
      emit(c, OPC_POP_JUMP_IF_FALSE, tops[k], -1);
    }
    k++;
  }
  expr(c, elt);
  if (val) expr(c, val);
  if (gen) {
    // The yield replaces the element with whatever value is sent in, and a comprehension has no
    // use for that, so it is popped.
    emit(c, OPC_YIELD_VALUE, 0, 0);
    emit(c, OPC_POP_TOP, 0, -1);
  } else {
    // The argument tells how deep the container lies once the element is off the stack. One for
    // clause leaves one iterator above it, giving 2; two clauses give 3. A dict entry pops a key
    // and a value, so its effect is -2.
    emit(c, add, k + 1, val ? -2 : -1);
  }
  // Closes the loops from the inside out. With two clauses the exit of the inner FOR_ITER lands on
  // the jump back to the outer one, and the exit of the outer lands behind the whole
  // comprehension.
  while (k-- > 0) {
    emit(c, OPC_JUMP, tops[k], 0);
    patch(c, ends[k], here(c));
    c->u->depth--;  // the iterator is gone after FOR_ITER ends
  }
  list_truncate(c->u->shadow, shadow_len);
}

void function_body(C* c, int32_t e, Value name, int32_t params, int32_t body, bool is_lambda);
void genexp(C* c, int32_t e);

void expr(C* c, int32_t e) {
  if (c->failed || !e) return;
  // Bounds recursion of the compiler itself: a fixed nesting limit plus a check of the native
  // stack that is left. Deep nesting then ends as a Python recursion error and not as a crash of
  // the process. Each way out of this function must bring nest back down.
  if (++c->nest > 1000 || !native_room()) {
    c->nest--;
    c->failed = true;
    raise_recursion();
    return;
  }
  Node* n = N(c, e);
  switch (n->kind) {
    case N_CONST: load_const(c, n->v); break;
    case N_NAME: name_op(c, n->v, A_LOAD); break;
    case N_BINOP: {
      uint8_t op = n->op;
      int32_t b = n->b;
      uint32_t line = n->line;
      // Tells the instruction that its left operand is itself the result of an addition. In a + b
      // + c the outer + is marked; in a + (b + c) it is not, as only the left side is looked at.
      bool left_sum = op == OP_ADD && N(c, n->a)->kind == N_BINOP && N(c, n->a)->op == OP_ADD;
      expr(c, n->a);
      expr(c, b);
      set_line(c, line);
      emit(c, OPC_BINARY, op | (left_sum ? BINARY_LEFT_SUM : 0), -1);
      break;
    }
    case N_UNARY: {
      uint8_t op = n->op;
      uint32_t line = n->line;
      expr(c, n->a);
      set_line(c, line);
      emit(c, OPC_UNARY, op, 0);
      break;
    }
    case N_BOOLOP: {
      bool is_or = n->op;
      Value patches = list_new(0);
      if (!patches) { c->failed = true; break; }
      for (int32_t x = n->a; x; x = N(c, x)->next) {
        expr(c, x);
        if (N(c, x)->next) {
          if (!list_push(patches, make_small((int32_t)here(c)))) { c->failed = true; break; }
          // The jump keeps the deciding operand as the result, while falling through pops it
          // before the next operand is evaluated. The depth counted is that of the fall-through
          // path. a and b and c has two such jumps, both patched to the end.
          emit(c, is_or ? OPC_JUMP_IF_TRUE_OR_POP : OPC_JUMP_IF_FALSE_OR_POP, 0, -1);
        }
      }
      for (uint32_t i = 0; i < list_len(patches); i++) patch(c, (uint32_t)small_val(list_items(patches)[i]), here(c));
      break;
    }
    case N_COMPARE: {
      int32_t ops = n->b;
      uint32_t line = n->line;
      expr(c, n->a);
      if (!N(c, ops)->next) {
        expr(c, N(c, ops)->a);
        set_line(c, line);
        emit(c, OPC_COMPARE, N(c, ops)->op, -1);
        break;
      }
      Value patches = list_new(0);
      if (!patches) { c->failed = true; break; }
      for (int32_t o = ops; o; o = N(c, o)->next) {
        expr(c, N(c, o)->a);
        set_line(c, line);
        // Trace of a < b < c: after b the stack is a b, duplicating gives a b b, and ROT_THREE
        // gives b a b. COMPARE uses up a b and leaves b with the result. If that is true it is
        // popped and c is compared with the saved b, so b is evaluated once.
        if (N(c, o)->next) {
          emit(c, OPC_DUP_TOP, 0, 1);
          emit(c, OPC_ROT_THREE, 0, 0);
          emit(c, OPC_COMPARE, N(c, o)->op, -1);
          if (!list_push(patches, make_small((int32_t)here(c)))) { c->failed = true; break; }
          emit(c, OPC_JUMP_IF_FALSE_OR_POP, 0, -1);
        } else {
          emit(c, OPC_COMPARE, N(c, o)->op, -1);
        }
      }
      uint32_t jend = here(c);
      emit(c, OPC_JUMP, 0, 0);
      // Landing place for a comparison that failed midway. The saved middle operand still lies
      // under the false result, so the two are swapped and the operand is popped. A chain that ran
      // to its end has no such operand and jumps past this.
      uint32_t cleanup = here(c);
      emit(c, OPC_ROT_TWO, 0, 0);
      emit(c, OPC_POP_TOP, 0, -1);
      patch(c, jend, here(c));
      for (uint32_t i = 0; i < list_len(patches); i++) patch(c, (uint32_t)small_val(list_items(patches)[i]), cleanup);
      break;
    }
    case N_CALL: call(c, e); break;
    case N_ATTR: {
      Value name = n->v;
      uint32_t line = n->line;
      expr(c, n->a);
      set_line(c, line);
      emit(c, OPC_LOAD_ATTR, add_to(c, c->u->names, name), 0);
      break;
    }
    case N_SUBSCR: {
      int32_t idx = n->b;
      uint32_t line = n->line;
      expr(c, n->a);
      expr(c, idx);
      set_line(c, line);
      emit(c, OPC_SUBSCR, 0, -1);
      break;
    }
    case N_SLICE: {
      int32_t lo = n->a, hi = n->b, st = n->c;
      // A bound left out is None. A missing step is told by the count: two values are used and not
      // three.
      if (lo) expr(c, lo); else load_const(c, V_NONE);
      if (hi) expr(c, hi); else load_const(c, V_NONE);
      if (st) { expr(c, st); emit(c, OPC_BUILD_SLICE, 3, -2); }
      else emit(c, OPC_BUILD_SLICE, 2, -1);
      break;
    }
    case N_TUPLE: case N_LIST: case N_SET: {
      uint8_t kind = n->kind;
      uint32_t k = 0;
      for (int32_t x = n->a; x; x = N(c, x)->next, k++) {
        if (N(c, x)->kind == N_STARRED) { fail_syntax(c, "can use starred expression only as assignment target", N(c, x)->line); break; }
        expr(c, x);
      }
      // The k items are replaced by one container. For an empty display k is 0 and the depth rises
      // by 1.
      emit(c, kind == N_TUPLE ? OPC_BUILD_TUPLE : kind == N_LIST ? OPC_BUILD_LIST : OPC_BUILD_SET, k, 1 - (int)k);
      break;
    }
    case N_DICT: {
      uint32_t k = 0;
      for (int32_t x = n->a; x; x = N(c, x)->next, k++) { expr(c, N(c, x)->a); expr(c, N(c, x)->b); }
      emit(c, OPC_BUILD_MAP, k, 1 - 2 * (int)k);
      break;
    }
    case N_LISTCOMP: case N_DICTCOMP: case N_SETCOMP: {
      uint8_t k = n->kind;
      Opcode build = k == N_LISTCOMP ? OPC_BUILD_LIST : k == N_DICTCOMP ? OPC_BUILD_MAP : OPC_BUILD_SET;
      Opcode add = k == N_LISTCOMP ? OPC_LIST_APPEND : k == N_DICTCOMP ? OPC_MAP_ADD : OPC_SET_ADD;
      // Negative means the scan failed. Any other nonzero result sends the comprehension through
      // genexp, which gives it a function of its own; 0 lets it run inline in this unit.
      int own = comp_needs_scope(c->ast, e, c->filename);
      if (own < 0) { c->failed = true; break; }
      // class bodies keep comprehensions out of the class namespace, as CPython 3.11
      if (own || c->u->is_class) genexp(c, e);
      else comprehension(c, e, build, add);
      break;
    }
    case N_IFEXP: {
      int32_t body = n->b, other = n->c;
      expr(c, n->a);
      uint32_t jf = here(c);
      emit(c, OPC_POP_JUMP_IF_FALSE, 0, -1);
      expr(c, body);
      uint32_t je = here(c);
      emit(c, OPC_JUMP, 0, 0);
      // Either branch leaves one value but only one of them runs, so the value counted for the
      // first branch is taken off before the second is compiled.
      c->u->depth--;
      patch(c, jf, here(c));
      expr(c, other);
      patch(c, je, here(c));
      break;
    }
    case N_LAMBDA: {
      static const char lambda_name[] = "<lambda>";
      Value name = str_from_c(lambda_name);
      if (!name) { c->failed = true; break; }
      function_body(c, e, name, n->a, n->b, true);
      break;
    }
    case N_STARRED: fail_syntax(c, "can use starred expression only as assignment target", n->line); break;
    case N_GENEXP: genexp(c, e); break;
    case N_YIELD: case N_YIELDFROM: {
      // Generator expressions pass this test in module code too, because genexp compiles them in a
      // function unit.
      if (!c->u->is_function) { fail_syntax(c, "'yield' outside function", n->line); break; }
      uint8_t kind = n->kind;
      uint32_t line = n->line;
      if (n->a) expr(c, n->a); else load_const(c, V_NONE);
      set_line(c, line);
      if (kind == N_YIELD) {
        emit(c, OPC_YIELD_VALUE, 0, 0);
      } else {
        emit(c, OPC_GET_ITER, 1, 0);
        // The first thing sent to the inner iterator is None, as there has been no send yet.
        // YIELD_FROM works with the iterator and this value and leaves one result in place of the
        // two.
        load_const(c, V_NONE);
        emit(c, OPC_YIELD_FROM, 0, -1);
      }
      break;
    }
    default: fail_syntax(c, "invalid syntax", n->line); break;
  }
  c->nest--;
}

// Names the kind of expression for the messages about bad targets in assignment, del and augmented
// assignment.
const char* target_what(C* c, int32_t t) {
  switch (N(c, t)->kind) {
    case N_CALL: return "function call";
    case N_CONST: {
      Value v = N(c, t)->v;
      if (v == V_NONE) return "None";
      if (v == V_TRUE) return "True";
      if (v == V_FALSE) return "False";
      if (v == V_ELLIPSIS) return "ellipsis";
      return "literal";
    }
    case N_BINOP: case N_UNARY: return "expression";
    case N_BOOLOP: return "expression";
    case N_COMPARE: return "comparison";
    case N_LAMBDA: return "lambda";
    case N_IFEXP: return "conditional expression";
    case N_LISTCOMP: return "list comprehension";
    case N_DICTCOMP: return "dict comprehension";
    case N_SETCOMP: return "set comprehension";
    case N_GENEXP: return "generator expression";
    case N_DICT: return "dict literal";
    case N_SET: return "set display";
    case N_YIELD: case N_YIELDFROM: return "yield expression";
    default: return "expression";
  }
}

// Emits the store of the value on top of the stack. For an attribute the object is evaluated above
// that value, and for a subscript the object and then the index, so the right-hand side runs
// before the parts of the target. Depth drops by 1, 2 or 3 accordingly.
void store(C* c, int32_t t) {
  if (c->failed) return;
  Node* n = N(c, t);
  switch (n->kind) {
    case N_NAME: name_op(c, n->v, A_STORE); break;
    case N_ATTR: {
      Value name = n->v;
      expr(c, n->a);
      emit(c, OPC_STORE_ATTR, add_to(c, c->u->names, name), -2);
      break;
    }
    case N_SUBSCR: {
      int32_t idx = n->b;
      expr(c, n->a);
      expr(c, idx);
      emit(c, OPC_STORE_SUBSCR, 0, -3);
      break;
    }
    case N_TUPLE: case N_LIST: {
      uint32_t k = 0, star = 0xFFFFFFFF;
      for (int32_t x = n->a; x; x = N(c, x)->next, k++) {
        if (N(c, x)->kind == N_STARRED) {
          if (star != 0xFFFFFFFF) { fail_syntax(c, "multiple starred expressions in assignment", N(c, x)->line); return; }
          star = k;
        }
      }
      // A star is encoded as the number of targets before it, with the number after it shifted up
      // by 12 bits. For a, *b, c, d that is 1 before and 2 after: 1 | 2 << 12 = 8193. One value
      // becomes k = 4, so the depth grows by 3.
      if (star == 0xFFFFFFFF) emit(c, OPC_UNPACK_SEQUENCE, k, (int)k - 1);
      else emit(c, OPC_UNPACK_EX, star | ((k - star - 1) << 12), (int)k - 1);
      // The targets are stored from left to right, each taking the top of the stack, so unpacking
      // has to leave the leftmost value on top.
      for (int32_t x = N(c, t)->a; x; x = N(c, x)->next) store(c, N(c, x)->kind == N_STARRED ? N(c, x)->a : x);
      break;
    }
    case N_STARRED: fail_syntax(c, "starred assignment target must be in a list or tuple", n->line); break;
    default: {
      // For a constant or a call the user probably meant a comparison, so the message suggests ==.
      Value m = str_fmt(n->kind == N_CONST || n->kind == N_CALL ? "cannot assign to %s here. Maybe you meant '==' instead of '='?" : "cannot assign to %s", target_what(c, t));
      if (m) fail_syntax(c, str_data(m), n->line);
      else c->failed = true;
      break;
    }
  }
}

// Emits the deletion of a target. A tuple or list is taken apart at compile time and its parts are
// deleted from left to right; nothing is unpacked at run time.
void del_target(C* c, int32_t t) {
  Node* n = N(c, t);
  switch (n->kind) {
    case N_NAME: name_op(c, n->v, A_DEL); break;
    case N_ATTR: {
      Value name = n->v;
      expr(c, n->a);
      emit(c, OPC_DELETE_ATTR, add_to(c, c->u->names, name), -1);
      break;
    }
    case N_SUBSCR: {
      int32_t idx = n->b;
      expr(c, n->a);
      expr(c, idx);
      emit(c, OPC_DELETE_SUBSCR, 0, -2);
      break;
    }
    case N_TUPLE: case N_LIST:
      for (int32_t x = n->a; x; x = N(c, x)->next) del_target(c, x);
      break;
    default: {
      Value m = str_fmt("cannot delete %s", target_what(c, t));
      if (m) fail_syntax(c, str_data(m), n->line);
      else c->failed = true;
    }
  }
}

// ---- functions

bool unit_init(C* c, Unit* u, Value name, Value qualname, bool is_function, uint32_t line) {
  // Zeroing sets the counters, flags, loops and blocks to their empty state. cur_line stays 0,
  // which no source line has, so the first set_line always adds an entry.
  memset(u, 0, sizeof *u);
  u->code = raw_new(64 * 4);
  u->lines = raw_new(16 * 8);
  u->consts = list_new(0);
  u->names = list_new(0);
  u->varnames = list_new(0);
  u->globals_decl = list_new(0);
  u->locals_set = list_new(0);
  u->shadow = list_new(0);
  u->cellvars = list_new(0);
  u->freevars = list_new(0);
  if (!u->code || !u->lines || !u->consts || !u->names || !u->varnames || !u->globals_decl || !u->locals_set ||
      !u->shadow || !u->cellvars || !u->freevars) {
    c->failed = true;
    return false;
  }
  u->name = name;
  u->qualname = qualname;
  u->is_function = is_function;
  u->firstline = line;
  u->cur_line = 0;
  return true;
}

// Turns a finished unit into a code object: the growing lists become tuples and the counts are
// copied over. It returns 0 if anything failed, so callers restore c->u first and then test the
// result.
Value unit_finish(C* c, Unit* u) {
  if (c->failed) return 0;
  Value code = heap_alloc(K_CODE, sizeof(Code));
  if (!code) { c->failed = true; raise_memory(); return 0; }
  Value consts = tuple_from(list_items(u->consts), list_len(u->consts));
  Value names = consts ? tuple_from(list_items(u->names), list_len(u->names)) : 0;
  Value varnames = names ? tuple_from(list_items(u->varnames), list_len(u->varnames)) : 0;
  Value cells = varnames ? list_new(0) : 0;
  if (!cells) { c->failed = true; return 0; }
  for (uint32_t i = 0; i < list_len(u->cellvars); i++) list_push(cells, list_items(u->cellvars)[i]);
  for (uint32_t i = 0; i < list_len(u->freevars); i++) list_push(cells, list_items(u->freevars)[i]);
  Value cellnames = tuple_from(list_items(cells), list_len(cells));
  if (!cellnames) { c->failed = true; return 0; }
  uint32_t nnames = tuple_len(names);
  // One cache entry for each name in names, found by the same index. Code that uses no names has
  // no cache.
  Value cache = nnames ? raw_new(nnames * (uint32_t)sizeof(NameCache)) : 0;
  if (nnames && !cache) {
    c->failed = true;
    return 0;
  }
  Code* co = as<Code>(code);
  co->name = u->name;
  co->qualname = u->qualname;
  co->filename = c->filename;
  co->consts = consts;
  co->names = names;
  co->varnames = varnames;
  co->cellnames = cellnames;
  co->cache = cache;
  co->code = u->code;
  co->ncode = u->n;
  co->lines = u->lines;
  co->nlines = u->nlines;
  co->argcount = u->argcount;
  co->kwonlycount = u->kwonly;
  co->nlocals = (uint16_t)list_len(u->varnames);
  co->ncells = (uint16_t)list_len(u->cellvars);
  co->nfree = (uint16_t)list_len(u->freevars);
  // Leaves eight slots beyond the deepest stack that was tracked.
  co->stacksize = (uint16_t)(u->maxdepth + 8);
  co->flags = u->flags;
  co->firstline = u->firstline;
  co->nblocks = 0;  // frames of code without try or with need no room for handler blocks
  const uint32_t* words = (const uint32_t*)raw_data(u->code);
  for (uint32_t i = 0; i < u->n && !co->nblocks; i++) {
    Opcode op = (Opcode)(words[i] & 0xFF);
    if (op == OPC_SETUP_EXCEPT || op == OPC_SETUP_FINALLY || op == OPC_SETUP_WITH) co->nblocks = MAX_BLOCKS;
  }
  // The counts are held in 16 bits, so a function with more locals, cells or stack than this is
  // refused before its code object can be used.
  if (list_len(u->varnames) > 60000 || u->maxdepth > 60000 || list_len(cells) > 60000) { c->failed = true; raise_memory(); return 0; }
  // Bytes of a frame: the header, the slots and the operand stack, then the handler blocks,
  // rounded up to a multiple of 8. 201 bytes would become 208. It comes after the counts are set,
  // since frame_nslots works from the code object.
  co->frame_bytes = (uint32_t)((sizeof(Frame) + ((uint64_t)frame_nslots(co) + co->stacksize) * sizeof(Value) +
                                co->nblocks * sizeof(Block) + 7) &
                               ~(uint64_t)7);
  // Marks functions with positional parameters alone: no keyword-only or starred ones, no cells or
  // free variables, and neither generator, module nor class body.
  if (!co->kwonlycount && !co->ncells && !co->nfree &&
      !(co->flags & (CO_VARARGS | CO_VARKW | CO_GENERATOR | CO_MODULE | CO_CLASS)))
    co->flags |= CO_PLAIN;
  return code;
}

// Cells and free variables of a new scope from its analysis and what the
// enclosing scopes hold in cells.
bool scope_setup(C* c, Unit* u, Unit* outer, ScopeInfo* si, bool is_class, uint32_t line) {
  u->locals_set = si->locals;
  u->globals_decl = si->globals;
  Value cls = str_from_c("__class__");
  if (!cls) { c->failed = true; return false; }
  if (is_class) {
    // __class__ is the one cell a class body owns, and only if something nested needs it. Other
    // names of the body get no cell, because methods don't see class variables as enclosing
    // variables.
    if (in_list(si->nested_free, cls) && !list_push(u->cellvars, cls)) { c->failed = true; return false; }
  } else {
    for (uint32_t i = 0; i < list_len(si->locals); i++) {
      Value nm = list_items(si->locals)[i];
      // A local becomes a cell as soon as a nested scope uses it. This has to be settled before
      // the body is compiled, or earlier uses of the name would go to a plain slot and later ones
      // to the cell.
      if (in_list(si->nested_free, nm) && !list_push(u->cellvars, nm)) { c->failed = true; return false; }
    }
  }
  for (uint32_t i = 0; i < list_len(si->free); i++) {
    Value nm = list_items(si->free)[i];
    // The enclosing unit must already hold the name in a cell, its own or one passed on to it. If
    // it doesn't, a nonlocal name is an error, while an ordinary one is left out of freevars and
    // is then compiled by name_op as a global.
    bool avail = outer && (outer->is_function || outer->is_class) && deref_index(outer, nm) >= 0;
    if (avail) {
      if (!list_push(u->freevars, nm)) { c->failed = true; return false; }
    } else if (in_list(si->nonlocals, nm)) {
      Value m = str_fmt("no binding for nonlocal '%S' found", nm);
      if (m) fail_syntax(c, str_data(m), line);
      else c->failed = true;
      return false;
    }
  }
  return true;
}

// Pushes the tuple of cells a nested scope takes along; the MAKE_FUNCTION flag.
uint32_t closure_tuple(C* c, Value code) {
  Code* co = as<Code>(code);
  uint32_t nfree = co->nfree;
  if (!nfree) return 0;
  for (uint32_t i = 0; i < nfree; i++) {
    Value nm = tuple_items(as<Code>(code)->cellnames)[co->ncells + i];
    int32_t d = deref_index(c->u, nm);
    if (d < 0) { fail_syntax(c, "internal error: missing cell", c->u->cur_line); return 0; }
    emit(c, OPC_LOAD_CLOSURE, (uint32_t)d, 1);
  }
  emit(c, OPC_BUILD_TUPLE, nfree, 1 - (int)nfree);
  return 4;
}

// A function g inside f becomes f.<locals>.g, a method m of class A becomes A.m, and at module
// level the plain name is used.
Value nested_qualname(C* c, Value name) {
  Unit* u = c->u;
  if (u->is_function) return str_fmt("%S.<locals>.%S", u->qualname, name);
  if (u->is_class) return str_fmt("%S.%S", u->qualname, name);
  return name;
}

void function_body(C* c, int32_t e, Value name, int32_t params, int32_t body, bool is_lambda) {
  uint32_t line = N(c, e)->line;
  // defaults, evaluated in the enclosing scope
  uint32_t ndef = 0, nkw = 0;
  // Defaults are compiled before the switch to the new unit, so they run once, when the def
  // statement does. Positional defaults become a tuple, keyword-only ones a dict keyed by
  // parameter name, in the stack order MAKE_FUNCTION takes them.
  for (int32_t p = params; p; p = N(c, p)->next)
    if (N(c, p)->a && N(c, p)->flags == PK_POS) { expr(c, N(c, p)->a); ndef++; }
  if (ndef) emit(c, OPC_BUILD_TUPLE, ndef, 1 - (int)ndef);
  for (int32_t p = params; p; p = N(c, p)->next)
    if (N(c, p)->a && N(c, p)->flags == PK_KWONLY) { load_const(c, N(c, p)->v); expr(c, N(c, p)->a); nkw++; }
  if (nkw) emit(c, OPC_BUILD_MAP, nkw, 1 - 2 * (int)nkw);
  if (c->failed) return;
  Value qual = nested_qualname(c, name);
  if (!qual) { c->failed = true; return; }
  ScopeInfo si;
  if (!scope_scan(c->ast, e, &si, c->filename)) { c->failed = true; return; }
  // A parameter is a local by definition, so declaring it global as well is a contradiction.
  for (uint32_t i = 0; i < list_len(si.globals); i++) {
    Value g = list_items(si.globals)[i];
    for (int32_t p = params; p; p = N(c, p)->next)
      if (str_eq(N(c, p)->v, g)) {
        Value m = str_fmt("name '%S' is parameter and global", g);
        if (m) fail_syntax(c, str_data(m), line);
        else c->failed = true;
        return;
      }
  }
  Unit* outer = c->u;
  Unit u;
  if (!unit_init(c, &u, name, qual, true, line)) return;
  // The new unit lives on the native stack, so c->u has to point back to the outer one on each way
  // out, the failing ones included.
  c->u = &u;
  if (!scope_setup(c, &u, outer, &si, false, line)) { c->u = outer; return; }
  if (si.has_yield) u.flags |= CO_GENERATOR;
  // parameters: positional, keyword-only, *args, **kwargs
  for (int k = 0; k < 4; k++) {
    // Slots follow this order and not the source order. def f(a, *r, k=1, **w) gets a, k, r, w in
    // slots 0 to 3, with argcount and kwonly both 1.
    static const uint16_t order[4] = {PK_POS, PK_KWONLY, PK_VARARG, PK_VARKW};
    for (int32_t p = params; p; p = N(c, p)->next) {
      if (N(c, p)->flags != order[k]) continue;
      add_to(c, u.varnames, N(c, p)->v);
      if (k == 0) u.argcount++;
      else if (k == 1) u.kwonly++;
      else if (k == 2) u.flags |= CO_VARARGS;
      else u.flags |= CO_VARKW;
    }
  }
  // parameters that live in cells move there first
  for (uint32_t i = 0; i < list_len(u.varnames); i++) {
    // The call puts arguments into local slots, but name_op goes to the cell for a captured
    // parameter. Without this copy at the start of the body the cell would be read while empty.
    int32_t d = deref_index(&u, list_items(u.varnames)[i]);
    if (d >= 0) {
      emit(c, OPC_LOAD_FAST, i, 1);
      emit(c, OPC_STORE_DEREF, (uint32_t)d, -1);
    }
  }
  int saved_nest = c->nest;
  // Each body gets the full nesting allowance, and the outer count is restored afterwards. The
  // native stack check in expr still covers the nesting of functions in functions.
  c->nest = 0;
  if (is_lambda) {
    set_line(c, N(c, body)->line);
    expr(c, body);
    emit(c, OPC_RETURN_VALUE, 0, -1);
  } else {
    stmts(c, body);
    // A body that runs off its end returns None. The pair is emitted after an explicit return too,
    // where it is simply not reached.
    load_const(c, V_NONE);
    emit(c, OPC_RETURN_VALUE, 0, -1);
  }
  c->nest = saved_nest;
  Value code = unit_finish(c, &u);
  c->u = outer;
  if (!code) return;
  uint32_t clo = closure_tuple(c, code);
  load_const(c, code);
  // The flags tell which optional values lie under the code: 1 the positional defaults, 2 the
  // keyword defaults, 4 the cells. With defaults and cells the argument is 5, and three values
  // turn into one function, an effect of -2.
  emit(c, OPC_MAKE_FUNCTION, (ndef ? 1 : 0) | (nkw ? 2 : 0) | clo, -(int)(ndef ? 1 : 0) - (nkw ? 1 : 0) - (clo ? 1 : 0));
}

// A generator expression: a generator function of one argument, the iterator
// of its first iterable (evaluated here), called at once.
void genexp(C* c, int32_t e) {
  uint32_t line = N(c, e)->line;
  uint8_t kind = N(c, e)->kind;
  int32_t gens = kind == N_DICTCOMP ? N(c, e)->c : N(c, e)->b;
  // The first iterable and its iterator are made in the enclosing unit, so an error there appears
  // where the expression is written and not when the first item is asked for.
  expr(c, N(c, gens)->b);
  emit(c, OPC_GET_ITER, 0, 0);
  if (c->failed) return;
  Value name = str_from_c(kind == N_GENEXP ? "<genexpr>" : kind == N_LISTCOMP ? "<listcomp>" : kind == N_SETCOMP ? "<setcomp>" : "<dictcomp>");
  Value qual = name ? nested_qualname(c, name) : 0;
  // A leading dot can't occur in a Python name, so this parameter can't clash with a variable. It
  // has to be slot 0, which is where comprehension loads the iterator from.
  Value arg = str_from_c(".0");
  if (!qual || !arg) { c->failed = true; return; }
  ScopeInfo si;
  if (!scope_scan(c->ast, e, &si, c->filename)) { c->failed = true; return; }
  Unit* outer = c->u;
  Unit u;
  if (!unit_init(c, &u, name, qual, true, line)) return;
  c->u = &u;
  if (!scope_setup(c, &u, outer, &si, false, line)) { c->u = outer; return; }
  u.argcount = 1;
  add_to(c, u.varnames, arg);
  set_line(c, line);
  if (kind == N_GENEXP) {
    u.flags |= CO_GENERATOR;
    comprehension(c, e, OPC_NOP, OPC_NOP, true, true);
    load_const(c, V_NONE);
  } else {
    Opcode build = kind == N_LISTCOMP ? OPC_BUILD_LIST : kind == N_DICTCOMP ? OPC_BUILD_MAP : OPC_BUILD_SET;
    Opcode add = kind == N_LISTCOMP ? OPC_LIST_APPEND : kind == N_DICTCOMP ? OPC_MAP_ADD : OPC_SET_ADD;
    // Here the new function builds the whole container and leaves it on its stack, and the shared
    // RETURN_VALUE below hands it back. The generator form loads None for that return.
    comprehension(c, e, build, add, false, true);
  }
  emit(c, OPC_RETURN_VALUE, 0, -1);
  Value code = unit_finish(c, &u);
  c->u = outer;
  if (!code) return;
  uint32_t clo = closure_tuple(c, code);
  load_const(c, code);
  emit(c, OPC_MAKE_FUNCTION, clo, clo ? -1 : 0);
  // The iterator was pushed before the function, but a call wants the callee below its argument.
  // After the swap CALL 1 leaves the generator or the finished container.
  emit(c, OPC_ROT_TWO, 0, 0);
  emit(c, OPC_CALL, 1, -1);
}

void class_def(C* c, int32_t s) {
  Node* n = N(c, s);
  uint32_t line = n->line;
  Value name = n->v;
  int32_t args = n->a, body = n->b, decos = n->c;
  // Decorators are evaluated from the top down before the class is built and stay on the stack
  // beneath it. The loop at the end emits one call for each, so the nearest decorator is applied
  // first and the topmost last.
  for (int32_t d = decos; d; d = N(c, d)->next) expr(c, N(c, d)->a);
  set_line(c, line);
  emit(c, OPC_LOAD_BUILD_CLASS, 0, 1);
  Value qual = nested_qualname(c, name);
  if (!qual) { c->failed = true; return; }
  ScopeInfo si;
  if (!scope_scan(c->ast, s, &si, c->filename)) { c->failed = true; return; }
  Unit* outer = c->u;
  Unit u;
  if (!unit_init(c, &u, name, qual, false, line)) return;
  c->u = &u;
  u.is_class = true;
  u.flags |= CO_CLASS;
  if (!scope_setup(c, &u, outer, &si, true, line)) { c->u = outer; return; }
  Value modname = str_from_c("__name__"), modattr = str_from_c("__module__"), qualattr = str_from_c("__qualname__");
  if (!modname || !modattr || !qualattr) { c->failed = true; c->u = outer; return; }
  set_line(c, line);
  // Before the body's own statements the class namespace gets __module__, copied from the name
  // __name__, and __qualname__. Statements in the body may overwrite both.
  emit(c, OPC_LOAD_NAME, add_to(c, u.names, modname), 1);
  emit(c, OPC_STORE_NAME, add_to(c, u.names, modattr), -1);
  load_const(c, qual);
  emit(c, OPC_STORE_NAME, add_to(c, u.names, qualattr), -1);
  stmts(c, body);
  // The body's result tells the class builder about the cell. The one cell a class can own is
  // __class__, so index 0 is right; without it None is returned.
  if (list_len(u.cellvars)) {
    u.flags |= CO_NEEDS_CLASS_CELL;
    emit(c, OPC_LOAD_CLOSURE, 0, 1);
  } else {
    load_const(c, V_NONE);
  }
  emit(c, OPC_RETURN_VALUE, 0, -1);
  Value code = unit_finish(c, &u);
  c->u = outer;
  if (!code) return;
  uint32_t clo = closure_tuple(c, code);
  load_const(c, code);
  emit(c, OPC_MAKE_FUNCTION, clo, clo ? -1 : 0);
  load_const(c, name);
  // The two values already on the stack are the body function and the class name. class A(B)
  // therefore becomes a call of the builder with three arguments.
  call_args(c, args, 2, line);
  for (int32_t d = decos; d; d = N(c, d)->next) emit(c, OPC_CALL, 1, -1);
  name_op(c, name, A_STORE);
}

// ---- statements

void loop_break_chain(C* c, Loop* l, uint32_t target) {
  uint32_t at = l->break_chain;
  while (at && !c->failed) {
    uint32_t* code = (uint32_t*)raw_data(c->u->code);
    // The link must be read before patch overwrites it. With breaks at 10 and 25, break_chain is
    // 26, the jump at 25 holds 11 and the one at 10 holds 0, which ends the walk.
    uint32_t next = code[at - 1] >> 8;
    patch(c, at - 1, target);
    at = next;
  }
}

bool push_fb(C* c, uint8_t type, int32_t node, uint32_t line) {
  Unit* u = c->u;
  if (u->nfb >= MAX_FBLOCKS) { fail_syntax(c, "too many statically nested blocks", line); return false; }
  u->fb[u->nfb++] = FBlock{type, node};
  return true;
}

void clear_handler_name(C* c, int32_t name_node) {
  if (!name_node) return;
  // None is stored first so that the deletion works even if the handler's body has already deleted
  // the name.
  load_const(c, V_NONE);
  name_op(c, N(c, name_node)->v, A_STORE);
  name_op(c, N(c, name_node)->v, A_DEL);
}

// Code that leaves the blocks above `down_to` early (break, continue, return).
void unwind_fblocks(C* c, int down_to, bool) {
  Unit* u = c->u;
  // Goes from the innermost block outwards, so cleanups run in the reverse of the order in which
  // the blocks were entered. The block list itself stays as it was, since the statements after the
  // jump are still inside these blocks.
  for (int i = u->nfb - 1; i >= down_to && !c->failed; i--) {
    FBlock fb = u->fb[i];
    switch (fb.type) {
      case FB_FOR:
        emit(c, OPC_POP_TOP, 0, -1);
        // The pop happens on the path that leaves. Code compiled after the break or return still
        // has the iterator on its stack, so the tracked depth is put back; the with case does the
        // same for its exit function.
        u->depth++;
        break;
      case FB_TRY_EXCEPT: emit(c, OPC_POP_BLOCK, 0, 0); break;
      case FB_HANDLER:
        emit(c, OPC_POP_EXCEPT, 0, 0);
        clear_handler_name(c, fb.node);
        break;
      case FB_FINALLY_END: emit(c, OPC_POP_EXCEPT, 0, 0); break;
      case FB_WITH:
        emit(c, OPC_POP_BLOCK, 0, 0);
        emit(c, OPC_WITH_EXIT, 0, -1);
        u->depth++;
        break;
      case FB_FINALLY_TRY: {
        emit(c, OPC_POP_BLOCK, 0, 0);
        // the finally body runs here, outside its own block
        int saved = u->nfb;
        // While this copy of the finally body is compiled, the blocks from i on count as closed. A
        // return inside it then unwinds the outer blocks alone; otherwise it would reach this same
        // finally again and expand without end.
        u->nfb = i;
        stmts(c, fb.node);
        u->nfb = saved;
        break;
      }
    }
  }
}

void try_except(C* c, int32_t s) {
  Node* n = N(c, s);
  int32_t body = n->a, handlers = n->b, orelse = n->c;
  Unit* u = c->u;
  uint32_t setup = here(c);
  emit(c, OPC_SETUP_EXCEPT, 0, 0);
  if (!push_fb(c, FB_TRY_EXCEPT, 0, n->line)) return;
  stmts(c, body);
  // The block ends before the else part is compiled, so exceptions raised in else are not caught
  // by these handlers.
  u->nfb--;
  emit(c, OPC_POP_BLOCK, 0, 0);
  uint32_t to_else = here(c);
  emit(c, OPC_JUMP, 0, 0);
  patch(c, setup, here(c));
  int base = u->depth;
  // Control arrives here by an exception and not from the code above, so the depth is set by hand
  // to what the stack holds at the start of the handlers. The same reset follows each handler.
  u->depth = base + 1;  // the exception
  if (u->depth > u->maxdepth) u->maxdepth = u->depth;
  Value ends = list_new(0);
  if (!ends) { c->failed = true; return; }
  for (int32_t h = handlers; h && !c->failed; h = N(c, h)->next) {
    Node* hn = N(c, h);
    int32_t type = hn->a, name = hn->b, hbody = hn->c;
    set_line(c, hn->line);
    uint32_t skip = 0;
    if (type) {
      // The test works on a copy, so the exception itself is still there for the name or for the
      // next handler.
      emit(c, OPC_DUP_TOP, 0, 1);
      expr(c, type);
      emit(c, OPC_MATCH_EXC, 0, -1);
      skip = here(c);
      emit(c, OPC_POP_JUMP_IF_FALSE, 0, -1);
    }
    if (name) name_op(c, N(c, name)->v, A_STORE);
    else emit(c, OPC_POP_TOP, 0, -1);
    if (!push_fb(c, FB_HANDLER, name, hn->line)) return;
    stmts(c, hbody);
    u->nfb--;
    emit(c, OPC_POP_EXCEPT, 0, 0);
    // Runs when the handler ends normally; unwind_fblocks emits the same steps for a handler left
    // early. Either way the name is gone after the handler.
    clear_handler_name(c, name);
    if (!list_push(ends, make_small((int32_t)here(c)))) { c->failed = true; return; }
    emit(c, OPC_JUMP, 0, 0);
    u->depth = base + 1;
    if (skip) patch(c, skip, here(c));
  }
  // Reached with the exception still on the stack when no handler matched. Handlers that ran have
  // jumped beyond this and beyond the else part.
  emit(c, OPC_END_FINALLY, 0, -1);
  u->depth = base;
  patch(c, to_else, here(c));
  stmts(c, orelse);
  for (uint32_t i = 0; i < list_len(ends); i++) patch(c, (uint32_t)small_val(list_items(ends)[i]), here(c));
}

void try_stmt(C* c, int32_t s) {
  Node* n = N(c, s);
  int32_t fin = n->d;
  if (!fin) { try_except(c, s); return; }
  Unit* u = c->u;
  uint32_t line = n->line;
  uint32_t setup = here(c);
  emit(c, OPC_SETUP_FINALLY, 0, 0);
  if (!push_fb(c, FB_FINALLY_TRY, fin, line)) return;
  // With both except and finally, the whole try-except lies inside the finally block, so the
  // finally body also runs for exceptions raised in a handler or in else.
  if (N(c, s)->b) try_except(c, s);
  else stmts(c, N(c, s)->a);
  u->nfb--;
  emit(c, OPC_POP_BLOCK, 0, 0);
  // The finally body is compiled once for the normal end, once more below for an exception, and
  // again in unwind_fblocks for each early exit that crosses it.
  stmts(c, fin);
  uint32_t to_end = here(c);
  emit(c, OPC_JUMP, 0, 0);
  patch(c, setup, here(c));
  int base = u->depth;
  u->depth = base + 1;
  if (u->depth > u->maxdepth) u->maxdepth = u->depth;
  // While the exceptional copy runs, an exception is being handled. This block makes a return,
  // break or continue in it emit POP_EXCEPT first.
  if (!push_fb(c, FB_FINALLY_END, 0, line)) return;
  stmts(c, fin);
  u->nfb--;
  emit(c, OPC_END_FINALLY, 0, -1);
  u->depth = base;
  patch(c, to_end, here(c));
}

void with_items(C* c, int32_t item, int32_t body, uint32_t line) {
  // The items nest by recursion: with a, b puts b and the body inside the block of a, so b is
  // exited before a.
  if (!item) { stmts(c, body); return; }
  Unit* u = c->u;
  Node* w = N(c, item);
  int32_t target = w->b, next = w->next;
  expr(c, w->a);
  set_line(c, line);
  uint32_t setup = here(c);
  emit(c, OPC_SETUP_WITH, 0, 1);  // manager -> exit function, then the entered value
  // base is the depth before the manager was pushed, and both ways out end there. The normal one
  // pops the exit function, the exceptional one the exit function and the exception.
  int base = u->depth - 2;
  if (!push_fb(c, FB_WITH, 0, line)) return;
  if (target) store(c, target);
  else emit(c, OPC_POP_TOP, 0, -1);
  with_items(c, next, body, line);
  u->nfb--;
  emit(c, OPC_POP_BLOCK, 0, 0);
  emit(c, OPC_WITH_EXIT, 0, -1);
  uint32_t to_end = here(c);
  emit(c, OPC_JUMP, 0, 0);
  patch(c, setup, here(c));
  u->depth = base + 2;  // exit function and the exception
  if (u->depth > u->maxdepth) u->maxdepth = u->depth;
  emit(c, OPC_WITH_EXIT, 1, -2);
  patch(c, to_end, here(c));
  u->depth = base;
}

void stmt(C* c, int32_t s) {
  if (c->failed) return;
  Node* n = N(c, s);
  set_line(c, n->line);
  switch (n->kind) {
    case N_EXPR: {
      // The value of an expression is printed in single mode and at module level only, not inside
      // a function or class body typed there.
      bool print = c->single && !c->u->is_function && !c->u->is_class;
      int32_t e = n->a;
      // A bare constant has no effect, so nothing is emitted for it; string literals at the start
      // of a body are covered by this too.
      if (!print && N(c, e)->kind == N_CONST) break;
      expr(c, e);
      emit(c, print ? OPC_PRINT_EXPR : OPC_POP_TOP, 0, -1);
      break;
    }
    case N_ASSIGN: {
      int32_t targets = n->a;
      expr(c, n->b);
      for (int32_t t = targets; t; t = N(c, t)->next) {
        // The value is computed once and copied for each target but the last, and the targets are
        // stored from left to right.
        if (N(c, t)->next) emit(c, OPC_DUP_TOP, 0, 1);
        store(c, t);
      }
      break;
    }
    case N_AUGASSIGN: {
      int32_t t = n->a, v = n->b;
      uint8_t op = n->op;
      Node* tn = N(c, t);
      if (tn->kind == N_NAME) {
        name_op(c, tn->v, A_LOAD);
        expr(c, v);
        emit(c, OPC_INPLACE, op, -1);
        name_op(c, N(c, t)->v, A_STORE);
      } else if (tn->kind == N_ATTR) {
        Value name = tn->v;
        expr(c, tn->a);
        emit(c, OPC_DUP_TOP, 0, 1);
        emit(c, OPC_LOAD_ATTR, add_to(c, c->u->names, name), 0);
        expr(c, v);
        emit(c, OPC_INPLACE, op, -1);
        // The object was evaluated once and duplicated: one copy is read, the other waits under
        // the result. The swap puts the result below the object, the layout STORE_ATTR also gets
        // from store.
        emit(c, OPC_ROT_TWO, 0, 0);
        emit(c, OPC_STORE_ATTR, add_to(c, c->u->names, name), -2);
      } else if (tn->kind == N_SUBSCR) {
        int32_t idx = tn->b;
        expr(c, tn->a);
        expr(c, idx);
        // For o[i] += v the stack runs o i, o i o i, then o i old, and o i new after the
        // operation. ROT_THREE makes it new o i for the store, so o and i are each evaluated once.
        emit(c, OPC_DUP_TOP_TWO, 0, 2);
        emit(c, OPC_SUBSCR, 0, -1);
        expr(c, v);
        emit(c, OPC_INPLACE, op, -1);
        emit(c, OPC_ROT_THREE, 0, 0);
        emit(c, OPC_STORE_SUBSCR, 0, -3);
      } else {
        Value m = str_fmt("'%s' is an illegal expression for augmented assignment", target_what(c, t));
        if (m) fail_syntax(c, str_data(m), tn->line);
        else c->failed = true;
      }
      break;
    }
    case N_DEL: del_target(c, n->a); break;
    case N_PASS: case N_GLOBAL: break;
    case N_BREAK: case N_CONTINUE: {
      Unit* u = c->u;
      // nloops belongs to the unit, so a function defined inside a loop body starts with none and
      // can't break out of the outer loop.
      if (!u->nloops) { fail_syntax(c, n->kind == N_BREAK ? "'break' outside loop" : "'continue' not properly in loop", n->line); break; }
      Loop* l = &u->loops[u->nloops - 1];
      // A for loop's own block is left out by the + 1, because continue still needs the iterator.
      // For break it is popped separately below.
      unwind_fblocks(c, l->nfb + (l->is_for ? 1 : 0), false);
      if (n->kind == N_CONTINUE) { emit(c, OPC_JUMP, l->cont, 0); break; }
      if (l->is_for) { emit(c, OPC_POP_TOP, 0, -1); u->depth++; }
      uint32_t at = here(c);
      // Until the end of the loop is known, the jump's argument holds the previous link of the
      // chain that loop_break_chain walks.
      emit(c, OPC_JUMP, l->break_chain, 0);
      l->break_chain = at + 1;
      break;
    }
    case N_RETURN: {
      if (!c->u->is_function) { fail_syntax(c, "'return' outside function", n->line); break; }
      if (n->a) expr(c, n->a); else load_const(c, V_NONE);
      Unit* u = c->u;
      bool cleanup = false;
      // Enclosing for loops alone need no code before a return. Other blocks do, and since their
      // cleanup works with the stack, the return value is first moved to a hidden local.
      for (int i = 0; i < u->nfb; i++) if (u->fb[i].type != FB_FOR) cleanup = true;
      if (cleanup) {
        // keep the value aside while handlers and finally bodies unwind
        if (!u->ret_slot) {
          Value hidden = str_from_c(".return");
          if (!hidden) { c->failed = true; break; }
          // The slot is kept plus one so that 0 can mean none yet. All returns of the unit share
          // it, and the leading dot keeps it apart from the program's names.
          u->ret_slot = add_to(c, u->varnames, hidden) + 1;
        }
        emit(c, OPC_STORE_FAST, u->ret_slot - 1, -1);
        unwind_fblocks(c, 0, true);
        emit(c, OPC_LOAD_FAST, u->ret_slot - 1, 1);
      }
      emit(c, OPC_RETURN_VALUE, 0, -1);
      break;
    }
    case N_IF: {
      int32_t body = n->b, orelse = n->c;
      expr(c, n->a);
      uint32_t jf = here(c);
      emit(c, OPC_POP_JUMP_IF_FALSE, 0, -1);
      stmts(c, body);
      if (orelse) {
        uint32_t je = here(c);
        emit(c, OPC_JUMP, 0, 0);
        patch(c, jf, here(c));
        stmts(c, orelse);
        patch(c, je, here(c));
      } else {
        patch(c, jf, here(c));
      }
      break;
    }
    case N_WHILE: {
      int32_t cond = n->a, body = n->b, orelse = n->c;
      Unit* u = c->u;
      if (u->nloops >= 20) { fail_syntax(c, "too many statically nested blocks", n->line); break; }
      uint32_t top = here(c);
      expr(c, cond);
      uint32_t jf = here(c);
      emit(c, OPC_POP_JUMP_IF_FALSE, 0, -1);
      u->loops[u->nloops++] = Loop{top, 0, false, u->nfb};
      stmts(c, body);
      emit(c, OPC_JUMP, top, 0);
      Loop l = u->loops[--u->nloops];
      patch(c, jf, here(c));
      // The else part comes after the exit of a false condition, and breaks are patched to a point
      // beyond it, so break skips else.
      stmts(c, orelse);
      loop_break_chain(c, &l, here(c));
      break;
    }
    case N_FOR: {
      int32_t target = n->a, body = n->c, orelse = n->d;
      Unit* u = c->u;
      if (u->nloops >= 20) { fail_syntax(c, "too many statically nested blocks", n->line); break; }
      expr(c, n->b);
      emit(c, OPC_GET_ITER, 0, 0);
      uint32_t top = here(c);
      emit(c, OPC_FOR_ITER, 0, 1);
      u->loops[u->nloops++] = Loop{top, 0, true, u->nfb};
      if (!push_fb(c, FB_FOR, 0, n->line)) break;
      store(c, target);
      stmts(c, body);
      u->nfb--;
      emit(c, OPC_JUMP, top, 0);
      Loop l = u->loops[--u->nloops];
      // top is the index of FOR_ITER itself, and its argument is the exit address. On that exit
      // the iterator is already gone, so the depth drops by one.
      patch(c, top, here(c));
      u->depth -= 1;
      stmts(c, orelse);
      loop_break_chain(c, &l, here(c));
      break;
    }
    case N_DEF: {
      Value name = n->v;
      int32_t decos = n->c;
      for (int32_t d = decos; d; d = N(c, d)->next) expr(c, N(c, d)->a);
      function_body(c, s, name, N(c, s)->a, N(c, s)->b, false);
      for (int32_t d = decos; d; d = N(c, d)->next) emit(c, OPC_CALL, 1, -1);
      name_op(c, name, A_STORE);
      break;
    }
    case N_IMPORT: {
      for (int32_t a = n->a; a; a = N(c, a)->next) {
        Value full = N(c, a)->v;
        // IMPORT_NAME takes two values below the name it carries: a level, 0 for this form, and
        // the list of names wanted, None here. It leaves the imported module in their place.
        load_const(c, make_small(0));
        load_const(c, V_NONE);
        emit(c, OPC_IMPORT_NAME, add_to(c, c->u->names, full), -1);
        if (N(c, a)->b) name_op(c, N(c, N(c, a)->b)->v, A_STORE);
        else {
          const char* d = str_data(full);
          const char* dot = strchr(d, '.');
          // import a.b.c binds the first part, a. With an as clause the result of the import is
          // stored under the alias without this cut.
          Value first = dot ? str_new(d, (uint32_t)(dot - d)) : full;
          if (!first) { c->failed = true; return; }
          name_op(c, first, A_STORE);
        }
      }
      break;
    }
    case N_IMPORTFROM: {
      Value module = n->v;
      int32_t aliases = n->a;
      bool star = n->op == 1;
      load_const(c, make_small(n->flags));
      Value fromlist = tuple_new(count_list(c, aliases));
      if (!fromlist) { c->failed = true; return; }
      uint32_t i = 0;
      for (int32_t a = aliases; a; a = N(c, a)->next) tuple_items(fromlist)[i++] = N(c, a)->v;
      load_const(c, fromlist);
      emit(c, OPC_IMPORT_NAME, add_to(c, c->u->names, module), -1);
      if (star) {
        if (c->u->is_function) { fail_syntax(c, "import * only allowed at module level", N(c, s)->line); return; }
        emit(c, OPC_IMPORT_STAR, 0, -1);
        break;
      }
      for (int32_t a = aliases; a; a = N(c, a)->next) {
        // The module stays on the stack beneath each value fetched from it and is popped after the
        // last name.
        emit(c, OPC_IMPORT_FROM, add_to(c, c->u->names, N(c, a)->v), 1);
        name_op(c, N(c, a)->b ? N(c, N(c, a)->b)->v : N(c, a)->v, A_STORE);
      }
      emit(c, OPC_POP_TOP, 0, -1);
      break;
    }
    case N_ASSERT: {
      int32_t msg = n->b;
      expr(c, n->a);
      uint32_t jt = here(c);
      emit(c, OPC_POP_JUMP_IF_TRUE, 0, -1);
      if (msg) expr(c, msg);
      emit(c, OPC_ASSERT_FAIL, msg ? 1 : 0, msg ? -1 : 0);
      patch(c, jt, here(c));
      break;
    }
    case N_RAISE: {
      int32_t cause = n->b;
      if (n->a) expr(c, n->a);
      if (cause) expr(c, cause);
      // The argument is the number of values used: 0 for a bare raise, 1 for an exception, 2 with
      // a cause.
      emit(c, OPC_RAISE, n->a ? (cause ? 2 : 1) : 0, -(n->a ? (cause ? 2 : 1) : 0));
      break;
    }
    case N_CLASS: class_def(c, s); break;
    case N_TRY: try_stmt(c, s); break;
    case N_WITH: with_items(c, n->a, n->b, n->line); break;
    case N_NONLOCAL: break;
    default: fail_syntax(c, "invalid syntax", n->line); break;
  }
}

void stmts(C* c, int32_t s) {
  for (; s && !c->failed; s = N(c, s)->next) stmt(c, s);
}

}  // namespace

// Runs the whole path from text to a module code object: prepare the source, lex, parse, compile,
// finish. It returns 0 when any stage fails. PM_EVAL compiles one expression and returns its
// value; the other modes compile statements and return None.
Value compile_text(const char* text, uint32_t n, Value filename, int mode) {
  bool bad;
  uint32_t bad_line;
  Value src = source_prepare(text, n, &bad, &bad_line);
  if (!src) {
    if (bad) {
      // find whether it was a NUL or bad UTF-8
      bool nul = false;
      // A NUL anywhere decides the wording, even if the text also has bad UTF-8.
      for (uint32_t i = 0; i < n; i++) if (!text[i]) nul = true;
      syntax_error(nul ? "source code cannot contain null bytes" : "invalid utf-8 encoding", filename, bad_line, false);
    }
    return 0;
  }
  const char* s = (const char*)raw_data(src);
  uint32_t len = (uint32_t)strlen(s);
  Lexer lx;
  Value result = 0;
  if (!lex(&lx, s, len)) {
    if (lx.err) syntax_error(lx.err, filename, lx.err_line, lx.indent_err);
  } else {
    Ast ast;
    int32_t body = parse(&lx, &ast, mode, filename);
    if (body >= 0) {
      C c;
      c.ast = &ast;
      c.filename = filename;
      c.failed = false;
      c.single = mode == PM_SINGLE;
      c.nest = 0;
      c.interned = 0;
      Unit u;
      Value modname = str_from_c("<module>");
      if (modname && unit_init(&c, &u, modname, modname, false, 1)) {
        c.u = &u;
        u.flags = CO_MODULE;
        if (mode == PM_EVAL) {
          expr(&c, body);
          emit(&c, OPC_RETURN_VALUE, 0, -1);
        } else {
          stmts(&c, body);
          load_const(&c, V_NONE);
          emit(&c, OPC_RETURN_VALUE, 0, -1);
        }
        result = unit_finish(&c, &u);
      }
    }
    // The tree, and below it the tokens and the source, are released whether or not compiling
    // succeeded. The tree has to last until unit_finish is done, since the units read it
    // throughout.
    if (ast.nodes) heap_free(ast.nodes);
  }
  if (lx.toks) heap_free(lx.toks);
  heap_free(src);
  return result;
}

}  // namespace pyc
