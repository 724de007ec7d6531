/*
 * Fills two tables of str values from C text, then serves them by index. names_init has to succeed
 * before name_of or binop_name is used. names_mark passes both tables to gc_mark, since they refer
 * to heap strings from outside the heap.
 */
#include "pycore/names.h"

namespace pyc {

namespace {
const char* const texts[NM_COUNT] = {
#define PY_NAME_TEXT(n) "__" #n "__",
  PY_NAMES(PY_NAME_TEXT)
#undef PY_NAME_TEXT
};
// Indexed by BinOp value, so the order must match that enum and binop_sym in ops.cpp.
const char* const ops[BINOP_COUNT] = {"add", "sub", "mul", "truediv", "floordiv", "mod", "pow",
                                      "lshift", "rshift", "and", "or", "xor", "matmul", "divmod"};
Value g_names[NM_COUNT];
Value g_ops[BINOP_COUNT][3];
}  // namespace

Value name_of(NameId id) { return g_names[id]; }

void gc_mark(Value v);
void names_mark() {
  for (int i = 0; i < NM_COUNT; i++) gc_mark(g_names[i]);
  for (int op = 0; op < BINOP_COUNT; op++)
    for (int form = 0; form < 3; form++) gc_mark(g_ops[op][form]);
}
Value binop_name(int op, int form) { return g_ops[op][form]; }

bool names_init() {
  for (int i = 0; i < NM_COUNT; i++) {
    g_names[i] = str_from_c(texts[i]);
    if (!g_names[i]) return false;
  }
  for (int op = 0; op < BINOP_COUNT; op++)
    for (int form = 0; form < 3; form++) {
      g_ops[op][form] = str_fmt("__%s%s__", form == 1 ? "r" : form == 2 ? "i" : "", ops[op]);
      if (!g_ops[op][form]) return false;
    }
  return true;
}

}  // namespace pyc
