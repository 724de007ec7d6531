// The break poll made at every entry of the core.
#include "firmware/expr/core/expr_core.h"
#include "firmware/number/poll/num_poll.h"

int expr_poll_break() { return num_poll_break(); }
