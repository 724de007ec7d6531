// The break poll made at every entry of the core.
#include "firmware/expr/core/expr_core.h"
#include "firmware/number/poll/num_poll.h"

void (*g_expr_poll_observer)() = nullptr;

int expr_poll_break() {
  if (g_expr_poll_observer) g_expr_poll_observer();
  return num_poll_break();
}
