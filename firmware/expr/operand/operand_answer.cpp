/*
 * Turns an outcome into a finished tuple plus the 0 or 1 that an operand worker returns; a failure
 * takes its code from the source value and ends in the error path.
 */
#include "firmware/expr/operand/operand_answer.h"

#include <cstring>

int expr_operand_error(TupleValue* value, uint8_t code) {
  std::memset(value->b, 0, sizeof value->b);
  val_set_error(value->b, code);
  return 0;
}

int expr_operand_fail(TupleValue* value, const CalcValue* from) {
  return expr_operand_error(value, val_is_error(from->b) ? from->b[1] : 2);
}

int expr_operand_answer(TupleValue* value, const CalcValue* from) {
  std::memset(value->b, 0, sizeof value->b);
  std::memcpy(value->b, from->b, sizeof from->b);
  return 1;
}
