// A template inside an argument that is kept and evaluated later is checked
// by walking it with the conversion itself, in string state so that its
// boxes are only copied, never rebuilt; what it builds is thrown away.
#include <cstring>

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/prepare/math_form.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"

bool mathio_check_template(TokCursor* cursor, Token* token) {
  ConversionRecord record;
  std::memset(&record, 0, sizeof record);
  record.operators.op_capacity = kOperatorCapacityOpen;
  record.in_string = 1;
  MathBufferScope unbounded(nullptr);  // the text ends at its terminator
  uint8_t scratch[kCalcStringSize] = {};
  return expr_math_template(cursor, token, scratch, &record) && !record.failed;
}
