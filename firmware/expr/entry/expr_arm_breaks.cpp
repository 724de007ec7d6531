// Arming the AC/ON break at every entry into the evaluator.
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/kernel/keys/break_arm.h"

void expr_arm_breaks() { break_arm(); }
