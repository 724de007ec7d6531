// Scope analysis: bindings and free names of one scope, looking into nested
// scopes only for the names they need from outside.
#include "pycore/scope.h"

namespace pyc {

// Works out which names one function, lambda, class or comprehension binds and which it must get
// from outside. scope_scan walks the syntax tree; walk collects bindings, declarations and uses in
// a Scan, and at a nested scope it runs scope_scan again and keeps the free names found there.
// Free names are settled last, because a binding or global statement anywhere in a body counts for
// the whole body. A failure clears the ok flag, which stops the walk and comes out as false with
// an exception pending.
bool name_in(Value list, Value name) {
  for (uint32_t i = 0; i < list_len(list); i++)
    if (str_eq(list_items(list)[i], name)) return true;
  return false;
}

// True also when the name was already there; false means the push failed.
bool name_add(Value list, Value name) {
  if (name_in(list, name)) return true;
  return list_push(list, name);
}

namespace {

struct Scan {
  Ast* ast;
  Value filename;
  ScopeInfo* s;
  // Names mentioned in this scope, assignment targets included; scope_scan sorts out later which
  // of them are free.
  Value uses;
  bool ok;
  int depth;
};

Node* N(Scan* sc, int32_t i) { return node_at(sc->ast, i); }

// Does nothing once ok is false, so loops may go on calling it without a check of their own.
void add(Scan* sc, Value list, Value name) {
  if (sc->ok && !name_add(list, name)) sc->ok = false;
}

// Index 0 means no node. Targets such as a.x or a[i] bind nothing, while a, (b, *c) binds a, b and
// c.
void bind_target(Scan* sc, int32_t t) {
  if (!t) return;
  Node* n = N(sc, t);
  if (n->kind == N_NAME) add(sc, sc->s->locals, n->v);
  else if (n->kind == N_TUPLE || n->kind == N_LIST)
    for (int32_t e = n->a; e; e = N(sc, e)->next) bind_target(sc, e);
  else if (n->kind == N_STARRED) bind_target(sc, n->a);
}

void walk(Scan* sc, int32_t n, bool chain);

// A nested scope: its free names become our nested_free.
void nested(Scan* sc, int32_t node) {
  ScopeInfo inner;
  if (!scope_scan(sc->ast, node, &inner, sc->filename)) { sc->ok = false; return; }
  for (uint32_t i = 0; i < list_len(inner.free); i++) add(sc, sc->s->nested_free, list_items(inner.free)[i]);
}

void walk_params_defaults(Scan* sc, int32_t params) {
  for (int32_t p = params; p; p = N(sc, p)->next) walk(sc, N(sc, p)->a, false);
}

// With chain set, n and the siblings after it are visited; without it, n alone. A single
// expression that sits in a sibling list must be walked without chain, or its neighbours would be
// visited too.
void walk(Scan* sc, int32_t n, bool chain) {
  // depth starts at 0 again in each nested scope_scan, so native_room is what bounds the sum over
  // nested scopes.
  if (++sc->depth > 1500 || !native_room()) {
    sc->depth--;
    if (sc->ok) raise_recursion();
    sc->ok = false;
    return;
  }
  for (; n && sc->ok; n = chain ? N(sc, n)->next : 0) {
    Node* x = N(sc, n);
    switch (x->kind) {
      case N_NAME:
        add(sc, sc->uses, x->v);
        // A bare super() needs the class it was written in, so mentioning super also counts as a
        // use of __class__, which the enclosing class scope supplies.
        if (str_eq_c(x->v, "super")) {
          Value cls = str_from_c("__class__");
          if (!cls) sc->ok = false;
          else add(sc, sc->uses, cls);
        }
        break;
      case N_DEF:
        // These expressions and the parameter defaults run in the enclosing scope, so their names
        // are uses here and not in the new function.
        for (int32_t d = x->c; d; d = N(sc, d)->next) walk(sc, N(sc, d)->a, false);
        walk_params_defaults(sc, x->a);
        add(sc, sc->s->locals, x->v);
        nested(sc, n);
        break;
      case N_LAMBDA:
        walk_params_defaults(sc, x->a);
        nested(sc, n);
        break;
      case N_CLASS:
        for (int32_t d = x->c; d; d = N(sc, d)->next) walk(sc, N(sc, d)->a, false);
        walk(sc, x->a, true);
        add(sc, sc->s->locals, x->v);
        nested(sc, n);
        break;
      case N_GENEXP: {
        int32_t first = x->b;
        // The first iterable is evaluated outside the generator; scope_scan skips it for the inner
        // scope, so it has to be counted here.
        walk(sc, N(sc, first)->b, false);
        nested(sc, n);
        break;
      }
      case N_LISTCOMP: case N_SETCOMP: case N_DICTCOMP: {
        int r = comp_needs_scope(sc->ast, n, sc->filename);
        if (r < 0) { sc->ok = false; break; }
        // Run inline, the comprehension has no scope of its own and its parts are walked as part
        // of this one.
        if (!r) {
          walk(sc, x->a, false);
          walk(sc, x->b, true);
          walk(sc, x->c, true);
          break;
        }
        int32_t first = x->kind == N_DICTCOMP ? x->c : x->b;
        walk(sc, N(sc, first)->b, false);
        nested(sc, n);
        break;
      }
      case N_YIELD: case N_YIELDFROM:
        if (!sc->s->has_yield) { sc->s->has_yield = true; sc->s->yield_line = x->line; }
        walk(sc, x->a, false);
        break;
      case N_GLOBAL: case N_NONLOCAL:
        for (int32_t a = x->a; a; a = N(sc, a)->next) add(sc, x->kind == N_GLOBAL ? sc->s->globals : sc->s->nonlocals, N(sc, a)->v);
        break;
      case N_ASSIGN:
        for (int32_t t = x->a; t; t = N(sc, t)->next) bind_target(sc, t);
        // The targets are walked as well as bound, since obj[i] = 1 uses obj and i. A plain name
        // recorded here does no harm: being local, it is dropped from the free names.
        walk(sc, x->a, true);
        walk(sc, x->b, false);
        break;
      case N_AUGASSIGN: case N_DEL:
        // Both x += 1 and del x make x local to the whole body, as an assignment does.
        bind_target(sc, x->a);
        walk(sc, x->a, true);
        walk(sc, x->b, false);
        break;
      case N_FOR:
        bind_target(sc, x->a);
        walk(sc, x->a, false);
        walk(sc, x->b, false);
        walk(sc, x->c, true);
        walk(sc, x->d, true);
        break;
      case N_HANDLER:
        if (x->b) add(sc, sc->s->locals, N(sc, x->b)->v);
        walk(sc, x->a, false);
        walk(sc, x->c, true);
        break;
      case N_WITHITEM:
        bind_target(sc, x->b);
        walk(sc, x->a, false);
        walk(sc, x->b, false);
        break;
      case N_IMPORT:
        for (int32_t a = x->a; a; a = N(sc, a)->next) {
          if (N(sc, a)->b) { add(sc, sc->s->locals, N(sc, N(sc, a)->b)->v); continue; }
          Value full = N(sc, a)->v;
          const char* d = str_data(full);
          // import a.b.c binds just a: for "os.path" k stops at 2 and "os" is added. With an as
          // name, that name is bound instead.
          uint32_t k = 0;
          while (d[k] && d[k] != '.') k++;
          Value first = d[k] ? str_new(d, k) : full;
          if (!first) { sc->ok = false; break; }
          add(sc, sc->s->locals, first);
        }
        break;
      case N_IMPORTFROM:
        for (int32_t a = x->a; a; a = N(sc, a)->next)
          add(sc, sc->s->locals, N(sc, a)->b ? N(sc, N(sc, a)->b)->v : N(sc, a)->v);
        break;
      case N_CONST: case N_PASS: case N_BREAK: case N_CONTINUE: break;
      // Treats all four fields as child lists, so a node kind that keeps anything else in them
      // needs a case of its own.
      default:
        walk(sc, x->a, true);
        walk(sc, x->b, true);
        walk(sc, x->c, true);
        walk(sc, x->d, true);
        break;
    }
  }
  sc->depth--;
}

bool remove_all(Value list, Value drop) {
  uint32_t o = 0;
  for (uint32_t i = 0; i < list_len(list); i++) {
    Value v = list_items(list)[i];
    // Compacts in place and keeps the order; o never passes i, so no unread entry is overwritten.
    if (!name_in(drop, v)) list_items(list)[o++] = v;
  }
  list_truncate(list, o);
  return true;
}

}  // namespace

bool scope_scan(Ast* ast, int32_t node, ScopeInfo* out, Value filename) {
  out->locals = list_new(0);
  out->globals = list_new(0);
  out->nonlocals = list_new(0);
  out->free = list_new(0);
  out->nested_free = list_new(0);
  out->has_yield = false;
  out->yield_line = 0;
  Value uses = list_new(0);
  if (!out->locals || !out->globals || !out->nonlocals || !out->free || !out->nested_free || !uses) return false;
  Scan sc = {ast, filename, out, uses, true, 0};
  Node* n = node_at(ast, node);
  uint8_t kind = n->kind;
  if (kind == N_DEF || kind == N_LAMBDA) {
    for (int32_t p = n->a; p; p = node_at(ast, p)->next) add(&sc, out->locals, node_at(ast, p)->v);
    if (kind == N_DEF) walk(&sc, node_at(ast, node)->b, true);
    else walk(&sc, node_at(ast, node)->b, false);
  } else if (kind == N_CLASS) {
    walk(&sc, n->b, true);
  } else {
    // comprehension scope: targets are its own; the first iterable is outside
    int32_t gens = kind == N_DICTCOMP ? n->c : n->b;
    for (int32_t g = gens; g; g = node_at(ast, g)->next) {
      bind_target(&sc, node_at(ast, g)->a);
      if (g != gens) walk(&sc, node_at(ast, g)->b, false);
      walk(&sc, node_at(ast, g)->c, true);
    }
    walk(&sc, node_at(ast, node)->a, false);
    if (kind == N_DICTCOMP) walk(&sc, node_at(ast, node)->b, false);
  }
  if (!sc.ok) return false;
  // A generator expression is a generator even without a yield in it.
  if (kind == N_GENEXP) out->has_yield = true;
  else if (kind != N_DEF && kind != N_LAMBDA && kind != N_CLASS) out->has_yield = false;
  for (uint32_t i = 0; i < list_len(out->nonlocals); i++) {
    Value nm = list_items(out->nonlocals)[i];
    if (name_in(out->globals, nm)) {
      Value m = str_fmt("name '%S' is nonlocal and global", nm);
      if (m) syntax_error(str_data(m), filename, n->line, false);
      return false;
    }
  }
  // Must come before the free names are computed: a nonlocal name still in locals would pass for a
  // binding of this scope.
  remove_all(out->locals, out->globals);
  remove_all(out->locals, out->nonlocals);
  // free: what we use or our nested scopes need, that we do not bind ourselves
  Value cls = str_from_c("__class__");
  if (!cls) return false;
  // For def f(a): b = a + c; print(b) the locals are a and b, and free gets c and print. Names of
  // globals and builtins thus land in free too.
  for (uint32_t i = 0; i < list_len(uses); i++) {
    Value nm = list_items(uses)[i];
    if (!name_in(out->locals, nm) && !name_in(out->globals, nm) && !name_add(out->free, nm)) return false;
  }
  for (uint32_t i = 0; i < list_len(out->nested_free); i++) {
    Value nm = list_items(out->nested_free)[i];
    // Functions inside a class do not see names bound in its body. With x = 1 in the class and a
    // method that reads x, x still goes to free although it is among the class's locals.
    if (kind == N_CLASS) {
      if (str_eq(nm, cls)) continue;  // the class provides __class__
      if (!name_in(out->globals, nm) && !name_add(out->free, nm)) return false;
    } else if (!name_in(out->locals, nm) && !name_in(out->globals, nm) && !name_add(out->free, nm)) {
      return false;
    }
  }
  // A def or import that binds a nonlocal name adds no use of it, so without this step the name
  // would be missing from free.
  for (uint32_t i = 0; i < list_len(out->nonlocals); i++)
    if (!name_add(out->free, list_items(out->nonlocals)[i])) return false;
  return true;
}

}  // namespace pyc

namespace pyc {

// A list/set/dict comprehension runs inline unless a nested scope captures
// one of its loop variables: then it needs cells of its own.
int comp_needs_scope(Ast* ast, int32_t node, Value filename) {
  ScopeInfo inner;
  if (!scope_scan(ast, node, &inner, filename)) return -1;
  // The locals here are the loop variables: [lambda: i for i in r] gives 1 because the lambda
  // needs i, while [f(i) for i in r] gives 0.
  for (uint32_t i = 0; i < list_len(inner.nested_free); i++)
    if (name_in(inner.locals, list_items(inner.nested_free)[i])) return 1;
  return 0;
}

}  // namespace pyc
