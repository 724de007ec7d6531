// The financial command tokens as operands: handed to the Finance module's
// command entry, which reads their arguments itself.
#include "expr_operand_workers.h"
#include "firmware/expr/operand/finance_services.h"
#include "firmware/expr/operand/operand_answer.h"

namespace {
constexpr uint8_t kErrSyntax = 2, kErrSystem = 23;
ExprFinanceCommand g_finance_command = nullptr;
}  // namespace

void expr_install_finance_command(ExprFinanceCommand command) { g_finance_command = command; }

int expr_finance_function(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  // a command yields one value, never a derivative tuple
  if (value->b[kTupleCountByte] != 0) return expr_operand_error(value, kErrSyntax);
  if (!g_finance_command) return expr_operand_error(value, kErrSystem);
  return g_finance_command(value, cursor, token, state);
}
