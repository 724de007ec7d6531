// Which kinds of result an evaluation accepts (flags bits 16-23).
#include "firmware/expr/core/expr_core.h"

// Checks a finished value against the accepted kinds and returns 0 or the error code. A refused
// kind gets a specific code when just lists or just matrices are accepted: a matrix gives 66 if
// lists alone are accepted, 62 if scalars are too.
uint8_t expr_result_kind_error(const TupleValue* value, uint32_t flags) {
  const bool list_only = (flags & 0x70000) == EXPR_KIND_LIST;
  const bool matrix_only = (flags & 0x70000) == EXPR_KIND_MATRIX;
  const bool syntax = flags & EXPR_KIND_SYNTAX;
  const ValKind kind = val_kind(value->b);
  const bool complex = value->b[0] & 0x80;  // error values carry the bit too
  // An error value takes this branch even with the complex mark set.
  if (kind == ValKind::Error || !complex || (flags & EXPR_KIND_COMPLEX)) {
    if (kind == ValKind::List) {
      if (flags & EXPR_KIND_LIST) return 0;
      return syntax ? 2 : matrix_only ? 93 : 62;
    }
    if (kind == ValKind::Matrix) {
      if (flags & EXPR_KIND_MATRIX) return 0;
      return syntax ? 2 : list_only ? 66 : 62;
    }
    if (list_only) return 66;
    if (matrix_only) return 93;
    if (flags & EXPR_KIND_SCALAR) return 0;
    return syntax ? 2 : 62;
  }
  if (kind == ValKind::List && (flags & EXPR_KIND_LIST)) return 25;
  if (kind == ValKind::Matrix && (flags & EXPR_KIND_MATRIX)) return 90;
  if (kind == ValKind::Scalar && (flags & EXPR_KIND_SCALAR)) return 67;
  if (list_only) return 66;
  if (matrix_only) return 93;
  return 62;
}
