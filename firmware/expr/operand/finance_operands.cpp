// The financial command tokens as operands: handed to the Finance module's
// command entry, which reads their arguments itself.
#include "expr_operand_workers.h"
#include "firmware/expr/operand/finance_services.h"
#include "firmware/expr/operand/operand_answer.h"
#include "registry/error_codes.h"

namespace {
ExprFinanceCommand g_finance_command = nullptr;
}  // namespace

void expr_install_finance_command(ExprFinanceCommand command) { g_finance_command = command; }

int expr_finance_function(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  // a command yields one value, never a derivative tuple
  if (value->b[kTupleCountByte] != 0) return expr_operand_error(value, ERR_SYNTAX);
  if (!g_finance_command) return expr_operand_error(value, ERR_SYSTEM);
  return g_finance_command(value, cursor, token, state);
}
