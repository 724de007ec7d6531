// STAND-IN for the template walk of the two-dimensional conversion until it
// lands: every template is refused with a syntax error. Delete this file then.
#include "firmware/expr/argcheck/argcheck.h"

uint8_t argcheck_walk_template(Token*, TokCursor*) { return 2; }
