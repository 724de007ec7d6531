// The notebook's answers as a line sees them, through the installed hooks.
#include "firmware/expr/cmdline/notebook_services.h"

#include <cstring>

NotebookServices g_notebook = {nullptr, nullptr, nullptr};

void notr_last_result(CalcValue* out) {
  if (!g_notebook.last_result || !g_notebook.last_result(out)) std::memset(out->b, 0, sizeof out->b);
}

int notr_list0(CalcValue* out) {
  if (g_notebook.list0 && g_notebook.list0(out)) return 1;
  val_set_error(out->b, 77);
  return 0;
}

int notr_ans_matrix(CalcValue* out, int vector) {
  return g_notebook.ans_matrix && g_notebook.ans_matrix(out, vector) ? 1 : 0;
}
