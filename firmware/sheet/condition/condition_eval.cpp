// Evaluating conditions for one cell: a comparison text, the test of a
// Value Of Cell condition, and the check of a V1 or V2 text.
#include <initializer_list>

#include "firmware/sheet/condition/condition_internal.h"
#include "firmware/sheet/condition/sheet_condition.h"
#include "firmware/sheet/formula/formula_services.h"
#include "firmware/sheet/formula/sheet_formula.h"
#include "registry/error_codes.h"

namespace {
int evaluate(const char* text, CalcValue* out) {
  std::memset(out->b, 0, sizeof out->b);
  if (g_sheet_expr.evaluate) return g_sheet_expr.evaluate(text, out);
  val_set_error(out->b, ERR_SYNTAX);
  return 0;
}

bool empty(const char* text) { return !text || !*text; }

// cell_name relation value, or value relation cell_name, as one text.
int compare(const char* left, uint8_t relation, const char* right, SheetCellRef cell, CalcValue* out) {
  // A spare 0 stays behind the terminator: a stored value that ends in a
  // lead byte is read no further than the text.
  char text[kConditionTextSize] = {};
  size_t n = cond_length(left);
  const size_t m = cond_length(right);
  if (n + 1 + m + 1 >= sizeof text) {
    val_set_error(out->b, ERR_SYNTAX);
    return kCondInvalid;
  }
  std::memcpy(text, left, n);
  text[n++] = static_cast<char>(relation);
  std::memcpy(text + n, right, m);
  return sheet_eval_condition(text, cell, out);
}

// The end of the next piece: the first And of the rest, else its first Or,
// else the text's end `stop`.
const char* piece_end(const char* p, const char* stop) {
  for (uint16_t token : {kTokenAnd, kTokenOr})
    for (const char* q = p; q < stop; q = cond_next(q))
      if (cond_char(q) == token) return q;
  return stop;
}

bool ends_check(const char* p) { return !*p || *p == ':' || *p == 0x0D || *p == 0x0C; }
}  // namespace

int sheet_eval_condition(const char* text, SheetCellRef cell, CalcValue* out) {
  if (sheet_stack_short(cell, out)) return kCondHolds;
  const int special = sheet_condition_operand(text, 2);
  if (special == 1) return cond_set_one(out), kCondHolds;
  if (special == 0) return std::memset(out->b, 0, sizeof out->b), kCondFalse;
  if (evaluate(text, out)) {
    if (cond_is_zero(out)) return kCondFalse;
    cond_set_one(out);
    return kCondHolds;
  }
  if (g_sheet_deep.too_deep || out->b[1] == ERR_BREAK) return kCondHolds;
  return out->b[1] == ERR_SYNTAX_EMPTY_CELL ? kCondInvalid : kCondFalse;
}

int sheet_condition_test(int relation, const char* v1, const char* v2, const char* cell_name, SheetCellRef cell,
                         CalcValue* out) {
  if (relation == kRelBetween) {
    int outcome = kCondHolds;
    if (!empty(v1) && (outcome = compare(v1, kRelLessEqual, cell_name, cell, out)) != kCondHolds) return outcome;
    if (empty(v2) || cond_is_zero(out)) return outcome;
    return compare(cell_name, kRelLessEqual, v2, cell, out);
  }
  if (relation == kRelOutside) {
    if (empty(v1)) return kCondHolds;
    const int outcome = compare(cell_name, kRelLess, v1, cell, out);
    if (outcome == kCondHolds) return kCondHolds;
    if (empty(v2) || !cond_is_zero(out)) return outcome;
    return compare(cell_name, kRelGreater, v2, cell, out);
  }
  static constexpr uint8_t kSingle[] = {kRelEqual, kRelNotEqual,     kRelGreater,
                                        kRelLess,  kRelGreaterEqual, kRelLessEqual};
  if (relation < kRelFirstSingle || relation > kRelLastSingle) return kCondInvalid;
  return compare(cell_name, kSingle[relation - kRelFirstSingle], empty(v1) ? "" : v1, cell, out);
}

int sheet_eval_value(const char* text, CalcValue* out, SheetCellRef cell, int type) {
  std::memset(out->b, 0, sizeof out->b);
  if (sheet_stack_short(cell, out)) return kCondHolds;
  int outcome = kCondHolds;
  const char* stop = text + cond_length(text);
  for (const char* p = text; p < stop && !ends_check(p);) {
    const char* end = piece_end(p, stop);
    // Whole characters in a zero-filled comparison buffer: Xmin's second
    // byte 0 is no end, and the evaluator finds its terminator after it.
    char piece[kConditionTextSize] = {};
    const int n = str_fit_length(p, static_cast<int>(end - p), static_cast<int>(kConditionTextMax));
    std::memcpy(piece, p, static_cast<size_t>(n));
    const bool ok = evaluate(piece, out);
    const uint8_t code = val_is_error(out->b) ? out->b[1] : 0;
    if (code == ERR_SYNTAX_NOT_NUMBER) {
      // The piece names a string cell: a text operand.
      cond_set_one(out);
      outcome = kCondText;
    } else if (ok && !code) {
      if (cond_is_zero(out)) {
        if (sheet_condition_operand(piece, type) != 1) return kCondHolds;
        outcome = kCondText;
      }
    } else if (ok) {
      // An error value as the result: a value like any other.
    } else if (g_sheet_deep.too_deep || code == ERR_BREAK || code == ERR_MATH) {
      return kCondHolds;
    } else {
      const int special = sheet_condition_operand(piece, type);
      if (special != 1) {
        if (code == ERR_SYNTAX_EMPTY_CELL && special == -1) val_set_error(out->b, ERR_SYNTAX);
        return kCondFalse;
      }
      outcome = code == ERR_SYNTAX_EMPTY_CELL ? kCondHolds : kCondText;
    }
    p = end < stop ? cond_next(end) : end;
  }
  return outcome;
}
