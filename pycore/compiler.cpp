// Compiler: syntax tree to bytecode, one code object per module or function.
// Comprehensions are compiled inline with their own loop-variable slots.
#include "pycore/ast.h"
#include "pycore/opcodes.h"
#include <cstring>

namespace pyc {

namespace {

struct Loop { uint32_t cont; uint32_t break_chain; bool is_for; };

struct Unit {
  Value code; uint32_t n;
  Value lines; uint32_t nlines; uint32_t cur_line;
  Value consts, names, varnames;
  Value globals_decl, locals_set, shadow;
  Value name, qualname;
  bool is_function;
  int depth, maxdepth;
  Loop loops[20];
  int nloops;
  uint16_t argcount, kwonly, flags;
  uint32_t firstline;
};

struct C {
  Ast* ast;
  Value filename;
  Unit* u;
  bool failed;
  bool single;
  int nest;
};

Node* N(C* c, int32_t i) { return node_at(c->ast, i); }

void fail_syntax(C* c, const char* msg, uint32_t line) {
  if (c->failed) return;
  c->failed = true;
  syntax_error(msg, c->filename, line, false);
}

void emit(C* c, Opcode op, uint32_t arg, int effect) {
  if (c->failed) return;
  Unit* u = c->u;
  uint32_t cap = raw_capacity(u->code) / 4;
  if (u->n >= cap) {
    Value g = raw_grow(u->code, cap * 8);
    if (!g) { c->failed = true; return; }
    u->code = g;
  }
  ((uint32_t*)raw_data(u->code))[u->n++] = ins(op, arg);
  u->depth += effect;
  if (u->depth > u->maxdepth) u->maxdepth = u->depth;
  if (arg > 0xFFFFFF) { c->failed = true; raise_memory(); }
}

void set_line(C* c, uint32_t line) {
  if (c->failed) return;
  Unit* u = c->u;
  if (line == u->cur_line) return;
  u->cur_line = line;
  uint32_t cap = raw_capacity(u->lines) / 8;
  if (u->nlines >= cap) {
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
void patch(C* c, uint32_t at, uint32_t target) {
  if (c->failed) return;
  uint32_t* code = (uint32_t*)raw_data(c->u->code);
  code[at] = (code[at] & 0xFF) | (target << 8);
}

int32_t list_find(Value list, Value v) {
  for (uint32_t i = 0; i < list_len(list); i++) {
    Value x = list_items(list)[i];
    if (x == v) return (int32_t)i;
    if (kind_of(x) == K_STR && kind_of(v) == K_STR && str_eq(x, v)) return (int32_t)i;
  }
  return -1;
}

uint32_t add_to(C* c, Value list, Value v) {
  int32_t i = list_find(list, v);
  if (i >= 0) return (uint32_t)i;
  if (!list_push(list, v)) { c->failed = true; return 0; }
  return list_len(list) - 1;
}

uint32_t const_index(C* c, Value v) {
  Value list = c->u->consts;
  Kind k = kind_of(v);
  for (uint32_t i = 0; i < list_len(list); i++) {
    Value x = list_items(list)[i];
    if (x == v) return i;
    if (k == K_STR && kind_of(x) == K_STR && str_eq(x, v)) return i;
  }
  if (!list_push(list, v)) { c->failed = true; return 0; }
  return list_len(list) - 1;
}

void load_const(C* c, Value v) { emit(c, OPC_LOAD_CONST, const_index(c, v), 1); }

// ---- names

bool in_list(Value list, Value name) { return list && list_find(list, name) >= 0; }

int32_t shadow_slot(C* c, Value name) {
  Value sh = c->u->shadow;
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

void name_op(C* c, Value name, Access a) {
  int32_t s = shadow_slot(c, name);
  if (s >= 0) {
    emit(c, a == A_LOAD ? OPC_LOAD_FAST : a == A_STORE ? OPC_STORE_FAST : OPC_DELETE_FAST, (uint32_t)s, a == A_LOAD ? 1 : a == A_STORE ? -1 : 0);
    return;
  }
  Unit* u = c->u;
  if (u->is_function && !in_list(u->globals_decl, name) && in_list(u->locals_set, name)) {
    emit(c, a == A_LOAD ? OPC_LOAD_FAST : a == A_STORE ? OPC_STORE_FAST : OPC_DELETE_FAST, local_slot(c, name), a == A_LOAD ? 1 : a == A_STORE ? -1 : 0);
    return;
  }
  uint32_t ni = add_to(c, u->names, name);
  if (u->is_function || in_list(u->globals_decl, name))
    emit(c, a == A_LOAD ? OPC_LOAD_GLOBAL : a == A_STORE ? OPC_STORE_GLOBAL : OPC_DELETE_GLOBAL, ni, a == A_LOAD ? 1 : a == A_STORE ? -1 : 0);
  else
    emit(c, a == A_LOAD ? OPC_LOAD_NAME : a == A_STORE ? OPC_STORE_NAME : OPC_DELETE_NAME, ni, a == A_LOAD ? 1 : a == A_STORE ? -1 : 0);
}

// Names a function body binds (not descending into nested scopes).
void collect_target(C* c, int32_t t, Value set);
void collect_bindings(C* c, int32_t s, Value set, Value globals) {
  for (; s && !c->failed; s = N(c, s)->next) {
    Node* n = N(c, s);
    switch (n->kind) {
      case N_ASSIGN:
        for (int32_t t = n->a; t; t = N(c, t)->next) collect_target(c, t, set);
        break;
      case N_AUGASSIGN: collect_target(c, n->a, set); break;
      case N_DEL: collect_target(c, n->a, set); break;
      case N_FOR:
        collect_target(c, n->a, set);
        collect_bindings(c, N(c, s)->c, set, globals);
        collect_bindings(c, N(c, s)->d, set, globals);
        break;
      case N_WHILE: case N_IF:
        collect_bindings(c, n->b, set, globals);
        collect_bindings(c, N(c, s)->c, set, globals);
        break;
      case N_TRY:
        collect_bindings(c, n->a, set, globals);
        for (int32_t h = N(c, s)->b; h; h = N(c, h)->next) {
          if (N(c, h)->b) add_to(c, set, N(c, N(c, h)->b)->v);
          collect_bindings(c, N(c, h)->c, set, globals);
        }
        collect_bindings(c, N(c, s)->c, set, globals);
        collect_bindings(c, N(c, s)->d, set, globals);
        break;
      case N_WITH:
        for (int32_t w = n->a; w; w = N(c, w)->next) if (N(c, w)->b) collect_target(c, N(c, w)->b, set);
        collect_bindings(c, N(c, s)->b, set, globals);
        break;
      case N_DEF: case N_CLASS: add_to(c, set, n->v); break;
      case N_IMPORT:
        for (int32_t a = n->a; a; a = N(c, a)->next) {
          if (N(c, a)->b) add_to(c, set, N(c, N(c, a)->b)->v);
          else {
            Value full = N(c, a)->v;
            const char* d = str_data(full);
            const char* dot = strchr(d, '.');
            Value first = dot ? str_new(d, (uint32_t)(dot - d)) : full;
            if (!first) { c->failed = true; return; }
            add_to(c, set, first);
          }
        }
        break;
      case N_IMPORTFROM:
        for (int32_t a = n->a; a; a = N(c, a)->next) add_to(c, set, N(c, a)->b ? N(c, N(c, a)->b)->v : N(c, a)->v);
        break;
      case N_GLOBAL:
        for (int32_t a = n->a; a; a = N(c, a)->next) add_to(c, globals, N(c, a)->v);
        break;
      default: break;
    }
  }
}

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

void call(C* c, int32_t e) {
  Node* n = N(c, e);
  int32_t func = n->a, args = n->b;
  bool simple = true;
  for (int32_t a = args; a; a = N(c, a)->next) if (N(c, a)->kind != N_ARG) simple = false;
  uint32_t argc = count_list(c, args);
  if (simple && N(c, func)->kind == N_ATTR) {
    expr(c, N(c, func)->a);
    set_line(c, N(c, e)->line);
    emit(c, OPC_LOAD_METHOD, add_to(c, c->u->names, N(c, func)->v), 1);
    for (int32_t a = args; a; a = N(c, a)->next) expr(c, N(c, a)->a);
    set_line(c, N(c, e)->line);
    emit(c, OPC_CALL_METHOD, argc, -(int)argc - 1);
    return;
  }
  expr(c, func);
  if (simple) {
    for (int32_t a = args; a; a = N(c, a)->next) expr(c, N(c, a)->a);
    set_line(c, N(c, e)->line);
    emit(c, OPC_CALL, argc, -(int)argc);
    return;
  }
  emit(c, OPC_BUILD_LIST, 0, 1);
  for (int32_t a = args; a; a = N(c, a)->next) {
    Node* an = N(c, a);
    if (an->kind == N_ARG) { expr(c, an->a); emit(c, OPC_LIST_APPEND, 1, -1); }
    else if (an->kind == N_STARARG) { expr(c, an->a); emit(c, OPC_LIST_EXTEND, 1, -1); }
  }
  emit(c, OPC_LIST_TO_TUPLE, 0, 0);
  emit(c, OPC_BUILD_MAP, 0, 1);
  for (int32_t a = args; a; a = N(c, a)->next) {
    Node* an = N(c, a);
    if (an->kind == N_KWARG) {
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
  set_line(c, N(c, e)->line);
  emit(c, OPC_CALL_EX, 0, -2);
}

// Inline comprehension: result container below the iterators.
void comprehension(C* c, int32_t e, Opcode build, Opcode add) {
  Node* n = N(c, e);
  int32_t elt = n->a, val = n->kind == N_DICTCOMP ? n->b : 0;
  int32_t gens = n->kind == N_DICTCOMP ? n->c : n->b;
  // fresh slots for every name the targets bind
  Value names = list_new(0);
  if (!names) { c->failed = true; return; }
  for (int32_t g = gens; g; g = N(c, g)->next) collect_target(c, N(c, g)->a, names);
  uint32_t shadow_len = list_len(c->u->shadow);
  emit(c, build, 0, 1);
  uint32_t tops[64], ends[64];
  uint32_t k = 0;
  for (int32_t g = gens; g && !c->failed; g = N(c, g)->next) {
    if (k >= 64) { fail_syntax(c, "too many statically nested blocks", N(c, g)->line); return; }
    expr(c, N(c, g)->b);
    if (k == 0) {
      // the first iterable is evaluated outside; the names become local from here on
      for (uint32_t i = 0; i < list_len(names); i++) {
        Value nm = list_items(names)[i];
        uint32_t slot = list_len(c->u->varnames);
        if (!list_push(c->u->varnames, nm) || !list_push(c->u->shadow, nm) || !list_push(c->u->shadow, make_small((int32_t)slot))) { c->failed = true; return; }
      }
    }
    emit(c, OPC_GET_ITER, 0, 0);
    tops[k] = here(c);
    ends[k] = here(c);
    emit(c, OPC_FOR_ITER, 0, 1);
    store(c, N(c, g)->a);
    for (int32_t cond = N(c, g)->c; cond; cond = N(c, cond)->next) {
      expr(c, cond);
      emit(c, OPC_POP_JUMP_IF_FALSE, tops[k], -1);
    }
    k++;
  }
  expr(c, elt);
  if (val) expr(c, val);
  emit(c, add, k + 1, val ? -2 : -1);
  while (k-- > 0) {
    emit(c, OPC_JUMP, tops[k], 0);
    patch(c, ends[k], here(c));
    c->u->depth--;  // the iterator is gone after FOR_ITER ends
  }
  as<List>(c->u->shadow)->len = shadow_len;
}

void function_body(C* c, int32_t e, Value name, int32_t params, int32_t body, bool is_lambda);

void expr(C* c, int32_t e) {
  if (c->failed || !e) return;
  if (++c->nest > 300) {
    c->nest--;
    c->failed = true;
    raise(TYPE_V(RuntimeError), "maximum recursion depth exceeded during compilation");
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
      expr(c, n->a);
      expr(c, b);
      set_line(c, line);
      emit(c, OPC_BINARY, op, -1);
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
      emit(c, kind == N_TUPLE ? OPC_BUILD_TUPLE : kind == N_LIST ? OPC_BUILD_LIST : OPC_BUILD_SET, k, 1 - (int)k);
      break;
    }
    case N_DICT: {
      uint32_t k = 0;
      for (int32_t x = n->a; x; x = N(c, x)->next, k++) { expr(c, N(c, x)->a); expr(c, N(c, x)->b); }
      emit(c, OPC_BUILD_MAP, k, 1 - 2 * (int)k);
      break;
    }
    case N_LISTCOMP: comprehension(c, e, OPC_BUILD_LIST, OPC_LIST_APPEND); break;
    case N_DICTCOMP: comprehension(c, e, OPC_BUILD_MAP, OPC_MAP_ADD); break;
    case N_SETCOMP: comprehension(c, e, OPC_BUILD_SET, OPC_SET_ADD); break;
    case N_IFEXP: {
      int32_t body = n->b, other = n->c;
      expr(c, n->a);
      uint32_t jf = here(c);
      emit(c, OPC_POP_JUMP_IF_FALSE, 0, -1);
      expr(c, body);
      uint32_t je = here(c);
      emit(c, OPC_JUMP, 0, 0);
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
    case N_GENEXP: case N_YIELD: case N_YIELDFROM:
      fail_syntax(c, "generators are not supported", n->line);
      break;
    default: fail_syntax(c, "invalid syntax", n->line); break;
  }
  c->nest--;
}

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
      if (star == 0xFFFFFFFF) emit(c, OPC_UNPACK_SEQUENCE, k, (int)k - 1);
      else emit(c, OPC_UNPACK_EX, star | ((k - star - 1) << 12), (int)k - 1);
      for (int32_t x = N(c, t)->a; x; x = N(c, x)->next) store(c, N(c, x)->kind == N_STARRED ? N(c, x)->a : x);
      break;
    }
    case N_STARRED: fail_syntax(c, "starred assignment target must be in a list or tuple", n->line); break;
    default: {
      Value m = str_fmt(n->kind == N_CONST || n->kind == N_CALL ? "cannot assign to %s here. Maybe you meant '==' instead of '='?" : "cannot assign to %s", target_what(c, t));
      if (m) fail_syntax(c, str_data(m), n->line);
      else c->failed = true;
      break;
    }
  }
}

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
  memset(u, 0, sizeof *u);
  u->code = raw_new(64 * 4);
  u->lines = raw_new(16 * 8);
  u->consts = list_new(0);
  u->names = list_new(0);
  u->varnames = list_new(0);
  u->globals_decl = list_new(0);
  u->locals_set = list_new(0);
  u->shadow = list_new(0);
  if (!u->code || !u->lines || !u->consts || !u->names || !u->varnames || !u->globals_decl || !u->locals_set || !u->shadow) {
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

Value unit_finish(C* c, Unit* u) {
  if (c->failed) return 0;
  Value code = heap_alloc(K_CODE, sizeof(Code));
  if (!code) { c->failed = true; raise_memory(); return 0; }
  Value consts = tuple_from(list_items(u->consts), list_len(u->consts));
  Value names = consts ? tuple_from(list_items(u->names), list_len(u->names)) : 0;
  Value varnames = names ? tuple_from(list_items(u->varnames), list_len(u->varnames)) : 0;
  if (!varnames) { c->failed = true; return 0; }
  Code* co = as<Code>(code);
  co->name = u->name;
  co->qualname = u->qualname;
  co->filename = c->filename;
  co->consts = consts;
  co->names = names;
  co->varnames = varnames;
  co->code = u->code;
  co->ncode = u->n;
  co->lines = u->lines;
  co->nlines = u->nlines;
  co->argcount = u->argcount;
  co->kwonlycount = u->kwonly;
  co->nlocals = (uint16_t)list_len(u->varnames);
  co->stacksize = (uint16_t)(u->maxdepth + 8);
  co->flags = u->flags;
  co->firstline = u->firstline;
  if (list_len(u->varnames) > 60000 || u->maxdepth > 60000) { c->failed = true; raise_memory(); return 0; }
  return code;
}

void function_body(C* c, int32_t e, Value name, int32_t params, int32_t body, bool is_lambda) {
  uint32_t line = N(c, e)->line;
  // defaults, evaluated in the enclosing scope
  uint32_t ndef = 0, nkw = 0;
  for (int32_t p = params; p; p = N(c, p)->next)
    if (N(c, p)->a && N(c, p)->flags == PK_POS) { expr(c, N(c, p)->a); ndef++; }
  if (ndef) emit(c, OPC_BUILD_TUPLE, ndef, 1 - (int)ndef);
  for (int32_t p = params; p; p = N(c, p)->next)
    if (N(c, p)->a && N(c, p)->flags == PK_KWONLY) { load_const(c, N(c, p)->v); expr(c, N(c, p)->a); nkw++; }
  if (nkw) emit(c, OPC_BUILD_MAP, nkw, 1 - 2 * (int)nkw);
  if (c->failed) return;
  Value qual = name;
  if (c->u->is_function) {
    qual = str_fmt("%S.<locals>.%S", c->u->qualname, name);
    if (!qual) { c->failed = true; return; }
  }
  Unit* outer = c->u;
  Unit u;
  if (!unit_init(c, &u, name, qual, true, line)) return;
  c->u = &u;
  // parameters: positional, keyword-only, *args, **kwargs
  for (int k = 0; k < 4; k++) {
    static const uint16_t order[4] = {PK_POS, PK_KWONLY, PK_VARARG, PK_VARKW};
    for (int32_t p = params; p; p = N(c, p)->next) {
      if (N(c, p)->flags != order[k]) continue;
      add_to(c, u.varnames, N(c, p)->v);
      add_to(c, u.locals_set, N(c, p)->v);
      if (k == 0) u.argcount++;
      else if (k == 1) u.kwonly++;
      else if (k == 2) u.flags |= CO_VARARGS;
      else u.flags |= CO_VARKW;
    }
  }
  int saved_nest = c->nest;
  c->nest = 0;
  if (is_lambda) {
    set_line(c, N(c, body)->line);
    expr(c, body);
    emit(c, OPC_RETURN_VALUE, 0, -1);
  } else {
    collect_bindings(c, body, u.locals_set, u.globals_decl);
    for (uint32_t i = 0; i < list_len(u.globals_decl); i++) {
      Value g = list_items(u.globals_decl)[i];
      for (int32_t p = params; p; p = N(c, p)->next)
        if (str_eq(N(c, p)->v, g)) {
          Value m = str_fmt("name '%S' is parameter and global", g);
          if (m) fail_syntax(c, str_data(m), line);
          else c->failed = true;
        }
    }
    stmts(c, body);
    load_const(c, V_NONE);
    emit(c, OPC_RETURN_VALUE, 0, -1);
  }
  c->nest = saved_nest;
  Value code = unit_finish(c, &u);
  c->u = outer;
  if (!code) return;
  load_const(c, code);
  emit(c, OPC_MAKE_FUNCTION, (ndef ? 1 : 0) | (nkw ? 2 : 0), -(int)(ndef ? 1 : 0) - (nkw ? 1 : 0));
}

// ---- statements

void loop_break_chain(C* c, Loop* l, uint32_t target) {
  uint32_t at = l->break_chain;
  while (at && !c->failed) {
    uint32_t* code = (uint32_t*)raw_data(c->u->code);
    uint32_t next = code[at - 1] >> 8;
    patch(c, at - 1, target);
    at = next;
  }
}

// Statements the core grows into: classes, try, with, nonlocal.
void compile_more(C* c, int32_t s) {
  static const char* const what[] = {"class definitions", "try statements", "with statements", "nonlocal declarations"};
  Node* n = N(c, s);
  int k = n->kind == N_CLASS ? 0 : n->kind == N_TRY ? 1 : n->kind == N_WITH ? 2 : 3;
  Value m = str_fmt("%s are not supported", what[k]);
  if (m) fail_syntax(c, str_data(m), n->line);
  else c->failed = true;
}

void stmt(C* c, int32_t s) {
  if (c->failed) return;
  Node* n = N(c, s);
  set_line(c, n->line);
  switch (n->kind) {
    case N_EXPR: {
      bool print = c->single && !c->u->is_function;
      int32_t e = n->a;
      if (!print && N(c, e)->kind == N_CONST) break;
      expr(c, e);
      emit(c, print ? OPC_PRINT_EXPR : OPC_POP_TOP, 0, -1);
      break;
    }
    case N_ASSIGN: {
      int32_t targets = n->a;
      expr(c, n->b);
      for (int32_t t = targets; t; t = N(c, t)->next) {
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
        emit(c, OPC_ROT_TWO, 0, 0);
        emit(c, OPC_STORE_ATTR, add_to(c, c->u->names, name), -2);
      } else if (tn->kind == N_SUBSCR) {
        int32_t idx = tn->b;
        expr(c, tn->a);
        expr(c, idx);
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
      if (!u->nloops) { fail_syntax(c, n->kind == N_BREAK ? "'break' outside loop" : "'continue' not properly in loop", n->line); break; }
      Loop* l = &u->loops[u->nloops - 1];
      if (n->kind == N_CONTINUE) { emit(c, OPC_JUMP, l->cont, 0); break; }
      if (l->is_for) { emit(c, OPC_POP_TOP, 0, -1); u->depth++; }
      uint32_t at = here(c);
      emit(c, OPC_JUMP, l->break_chain, 0);
      l->break_chain = at + 1;
      break;
    }
    case N_RETURN: {
      if (!c->u->is_function) { fail_syntax(c, "'return' outside function", n->line); break; }
      if (n->a) expr(c, n->a); else load_const(c, V_NONE);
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
      u->loops[u->nloops++] = Loop{top, 0, false};
      stmts(c, body);
      emit(c, OPC_JUMP, top, 0);
      Loop l = u->loops[--u->nloops];
      patch(c, jf, here(c));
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
      u->loops[u->nloops++] = Loop{top, 0, true};
      store(c, target);
      stmts(c, body);
      emit(c, OPC_JUMP, top, 0);
      Loop l = u->loops[--u->nloops];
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
        load_const(c, make_small(0));
        load_const(c, V_NONE);
        emit(c, OPC_IMPORT_NAME, add_to(c, c->u->names, full), -1);
        if (N(c, a)->b) name_op(c, N(c, N(c, a)->b)->v, A_STORE);
        else {
          const char* d = str_data(full);
          const char* dot = strchr(d, '.');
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
      emit(c, OPC_RAISE, n->a ? (cause ? 2 : 1) : 0, -(n->a ? (cause ? 2 : 1) : 0));
      break;
    }
    default:
      compile_more(c, s);
      break;
  }
}

void stmts(C* c, int32_t s) {
  for (; s && !c->failed; s = N(c, s)->next) stmt(c, s);
}

}  // namespace

Value compile_text(const char* text, uint32_t n, Value filename, int mode) {
  bool bad;
  uint32_t bad_line;
  Value src = source_prepare(text, n, &bad, &bad_line);
  if (!src) {
    if (bad) {
      // find whether it was a NUL or bad UTF-8
      bool nul = false;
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
    if (ast.nodes) heap_free(ast.nodes);
  }
  if (lx.toks) heap_free(lx.toks);
  heap_free(src);
  return result;
}

}  // namespace pyc
