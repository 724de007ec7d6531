// The one evaluation step of the graph engine.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/token/tok_text_copy.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/kernel/setup_record.h"
#include "registry/error_codes.h"

namespace {
// Evaluates one token string for the graph engine and sorts the outcome. The evaluator reads a
// copy of the text while the setup record is switched to the graph context; the record is put back
// before the result is examined. The result is then checked for its kind, for the token the
// evaluation ended at, and for being real, in that order.
constexpr uint32_t kArgContext = 0x0B0000, kArgContextParamY = 0x4B0000;

// For example 0x301 takes 0x08 from the table and adds 0x10, giving 0x18. An element gives 0x02
// whatever its high byte. Both parts of a parametric pair share 0x08; the evaluator's argument
// tells them apart.
uint8_t context_bits(uint16_t context) {
  const uint8_t low = context & 0xFF;
  if (low == kGraphCtxElement) return 0x02;
  static const uint8_t kByHigh[5] = {0x01, 0x02, 0x04, 0x08, 0x08};
  const uint8_t high = context >> 8;
  const uint8_t bits = high < 5 ? kByHigh[high] : 0x01;
  return low == kGraphCtxList ? bits | 0x10 : bits;
}

// Puts SETUP 74's context and time-out bits and byte 98 back as they were.
class EvalSetupScope {
 public:
  explicit EvalSetupScope(uint8_t bits)
      : context_(g_setup_record[SETUP_EVAL_CONTEXT] & (kGraphContextBits | kGraphTimeoutBit)),
        exact_(g_setup_record[SETUP_EXACT_RESULTS]) {
    g_setup_record[SETUP_EVAL_CONTEXT] |= bits;
    g_setup_record[SETUP_EXACT_RESULTS] = 0;
  }
  ~EvalSetupScope() { restore(); }
  void restore() {
    uint8_t& b = g_setup_record[SETUP_EVAL_CONTEXT];
    // Only bits 0-5 are put back; bits 6 and 7 keep what the evaluation left there.
    b = static_cast<uint8_t>((b & ~(kGraphContextBits | kGraphTimeoutBit)) | context_);
    g_setup_record[SETUP_EXACT_RESULTS] = exact_;
  }
  EvalSetupScope(const EvalSetupScope&) = delete;
  EvalSetupScope& operator=(const EvalSetupScope&) = delete;

 private:
  uint8_t context_, exact_;
};

// An error value with its imaginary half cleared.
void set_error(CalcValue* result, uint8_t code) {
  expr_set_error(result, code);
  std::memset(result->b + 12, 0, 12);
}

int stop(CalcValue* result, uint8_t code) {
  set_error(result, code);
  return code;
}
}  // namespace

bool graph_error_is_soft(uint16_t code) { return solve_error_tolerated(code); }

int graph_eval_expr(CalcValue* result, const uint8_t* text, uint16_t context) {
  const uint8_t high = context >> 8, low = context & 0xFF;
  // Read from a copy: the evaluation may make an item and move the text.
  const TokTextCopy copy(text);
  TokCursor cursor = copy.cursor();
  Token token = {1, 0, 0};  // any lead but 0: the reader stops at 0
  int ok;
  bool timed_out;
  {
    EvalSetupScope scope(context_bits(context));
    ok = expr_eval_arg_list(&cursor, &token, result, 1, high == 4 ? kArgContextParamY : kArgContext);
    // Must be read inside the block, because the scope's destructor puts the time-out bit back.
    timed_out = g_setup_record[SETUP_EVAL_CONTEXT] & kGraphTimeoutBit;
  }
  if (!ok) {
    const uint8_t code = result->b[1];
    // A time-out noted in the setup byte stops the graph before the soft test can tolerate it.
    if (code == ERR_TIME_OUT && timed_out) return code;
    return graph_error_is_soft(code) ? 0 : code;
  }
  const ValKind kind = val_kind(result->b);
  if (low == kGraphCtxList) {
    if (kind == ValKind::Matrix || (kind == ValKind::List && val_is_complex(result->b)))
      return stop(result, ERR_COMPLEX_IN_LIST);
  } else if (kind == ValKind::List || kind == ValKind::Matrix) {
    return stop(result, ERR_INVALID_TYPE);
  }
  const uint8_t end = token.lead;
  // A closing bracket ends only an element, and the separator only the X part of a pair.
  const bool ends =
      end == 0 || end == ',' || (end == ']' && low == kGraphCtxElement) || (end == kGraphParamSeparator && high == 3);
  if (!ends) {
    // The list or matrix must be released before the error value overwrites it.
    if (kind == ValKind::List || kind == ValKind::Matrix) val_release(result);
    return stop(result, ERR_SYNTAX);
  }
  // Unlike the stops above, a complex value only leaves the point undefined: error stored, 0
  // returned.
  if (val_is_complex(result->b)) set_error(result, ERR_NON_REAL);
  return 0;
}
