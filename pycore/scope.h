// Scope analysis ahead of code generation: which names a function or class
// body binds, declares global or nonlocal, and which names its nested scopes
// need from it (they become cells).
#pragma once
#include "pycore/ast.h"

namespace pyc {

struct ScopeInfo {
  Value locals;       // names the body binds (params included), minus global/nonlocal ones
  Value globals;      // declared global
  Value nonlocals;    // declared nonlocal
  Value free;         // names it needs from enclosing scopes (its own and its nested scopes')
  Value nested_free;  // names its nested scopes need
  bool has_yield;
  uint32_t yield_line;
};

// node: N_DEF, N_LAMBDA, N_CLASS, N_GENEXP or a comprehension. false + exception.
bool scope_scan(Ast* ast, int32_t node, ScopeInfo* out, Value filename);
bool name_in(Value list, Value name);
int comp_needs_scope(Ast* ast, int32_t node, Value filename);  // 1 yes, 0 no, -1 error
bool name_add(Value list, Value name);

}  // namespace pyc
