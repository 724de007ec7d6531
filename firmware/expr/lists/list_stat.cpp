// Max(, Min(, Mean( and Median( of one list, or of two lists (element-wise
// for Max and Min, frequencies for Mean and Median).
#include <cstring>

#include "firmware/calc/list_aggregates.h"
#include "firmware/expr/lists/element_block.h"
#include "firmware/expr/lists/list_operands.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "registry/error_codes.h"

namespace {
// Relation codes for num_compare_exact, which answers 1 when the relation holds.
constexpr uint16_t kGreater = 7, kSmaller = 8;
// Second bytes of the function tokens. Median has no constant: it is what remains in
// expr_list_stat when none of these match.
constexpr uint8_t kMax = 0x20, kMin = 0x2D, kMean = 0x2E;

// The number an element is compared by: itself, or its absolute value when
// it comes from a complex list. 0 with the error in key.
int compare_key(const CalcValue* list, const CalcValue* element, CalcValue* key) {
  // Bit 7 of the first byte marks a complex list; without it the element is its own key.
  if (!(list->b[0] & 0x80)) {
    *key = *element;
    return 1;
  }
  val_abs(element, key, 0);
  return val_is_error(key->b) ? 0 : 1;
}

// In plain decimal order: the least and greatest of values that differ in
// their last digits only.
bool better(const CalcValue* candidate, const CalcValue* best, int min) {
  // The comparison is strict, so an equal candidate is not better and the one already held stays.
  return num_compare_exact(reinterpret_cast<const BcdReal*>(candidate->b), reinterpret_cast<const BcdReal*>(best->b),
                           min ? kSmaller : kGreater) == 1;
}

// Accepts the end of the arguments: a ')' is stepped over, and it may be missing where the
// expression ends.
int finish_args(TokCursor* cursor, Token* token) {
  if (token->lead == ')') {
    tok_next(cursor, token);
    return 1;
  }
  return tok_is_expr_end(token) ? 1 : 0;
}
}  // namespace

// Keeps the best element and its key side by side, because the answer is the element and not its
// absolute value. In the complex list {3, 4i, -4} the keys are 3, 4 and 4, so the maximum is 4i:
// -4 only ties.
int list_max_min(const CalcValue* list, CalcValue* out, int min) {
  CalcValue best = {}, best_key = {};
  val_list_get_element(list, 1, &best);
  if (!compare_key(list, &best, &best_key)) return *out = best_key, 0;
  for (uint32_t i = 2; i <= val_count(list); ++i) {
    CalcValue e = {}, key = {};
    val_list_get_element(list, i, &e);
    if (!compare_key(list, &e, &key)) return *out = key, 0;
    if (better(&key, &best_key, min)) best = e, best_key = key;
  }
  *out = best;
  return 1;
}

int list_max_min_pair(const CalcValue* first, const CalcValue* second, CalcValue* out, int min) {
  const uint32_t count = val_count(first);
  std::memset(out->b, 0, sizeof out->b);
  // Lengths are compared before the block is allocated, so this exit has nothing to release.
  if (count != val_count(second)) return val_set_error(out->b, ERR_DIMENSION), 0;
  ElementBlock block;
  if (const uint8_t code = eblock_alloc(&block, count)) return val_set_error(out->b, code), 0;
  for (uint32_t i = 1; i <= count; ++i) {
    CalcValue a = {}, b = {}, ka = {}, kb = {};
    val_list_get_element(first, i, &a);
    val_list_get_element(second, i, &b);
    // If the first key fails, the second is not computed and kb is still zero, so the test on ka
    // below picks the key that holds the error.
    if (!compare_key(first, &a, &ka) || !compare_key(second, &b, &kb)) {
      eblock_free(&block);
      *out = val_is_error(ka.b) ? ka : kb;
      return 0;
    }
    // Elements count from 1 but block slots from 0. For the maximum of {1,5} and {3,2}, 3 beats 1
    // and 2 does not beat 5, giving {3,5}; a tie takes the first list's element.
    if (const uint8_t code = eblock_put(&block, i - 1, better(&kb, &ka, min) ? &b : &a))
      return val_set_error(out->b, code), 0;
  }
  // The finished block passes to out, which owns it from here on.
  eblock_give(&block, out, kValListKind, static_cast<uint16_t>(count), 1);
  return 1;
}

int expr_list_stat(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  // Read before the arguments are parsed, since the parser overwrites the token.
  const uint8_t which = token->second;
  TupleValue arg = {};
  if (!expr_list_argument(&arg, cursor, token, state, 0)) return expr_operand_fail(value, tuple_calc(&arg));
  CalcValue first = *tuple_calc(&arg), second = {};
  bool pair = false;
  if (token->lead == ',') {
    TupleValue arg2 = {};
    if (!expr_list_argument(&arg2, cursor, token, state, 0)) {
      // The first argument may be a literal with its own work block, so it is released before the
      // error is returned.
      val_free_temp(&first);
      return expr_operand_fail(value, tuple_calc(&arg2));
    }
    second = *tuple_calc(&arg2);
    pair = true;
  }
  CalcValue r = {};
  // The syntax error goes into r instead of being returned here, so both arguments still reach the
  // release below.
  if (!finish_args(cursor, token)) {
    val_set_error(r.b, ERR_SYNTAX);
  } else if (which == kMax || which == kMin) {
    if (pair)
      list_max_min_pair(&first, &second, &r, which == kMin);
    else
      list_max_min(&first, &r, which == kMin);
  } else if (which == kMean) {
    if (pair)
      list_mean_freq(&first, &second, &r);
    else
      list_mean(&first, &r);
  } else {
    if (pair)
      list_median_freq(&first, &second, &r);
    else
      list_median(&first, &r);
  }
  val_free_temp(&first);
  // Without a second argument this value is still all zero.
  val_free_temp(&second);
  if (val_is_error(r.b)) return expr_operand_fail(value, &r);
  return expr_operand_answer(value, &r);
}
