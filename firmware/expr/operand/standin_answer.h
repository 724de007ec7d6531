#pragma once
// What every stand-in operand worker of this folder answers until its owner
// exists: error 23 ("System ERROR").
#include "expr_operand_workers.h"

inline int expr_standin_answer(TupleValue* value) {
  val_set_error(value->b, 23);
  value->b[kTupleCountByte] = 0;
  return 0;
}
