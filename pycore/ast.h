// Syntax tree: nodes in one growable heap array, linked by index (0 = none).
#pragma once
#include "pycore/lexer.h"

namespace pyc {

enum NodeKind : uint8_t {
  N_NONE,
  // expressions
  N_NAME, N_CONST, N_BINOP, N_UNARY, N_BOOLOP, N_COMPARE, N_CMPOP, N_CALL, N_ARG, N_KWARG, N_STARARG,
  N_DSTARARG, N_ATTR, N_SUBSCR, N_SLICE, N_TUPLE, N_LIST, N_DICT, N_PAIR, N_SET, N_LISTCOMP,
  N_DICTCOMP, N_SETCOMP, N_GENEXP, N_COMPFOR, N_IFEXP, N_LAMBDA, N_STARRED, N_YIELD, N_YIELDFROM,
  // statements
  N_EXPR, N_ASSIGN, N_AUGASSIGN, N_DEL, N_PASS, N_BREAK, N_CONTINUE, N_RETURN, N_RAISE, N_GLOBAL,
  N_NONLOCAL, N_IF, N_WHILE, N_FOR, N_DEF, N_PARAM, N_CLASS, N_TRY, N_HANDLER, N_WITH, N_WITHITEM,
  N_IMPORT, N_IMPORTFROM, N_ALIAS, N_ASSERT
};
enum ParamKind : uint16_t { PK_POS = 0, PK_VARARG = 1, PK_KWONLY = 2, PK_VARKW = 3 };

struct Node {
  uint8_t kind;
  uint8_t op;
  uint16_t flags;
  uint32_t line;
  int32_t a, b, c, d;
  int32_t next;
  Value v;
};

struct Ast {
  Value nodes;   // raw block of Node
  uint32_t count;
};

inline Node* node_at(Ast* t, int32_t i) { return (Node*)raw_data(t->nodes) + i; }

enum ParseMode { PM_FILE = 0, PM_SINGLE = 1, PM_EVAL = 2 };

// Parses the tokens into a module body (list of statements); 0 on error
// with the exception set (SyntaxError, IndentationError or MemoryError).
int32_t parse(Lexer* lx, Ast* ast, int mode, Value filename);
Value syntax_error(const char* msg, Value filename, uint32_t line, bool indent);

}  // namespace pyc
