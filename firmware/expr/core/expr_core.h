#pragma once
// The evaluator core: one expression of a token string into a value, over
// an operator stack and a value stack kept in a ParserState that nested
// evaluations share. Results: 1 success, 0 failure with an error value
// {0xF0, code} in the value record (some operands return 2: the value ends
// the expression). Firmware thread only; no allocation on the core's path.
#include <cstdint>

#include "firmware/expr/token/token.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/tuple/tuple_value.h"

// ---- the evaluator's work record ------------------------------------------------
constexpr int kValueEntries = 10;      // value-stack entries; a complex scalar takes two
constexpr int kOperatorCapacity = 26;  // operator-stack bytes of a new evaluation
constexpr int kRefDepth = 10;          // nested stored-function references

struct ParserState {
  uint8_t value_sizes[11];  // per entry (from 1): 0 scalar, 1 or 2 a tuple's count
  uint8_t value_count;      // entries in use
  uint8_t values[30][12];   // entry n uses slots 3(n-1) .. 3(n-1)+2
  uint8_t op_count;         // bytes on the operator stack
  uint8_t op_capacity;
  uint8_t ops[256];  // a two-byte token: second byte, then its lead on top
  uint8_t ref_depth;
  TokCursor saved_cursors[kRefDepth];
};
// A fresh record: empty stacks, capacity 26.
void expr_state_init(ParserState* state);

// ---- flags of expr_eval_core ---------------------------------------------------------
enum ExprFlag : uint32_t {
  EXPR_ARG_CONTEXT = 1u << 2,    // push 0x8D (refused when one stands already, unless SETUP 74 bit 6)
  EXPR_SOLVE_CONTEXT = 1u << 4,  // push 0x7F28
  EXPR_GCD_CONTEXT = 1u << 5,    // push 0x7F3C
  EXPR_LCM_CONTEXT = 1u << 6,    // push 0x7F3D (with bit 5 clear)
  EXPR_POL_CONTEXT = 1u << 12,   // push 0x80 (at most five), only when the low byte is 0
  EXPR_KIND_SCALAR = 1u << 16,
  EXPR_KIND_LIST = 1u << 17,
  EXPR_KIND_MATRIX = 1u << 18,
  EXPR_KIND_COMPLEX = 1u << 19,
  EXPR_KIND_SYNTAX = 1u << 21,  // every kind refusal is error 2
  EXPR_ARG_LIST = 1u << 22,     // read by the argument-list entry
  EXPR_KIND_PLAIN = 1u << 23,   // exact forms become plain decimals
};
constexpr uint32_t kExprAnyKind = 0x000F0000;  // a high half of exactly this skips the kind checks

// Evaluates from the token in `token` (already read) to the first token that
// ends the expression, left in `token` with the cursor behind it. result's
// count byte (36) asks for an ordinary value (0) or a derivative tuple (1, 2).
int expr_eval_core(TokCursor* cursor, Token* token, TupleValue* result, ParserState* state, uint32_t flags);
// The result-kind check of a finished value: 0 accepted, else the error code.
uint8_t expr_result_kind_error(const TupleValue* value, uint32_t flags);

// ---- stacks ------------------------------------------------------------------------
// The operator stack's operations are inline: they run at every operator.
// Structure bytes of 2-D input (0x1A-0x1F outside base mode) get room of
// their own on the stack.
inline bool expr_structure_byte(uint8_t b) { return b >= 0x1A && b <= 0x1F && g_setup_record[SETUP_BASE_MODE] == 0; }
// 1 pushed; 0 full. A structure byte raises the capacity by one.
inline int expr_push_operator(ParserState* state, const Token* token) {
  const bool two = tok_is_lead_byte(token->lead);
  const bool structure = expr_structure_byte(token->lead);
  if (structure && state->op_capacity < 255) ++state->op_capacity;
  const int room = state->op_capacity - state->op_count;
  if (room < (two ? 2 : 1)) {
    if (structure) --state->op_capacity;
    return 0;
  }
  if (two) state->ops[state->op_count++] = token->second;
  state->ops[state->op_count++] = token->lead;
  return 1;
}
// The top operator without removing it; 0 when the stack is empty.
inline int expr_peek_operator(const ParserState* state, Token* token) {
  if (state->op_count == 0) return 0;
  const uint8_t top = state->ops[state->op_count - 1];
  token->lead = top;
  if (tok_is_lead_byte(top) && state->op_count >= 2) token->second = state->ops[state->op_count - 2];
  return 1;
}
// 1 with the top operator; 0 when empty or at the marker 0x20 (removed).
inline int expr_pop_operator(ParserState* state, Token* token) {
  constexpr uint8_t kPlainMarker = 0x20;
  if (!expr_peek_operator(state, token)) return 0;
  const bool two = tok_is_lead_byte(token->lead) && state->op_count >= 2;
  state->op_count = static_cast<uint8_t>(state->op_count - (two ? 2 : 1));
  if (expr_structure_byte(token->lead) && state->op_capacity > kOperatorCapacity) --state->op_capacity;
  return token->lead == kPlainMarker ? 0 : 1;
}
// 1 when `incoming` is pushed over the top operator, 0 when the top reduces first.
int expr_should_push(const ParserState* state, const Token* incoming);
// 1 when the marker 0x7F28 stands anywhere on the operator stack.
int expr_has_solve_marker(const ParserState* state);
// Pushes an ordinary value (two entries when complex); 0 and error 7 in value when full.
int expr_push_value(ParserState* state, TupleValue* value);
// Pushes a tuple (count 1 or 2) as one entry; 0 and error 7 when full.
int expr_push_tuple(ParserState* state, TupleValue* value);
// Pops the top scalar entry / tuple entry / either; 0 and error 2 when none.
int expr_pop_value(ParserState* state, TupleValue* out);
int expr_pop_tuple(ParserState* state, TupleValue* out);
int expr_pop_any(ParserState* state, TupleValue* out);
// Frees the work blocks of the lists and matrices on the value stack above
// entry `keep` and drops those entries.
void expr_release_values(ParserState* state, uint8_t keep);
// Drops leading '+' and turns '-' into the negation 0x87 (inline: asked
// before every operand).
inline void expr_skip_signs(TokCursor* cursor, Token* token) {
  while (token->lead == 0x89) tok_next(cursor, token);
  if (token->lead == 0x99) token->lead = 0x87;
}

// ---- applying operators --------------------------------------------------------
// A popped operator on the value: binary ones take their left operand from
// the value stack; at the end an unclosed box (0x1A, 0x1D) is error 2.
int expr_reduce(ParserState* state, const Token* op, TupleValue* result, int at_end);
// result := left op result, operand blocks released, the result tidied.
int expr_apply_binary(TupleValue* left, TupleValue* result, const Token* op);
// A prefix or postfix function (or an opener, the identity) on the value.
int expr_apply_function(TupleValue* result, const Token* op);
// The local tuple of a metric prefix (value scaled, derivative the factor).
void expr_scale_tuple(const TupleValue* argument, uint8_t prefix, TupleValue* local);
// Closers and postfix tokens after an operand: 0 failure, 1 go on with the
// current token, 2 the expression ends at this closer (the caller takes it).
int expr_close_and_postfix(TokCursor* cursor, Token* token, TupleValue* result, ParserState* state);
// For a popped call that takes arguments, at ',' '}' ']' or a closing
// structure byte: 0 with error 2 in result, else 1.
int expr_check_marker(const Token* current, TupleValue* result, const Token* marker);
// The join token between two stacked boxes: a value pushed with no operator.
constexpr uint16_t kJoinToken = 0x7FFF;

// ---- continuations after postfix tokens ----------------------------------------
// After 0x8C: 2 no further number, 1 a number closed by 0x8C (in result), 0 error.
int expr_dms_continue(TokCursor* cursor, Token* token, TupleValue* result);
// After a unit: Conv and a second unit rewrite the token (third = target), 1; else error 2, 0.
int expr_unit_conversion(TokCursor* cursor, Token* token, TupleValue* result);

// ---- value routines -----------------------------------------------------------
// 3 an integer (zero, surd and pi forms too), 5 a fraction form, else 0.
int num_integer_class(const BcdReal* value);
// A positive integer below 10000 and at most `maximum` into *out: 1; else
// 0 with error 64 (no integer) or 16 in value.
int expr_eval_int_arg(TupleValue* value, uint16_t maximum, uint16_t* out);
// The metric prefix 0x01-0x0B on a value in place; 0 with an error in value.
int val_apply_prefix(TupleValue* value, uint8_t prefix);
// One real scaled by a prefix; 0 with error 3 when it overflows.
int num_apply_prefix(BcdReal* value, uint8_t prefix);
// Exponent steps of a real in place (two BCD digits): 0 beyond +-99.
int num_exp_add(BcdReal* value, uint8_t bcd_step);
int num_exp_sub(BcdReal* value, uint8_t bcd_step);
// An exact signed 32-bit integer as a real.
void num_from_int32(BcdReal* result, int32_t n);
// The fraction bar: numerator / the value in `result`, with the mixed
// fraction w b/c when a further 0xBB waits on the stack.
int expr_apply_fraction_bar(ParserState* state, TupleValue* numerator, TupleValue* result);
// Makes a scalar non-negative: 1 when it was negative.
int val_strip_sign(TupleValue* value);
// 1 for a real scalar; 0 otherwise, a list or matrix block released.
int val_real_or_release(TupleValue* value);
// The tidy after a function: trailing digits rounded; 0 for an error value.
int expr_after_function(TupleValue* value);

// ---- the break poll ---------------------------------------------------------------
// The poll of every core entry: 1 when a break is requested while armed.
int expr_poll_break();

// ---- argument counts -------------------------------------------------------------
// Per token of the single-byte, 0x7F and 0xF9 pages, at the code's nibble-swapped
// index: low nibble the minimum, high nibble the maximum (15: none).
extern const uint8_t kArgCountTable[3][256];
// The counts of a function with a bracketed argument list (a maximum of 15
// is 999); false when it takes none.
bool tok_arg_count(const Token* token, int* min, int* max);

// ---- operand rows ---------------------------------------------------------------
union OperandWorker {
  int (*k0)();
  int (*k2)(TupleValue*, Token*);
  int (*k3)(TupleValue*, TokCursor*, Token*);
  int (*k4)(TupleValue*, TokCursor*, Token*, ParserState*);
  int (*k6)(TupleValue*);
  int (*k9)(TupleValue*, Token*, uint32_t);
  int (*k10)(TupleValue*, TokCursor*, Token*, ParserState*, uint32_t);
};
struct OperandRow {
  OperandWorker worker;
  uint8_t kind;  // how the core calls it: 0, 1 none (error 2); 2, 3, 4, 6, 9, 10
  char family;   // 'A' 'B' 'C' 'D' 'G' (gated A) or '-'
};
// Pages: one-byte tokens, 0x7F, 0xF9, 0xF7.
extern const OperandRow kOperandTable[4][256];
const OperandRow* expr_operand_row(const Token* token);
// Fetches the operand at the token by its row; 0, 1 or 2 as a handler.
int expr_fetch_operand(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state, uint32_t flags);
// The derivative check after a variable or constant: derivatives 0, a complex value 67.
int expr_check_operand(TupleValue* value);
int expr_operand_default();

// ---- numeric literals -----------------------------------------------------------------
int expr_number_literal(TupleValue* value, TokCursor* cursor, Token* token);
int expr_literal_binary(TupleValue* value, TokCursor* cursor, Token* token);
int expr_literal_octal(TupleValue* value, TokCursor* cursor, Token* token);
int expr_literal_decimal(TupleValue* value, TokCursor* cursor, Token* token);
int expr_literal_hex(TupleValue* value, TokCursor* cursor, Token* token);
// A decimal real from the token at hand on; the cursor ends behind it.
int expr_parse_decimal(TupleValue* value, TokCursor* cursor, Token* token);
// An integer in the base whose largest digit is given (1, 7, 9, 15).
int expr_parse_integer(TupleValue* value, TokCursor* cursor, Token* token, int largest_digit);

// ---- operands of this layer ------------------------------------------------------------
int expr_operand_pi(TupleValue* value);
int expr_operand_i(TupleValue* value);
int expr_operand_x(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
// Getkey: 10 x column + row - 1 of the newest queued key (0 none); AC/ON is error 1.
int expr_getkey(TupleValue* value);
