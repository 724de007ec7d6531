// The operand row of the distribution tokens 0xF980-0xF997: the family's
// command by the token's low byte.
#include "firmware/expr/dist/dist_commands.h"
#include "firmware/expr/operand/operand_answer.h"
#include "registry/error_codes.h"

namespace {
using DistCommand = int (*)(TupleValue*, TokCursor*, Token*, ParserState*);
// Three functions (PD, CD, inverse) per family, in token order.
constexpr DistCommand kFamilies[8] = {cmd_dist_normal,   cmd_dist_t,       cmd_dist_chi2, cmd_dist_f,
                                      cmd_dist_binomial, cmd_dist_poisson, cmd_dist_geo,  cmd_dist_hypergeo};
}  // namespace

int expr_distribution(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  // A part of a multi-component value (a derivative tuple) takes no distribution.
  if (value->b[kTupleCountByte] != 0) return expr_operand_error(value, ERR_SYNTAX);
  const int k = token->second - 0x80;
  if (k < 0 || k >= 24) return expr_operand_error(value, ERR_SYNTAX);
  return kFamilies[k / 3](value, cursor, token, state);
}
