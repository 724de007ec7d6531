// The Delta-list operand: the differences of consecutive elements.
#include <cstring>

#include "firmware/expr/lists/element_block.h"
#include "firmware/expr/lists/list_operands.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "registry/error_codes.h"

// Element i of the result is list element i + 1 minus element i, so {1,4,9} gives {3,5}. The
// result gets a block of its own and the input list stays with the caller.
int list_differences(CalcValue* value, const CalcValue* list) {
  const uint32_t count = val_count(list);
  if (count < 2) {
    std::memset(value->b, 0, sizeof value->b);
    val_set_error(value->b, ERR_DIMENSION);
    return 0;
  }
  ElementBlock block;
  if (const uint8_t code = eblock_alloc(&block, count - 1)) {
    val_set_error(value->b, code);
    return 0;
  }
  for (uint32_t i = 1; i < count; ++i) {
    CalcValue a = {}, b = {}, d = {};
    val_list_get_element(list, i + 1, &a);
    val_list_get_element(list, i, &b);
    val_trim_digits(&a, &a);
    val_trim_digits(&b, &b);
    val_sub_internal(&a, &b, &d, g_setup_record[SETUP_COMPLEX]);
    val_trim_digits(&d, &d);
    if (val_is_error(d.b)) {
      // The partly filled block has no other owner yet, so it is released before the error goes
      // out.
      eblock_free(&block);
      std::memcpy(value->b, d.b, sizeof d.b);
      return 0;
    }
    // No eblock_free here: eblock_put has already released the block when it reports an error.
    if (const uint8_t code = eblock_put(&block, i - 1, &d)) {
      val_set_error(value->b, code);
      return 0;
    }
  }
  eblock_give(&block, value, kValListKind, static_cast<uint16_t>(count - 1), 1);
  return 1;
}

int expr_delta_list(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  tok_next(cursor, token);
  CalcValue list = {};
  if (token->lead == 0x7B || tok_is(token, 0x7F5C)) {
    // In selection mode a literal yields just its chosen element, which leaves no list to take
    // differences of.
    if (list_selection_active()) return expr_operand_error(value, ERR_SYNTAX);
    TupleValue literal = {};
    if (!expr_list_literal(&literal, cursor, token, state)) return expr_operand_fail(value, tuple_calc(&literal));
    std::memcpy(list.b, literal.b, sizeof list.b);
  } else {
    const int n = expr_fetch_list_operand(cursor, token, 0, nullptr, 1);
    // A negative n is an error code with its sign turned; otherwise n is the list number.
    if (n < 0) return expr_operand_error(value, static_cast<uint8_t>(-n));
    if (!expr_find_list(static_cast<uint8_t>(n), &list)) return expr_operand_fail(value, &list);
  }
  CalcValue result = {};
  const int ok = list_differences(&result, &list);
  // Released before ok is tested, so that success and failure both give the operand back.
  val_free_temp(&list);
  if (!ok) return expr_operand_fail(value, &result);
  return expr_operand_answer(value, &result);
}
