// SolveN(L[=R][, v[, a[, b]]]): every root of L - R in the variable, found on
// a prepared copy of the equation; "More Solutions may exist" follows on the
// command line.
#include <cstring>

#include "expr_operand_workers.h"
#include "firmware/calc/calc_num.h"
#include "firmware/expr/argcheck/argcheck.h"
#include "firmware/expr/calculus/calculus_frame.h"
#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/entry/setup_guard.h"
#include "firmware/expr/lists/element_block.h"
#include "firmware/expr/mathio/brackets/mathio_brackets.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "firmware/expr/solvers/solven/solven.h"
#include "firmware/expr/token/tok_cursor_stored.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "registry/error_codes.h"

namespace {
constexpr size_t kRestLimit = 255;  // bytes of the line behind the token
constexpr size_t kTextSize = 1040;  // the prepared equation: both sides and the brackets around them
constexpr size_t kSideSize = 256;   // the conversion works on one side of this size
constexpr uint8_t kTokMinus = 0x99;
constexpr uint8_t kTrialFlag = 0x80;  // SETUP byte 74: cleared when SolveN( is left

// SETUP byte 74 as it was, without bit 7, on every way out.
class NestModeRestore {
 public:
  NestModeRestore() : saved_(g_setup_record[SETUP_EVAL_CONTEXT]) {}
  ~NestModeRestore() { g_setup_record[SETUP_EVAL_CONTEXT] = static_cast<uint8_t>(saved_ & ~kTrialFlag); }
  NestModeRestore(const NestModeRestore&) = delete;
  NestModeRestore& operator=(const NestModeRestore&) = delete;

 private:
  uint8_t saved_;
};

// Bytes from the cursor up to the ')' that closes the call around them (or
// the end, a lone lead byte before it included); with `to_first_end` up to
// the first ',' or expression end at depth 0 too (relations included while
// the caller has them end one), the end's lone lead byte left out.
size_t depth0_length(TokCursor c, bool to_first_end) {
  const uint8_t* from = c.at;
  Token t = {1, 0, 0};
  int depth = 0, min, max;
  for (const uint8_t* at = c.at;; at = c.at) {
    tok_next(&c, &t);
    if (!t.lead) return static_cast<size_t>((to_first_end ? at : c.at) - from);
    if (to_first_end && depth == 0 && (t.lead == ',' || tok_is_expr_end(&t))) return static_cast<size_t>(at - from);
    if (t.lead == ')' && --depth < 0) return static_cast<size_t>(at - from);
    if (tok_is_open_paren(&t) || tok_arg_count(&t, &min, &max)) ++depth;
  }
}

// Bytes from `from` up to the ')' that closes SolveN( itself (or the end):
// the conversion sees one side, never the caller's closer. `end` is the
// line's own end where the caller knows it: a line can end on a token whose
// second byte is 0 (Xmin), which an unbounded read would step past.
size_t side_length(const uint8_t* from, const uint8_t* end) {
  return depth0_length(end ? tok_cursor_n(from, static_cast<size_t>(end - from)) : tok_cursor_stored(from), false);
}

// The length of the line from the cursor: tokens whole (Xmin's second byte
// 0 is no end), never past the line's end or the item that holds it.
size_t rest_length(const TokCursor& cursor) {
  if (!cursor.end) return tok_stored_length(cursor.at);
  if (cursor.at >= cursor.end) return 0;
  return static_cast<size_t>(
      str_length_n(reinterpret_cast<const char*>(cursor.at), static_cast<int>(cursor.end - cursor.at)));
}

// A converted side's length in its buffer, tokens whole.
size_t side_text_length(const uint8_t side[kSideSize]) {
  return static_cast<size_t>(str_length_n(reinterpret_cast<const char*>(side), static_cast<int>(kSideSize)));
}

// `length` bytes of a side into its zero-filled buffer, whole tokens only:
// the bytes copied.
size_t copy_side(uint8_t out[kSideSize], const uint8_t* from, size_t length) {
  const int n =
      str_fit_length(reinterpret_cast<const char*>(from), static_cast<int>(length), static_cast<int>(kSideSize) - 1);
  std::memcpy(out, from, static_cast<size_t>(n));
  return static_cast<size_t>(n);
}

// One side from `from` to the first expression end (relations included),
// converted into out with its implied brackets written in (a number or
// letter before a quotient in brackets becomes one before a fraction, which
// needs them to evaluate): the source bytes it took, or 0 with the error in
// *code. A side the 2-D form cannot hold is kept as it is written, for the
// evaluation to judge.
size_t prepare_side(const uint8_t* from, const uint8_t* end, uint8_t out[kSideSize], uint8_t* code) {
  std::memset(out, 0, kSideSize);
  const size_t length = side_length(from, end);
  // The length check of the whole line counts to its first 0 byte; a side
  // holding Xmin's 0 can still be longer than the conversion's buffer.
  if (length >= kSideSize) {
    *code = ERR_MEMORY;
    return 0;
  }
  // Whole tokens: a lead byte the line's end left alone (the cursor read
  // none there) would take the buffer's padding 0 for its second byte.
  const size_t copied = copy_side(out, from, length);
  SetupBitsGuard relations(SETUP_EVAL_FLAGS, kEvalRelationsEnd);
  g_setup_record[SETUP_EVAL_FLAGS] |= kEvalRelationsEnd;
  if (!copied) {
    *code = ERR_SYNTAX;
    return 0;
  }
  const int taken = expr_prepare_buffer(out, true, 1);
  if (taken <= 0) {
    // the linear side up to its first expression end
    const size_t kept = depth0_length(tok_cursor_n(out, kSideSize), true);
    std::memset(out + kept, 0, kSideSize - kept);
    if (!kept) *code = ERR_SYNTAX;
    return kept;
  }
  int last_divisor = 0, error = 0;
  mathio_bracket_string(out, static_cast<int>(kSideSize) - 1, &last_divisor, &error);
  if (error) {
    *code = ERR_MEMORY;
    return 0;
  }
  return static_cast<size_t>(taken);
}

// Whether a relation stands at `at` of the line read by `line`.
bool is_relation(const TokCursor& line, const uint8_t* at) {
  Token t = {1, 0, 0};
  TokCursor c = tok_cursor_within(line, at);
  tok_next(&c, &t);
  return tok_is_relational(&t) != 0;
}

// The equation from the cursor into text as "(L)-(R" or "L"; the cursor
// ends behind the equation with its ending token in the record. 0 or an error.
uint8_t prepare_equation(TokCursor* cursor, Token* token, uint8_t text[kTextSize]) {
  const uint8_t* rest = cursor->at;
  if (rest_length(*cursor) > kRestLimit) return ERR_MEMORY;
  uint8_t left[kSideSize], right[kSideSize];
  uint8_t code = 0;
  const size_t taken = prepare_side(rest, cursor->end, left, &code);
  if (!taken) return code;
  const uint8_t* end = rest + taken;
  std::memset(text, 0, kTextSize);
  if (*end == '=') {
    const size_t taken_right = prepare_side(end + 1, cursor->end, right, &code);
    if (!taken_right) return code;
    end += 1 + taken_right;
    if (is_relation(*cursor, end)) return ERR_SYNTAX;
    const size_t nl = side_text_length(left);
    const size_t nr = side_text_length(right);
    text[0] = '(';
    std::memcpy(text + 1, left, nl);
    const uint8_t between[3] = {')', kTokMinus, '('};
    std::memcpy(text + 1 + nl, between, 3);
    std::memcpy(text + 4 + nl, right, nr);  // the last bracket stays open
  } else if (is_relation(*cursor, end)) {
    return ERR_SYNTAX;
  } else {
    std::memcpy(text, left, side_text_length(left));
  }
  cursor->at = end;
  tok_next(cursor, token);
  // The prepared text is zero-filled and far longer than its two sides.
  TokCursor check = tok_cursor_own(text);
  Token first = {1, 0, 0};
  tok_next(&check, &first);
  int depth = 0;
  return expr_parse_call_args(&first, &check, ARGCHECK_EQUATION, 1, 0, &depth);
}

// ", v[, a[, b]]" behind the equation; 0 with the error in lower.
int read_args(TokCursor* cursor, Token* token, ParserState* state, SolveNArgs* args, CalcValue* lower) {
  if (token->lead != ',') return 1;
  tok_next(cursor, token);
  if (!calculus_is_variable(token)) return expr_set_error(lower, ERR_SYNTAX);
  args->var = token->lead;
  tok_next(cursor, token);
  if (token->lead != ',') return token->lead == ')' || tok_is_expr_end(token) ? 1 : expr_set_error(lower, ERR_SYNTAX);
  CalcValue upper = {};
  if (!calculus_next_arg(cursor, token, state, kArgPlainReal, lower)) return 0;
  num_to_work(reinterpret_cast<const BcdReal*>(lower->b), &args->lower);
  // The upper bound may be left out: it stays unbounded.
  if (token->lead != ',') return token->lead == ')' || tok_is_expr_end(token) ? 1 : expr_set_error(lower, ERR_SYNTAX);
  if (!calculus_next_arg(cursor, token, state, kArgPlainReal, &upper)) return *lower = upper, 0;
  num_to_work(reinterpret_cast<const BcdReal*>(upper.b), &args->upper);
  return 1;
}

// The roots as a new real list: 1, or 0 with error 4 in out.
int roots_list(const SolveNRoots* roots, CalcValue* out) {
  ElementBlock block;
  if (const uint8_t code = eblock_alloc(&block, roots->count)) return expr_set_error(out, code);
  for (uint32_t i = 0; i < roots->count; ++i) {
    CalcValue element = {};
    num_from_work(&roots->v[i], reinterpret_cast<BcdReal*>(element.b));
    if (const uint8_t code = eblock_put(&block, i, &element)) return expr_set_error(out, code);
  }
  *out = CalcValue{};
  eblock_give(&block, out, kValListKind, static_cast<uint16_t>(roots->count), 1);
  return 1;
}
}  // namespace

int expr_solven(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  NestModeRestore nest_mode;
  uint8_t text[kTextSize];
  if (const uint8_t code = prepare_equation(cursor, token, text)) return expr_operand_error(value, code);
  SolveNArgs args = solven_default_args(text, 0x90);
  CalcValue result = {};
  if (!read_args(cursor, token, state, &args, &result)) return expr_operand_fail(value, &result);
  SolveNRoots roots = {};
  if (const uint16_t code = solven_find_roots(&args, &roots)) {
    if (code == ERR_NO_SOLUTION) more_solutions_flag = 1;
    return expr_operand_error(value, static_cast<uint8_t>(code));
  }
  if (!roots_list(&roots, &result)) return expr_operand_fail(value, &result);
  more_solutions_flag = 1;
  calculus_close(cursor, token);
  return expr_operand_answer(value, &result);
}
