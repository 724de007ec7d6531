// Domain bounds and substitution values: evaluated as a function of X
// first, then again as a bracket value, which is the value kept.
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/token/tok_text_copy.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/kernel/setup_record.h"

namespace {
constexpr uint32_t kBoundContext = 0xA10000;

// One evaluation with the context bits; the token that ended it in *end.
bool eval_once(CalcValue* result, const uint8_t* text, uint8_t bits, const uint8_t** end) {
  uint8_t& b = g_setup_record[SETUP_EVAL_CONTEXT];
  const uint8_t saved = b & (kGraphContextBits | kGraphTimeoutBit);
  const uint8_t exact = g_setup_record[SETUP_EXACT_RESULTS];
  b |= bits;
  g_setup_record[SETUP_EXACT_RESULTS] = 0;
  // Read from a copy (the evaluation may make an item and move the text);
  // the end is handed back as a position in the caller's text.
  const TokTextCopy copy(text);
  TokCursor c = copy.cursor();
  Token t = {1, 0, 0};  // any lead but 0: the reader stops at 0
  const int ok = expr_eval_arg_list(&c, &t, result, 1, kBoundContext);
  b = static_cast<uint8_t>((b & ~(kGraphContextBits | kGraphTimeoutBit)) | saved);
  g_setup_record[SETUP_EXACT_RESULTS] = exact;
  *end = copy.original(t.lead == 0 ? c.at : c.at - (tok_is_lead_byte(t.lead) ? 2 : 1));
  return ok != 0;
}
}  // namespace

bool graph_eval_bound(CalcValue* result, const uint8_t** text) {
  const uint8_t* end = *text;
  if (!eval_once(result, *text, 0x01, &end)) return false;
  if (!eval_once(result, *text, 0x02, &end)) return false;
  *text = end;
  return true;
}
