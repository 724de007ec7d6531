// Reducing popped operators: binary operators, prefix and postfix
// functions, with the release of temporary blocks and the tidy after each.
#include <cstring>

#include "firmware/expr/core/expr_core.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/tuple/tuple_ops.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/value/value_ops.h"

namespace {
bool base_mode() { return g_setup_record[SETUP_BASE_MODE] != 0; }
int angle_unit() { return g_setup_record[SETUP_ANGLE]; }
int complex_mode() { return g_setup_record[SETUP_COMPLEX]; }

void token_bytes(const Token* t, uint8_t out[4]) {
  out[0] = t->lead;
  out[1] = t->second;
  out[2] = t->third;
  out[3] = 0;
}

bool holds_block(const TupleValue* v) {
  return v->b[kTupleCountByte] == 0 && val_is_aggregate(reinterpret_cast<const CalcValue*>(v->b));
}

// The work block an operand holds (0: none), taken before the operation.
uint32_t block_of(const TupleValue* v) {
  return holds_block(v) ? val_handle(reinterpret_cast<const CalcValue*>(v->b)) : 0;
}

// Frees an operand's work block unless the result now holds it.
void release_block(uint32_t handle, const TupleValue* result) {
  if (handle == 0 || handle == block_of(result)) return;
  CalcValue ref = {};
  val_set_ref(&ref, kValListKind, 0, 1, handle, false);
  val_free_temp(&ref);
}

// Frees an operand's work block unless the result now holds it.
void release_operand(TupleValue* operand, const TupleValue* result) {
  if (!holds_block(operand)) return;
  const auto* r = reinterpret_cast<const CalcValue*>(result->b);
  if (holds_block(result) && val_handle(r) == val_handle(tuple_calc(operand))) return;
  val_free_temp(tuple_calc(operand));
}

// The local tuple of a function combined with its argument's derivatives.
void chain(const TupleValue* local, const TupleValue* argument, TupleValue* result) {
  if (val_is_error(local->b)) {
    *result = *local;
    result->b[kTupleCountByte] = 0;
    return;
  }
  tuple_chain_rule(local, argument, result);
}

// The tidy after a binary operation (the same as after a function).
int tidy(TupleValue* result) { return expr_after_function(result); }
}  // namespace

int expr_reduce(ParserState* state, const Token* op, TupleValue* result, int at_end) {
  if (tok_is_binary_operator(op)) {
    TupleValue left;
    const int n = state->value_count;
    if (n == 0 || state->value_sizes[n] > 2) {
      if (holds_block(result)) val_free_temp(tuple_calc(result));
      val_set_error(result->b, 2);
      result->b[kTupleCountByte] = 0;
      return 0;
    }
    expr_pop_any(state, &left);
    if (op->lead == 0xBB) return expr_apply_fraction_bar(state, &left, result);
    return expr_apply_binary(&left, result, op);
  }
  if (at_end && !base_mode() && (op->lead == 0x1A || op->lead == 0x1D)) {
    if (holds_block(result)) val_free_temp(tuple_calc(result));
    val_set_error(result->b, 2);
    result->b[kTupleCountByte] = 0;
    return 0;
  }
  return expr_apply_function(result, op);
}

int expr_apply_binary(TupleValue* left, TupleValue* result, const Token* op) {
  uint8_t bytes[4];
  token_bytes(op, bytes);
  const uint32_t left_block = block_of(left), right_block = block_of(result);
  // The dispatcher takes the value after the operator from the result's own slot.
  val_binop_by_token(left, bytes, result, result, angle_unit(), complex_mode());
  release_block(left_block, result);
  release_block(right_block, result);
  return tidy(result);
}

void expr_scale_tuple(const TupleValue* argument, uint8_t prefix, TupleValue* local) {
  const uint8_t count = argument->b[kTupleCountByte];
  std::memset(local, 0, sizeof *local);
  local->b[kTupleCountByte] = count;
  BcdReal* value = tuple_part(local, 0);
  *value = *tuple_part(argument, 0);
  BcdReal* factor = tuple_part(local, 1);
  num_small_int(factor, 1);
  if (!num_apply_prefix(value, prefix)) {
    std::memmove(local->b, value, 12);
    local->b[kTupleCountByte] = 0;
    return;
  }
  if (!num_apply_prefix(factor, prefix)) {
    std::memmove(local->b, factor, 12);
    local->b[kTupleCountByte] = 0;
  }
  // component 2, when present, stays 0
}

int expr_apply_function(TupleValue* result, const Token* op) {
  const uint8_t lead = op->lead;
  if (lead == '(' || (!base_mode() && (lead == 0x1A || lead == 0x1D))) return 1;
  const uint8_t count = result->b[kTupleCountByte];
  TupleValue argument = *result;
  uint8_t bytes[4];
  token_bytes(op, bytes);
  if (tok_is_prefix_function(op)) {
    TupleValue local;
    val_func_by_token(&argument, bytes, count ? &local : result, angle_unit(), complex_mode());
    if (count) chain(&local, &argument, result);
  } else if (tok_is_postfix(op)) {
    if (lead >= 0x01 && lead <= 0x0B && !tok_is_lead_byte(lead)) {
      if (count) {
        TupleValue local;
        expr_scale_tuple(&argument, lead, &local);
        chain(&local, &argument, result);
      } else {
        // Scaled in place: a list keeps its block.
        if (!val_apply_prefix(result, lead)) return 0;
        return tidy(result);
      }
    } else {
      TupleValue local;
      val_postfix_by_token(&argument, bytes, count ? &local : result, angle_unit(), complex_mode());
      if (count) chain(&local, &argument, result);
    }
  } else {
    if (holds_block(result)) val_free_temp(tuple_calc(result));
    val_set_error(result->b, 2);
    result->b[kTupleCountByte] = 0;
    return 0;
  }
  release_operand(&argument, result);
  return tidy(result);
}
