// PxlTest(: whether a pixel of the graph screen is set.
#include "firmware/expr/workers/graph_function_services.h"
#include "firmware/expr/workers/worker_args.h"
#include "registry/error_codes.h"

namespace {
// Rows and columns count from 0, so the accepted area is 188 by 380 pixels.
constexpr uint16_t kLastRow = 187, kLastColumn = 379;

// An integer from 0 to maximum: 1, or 0 with the error in v.
int position(CalcValue* v, uint16_t maximum, int32_t* n) {
  // This bounds only the magnitude and keeps the sign: -5 passes as n = -5 and is refused below.
  if (!worker_signed_int(v, maximum, n)) return 0;
  if (*n >= 0) return 1;
  val_set_error(v->b, ERR_OUT_OF_DOMAIN);
  return 0;
}
}  // namespace

int expr_pxltest(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  CalcValue row = {}, column = {};
  int32_t r = 0, c = 0;
  // The short circuit runs position only on an argument that was read; either failure leaves its
  // error in row.
  if (!worker_first_arg(cursor, token, state, kArgReal, &row) || !position(&row, kLastRow, &r))
    return worker_result(value, &row);
  if (!worker_next_arg(cursor, token, state, kArgReal, &column) || !position(&column, kLastColumn, &c))
    return worker_result(value, &column);
  if (!worker_close(cursor, token)) return worker_error(value, ERR_SYNTAX);
  // The answer has three states, so a negative one must be sorted out before the conversion to 1
  // or 0.
  const int pixel = g_expr_graph.pixel_test(static_cast<int>(r), static_cast<int>(c));
  if (pixel < 0) return worker_error(value, ERR_NO_DATA);
  CalcValue out = {};
  num_from_int32(reinterpret_cast<BcdReal*>(out.b), pixel ? 1 : 0);
  return worker_result(value, &out);
}
