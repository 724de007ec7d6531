// The X entry of a graph function and the domain written behind its
// expression.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/token/tok_text_copy.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statapp/sgraph_valuecalc/sgraph_valuecalc.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Reads an X for a graph function and checks it against the domain written behind the function's
// expression. The entry box stays open until a value is accepted, the user leaves, or the domain
// itself cannot be evaluated. sgraph_func_domain finds the domain by scanning past the expression
// and then reads the two bounds in order, moving one shared text pointer forwards.
constexpr int kPopupSize = 3;
constexpr int kAccepted = 0, kLeft = -2, kRefused = -6;
constexpr int kInputExit = -2, kInputQuit = -1, kInputRefused = -6;
constexpr uint32_t kClosingParenTypes = 0x40D;

BcdReal real_of(const CalcValue& v) {
  BcdReal r;
  for (int k = 0; k < 12; ++k) r.bytes[k] = v.b[k];
  return r;
}

// One bound up to the ',' or ']' that ends it; an empty bound is `empty`.
int read_bound(const uint8_t** p, const char* empty, bool at_end, BcdReal* out) {
  if (at_end) {
    *out = num_real_from_text(empty);
    return 0;
  }
  CalcValue v{};
  // The failure code is taken from the second byte of the result; if that is 0, a syntax error is
  // reported, so a failure never looks like success.
  if (!graph_eval_bound(&v, p)) return v.b[1] ? v.b[1] : ERR_SYNTAX;
  *out = real_of(v);
  return 0;
}
}  // namespace

int sgraph_func_domain(const uint8_t* text, uint32_t flags, BcdReal* low, BcdReal* high) {
  *low = num_real_from_text(kGraphDomainLow);
  *high = num_real_from_text(kGraphDomainHigh);
  // The widest bounds are already in place at this point, so both outputs hold a value even when
  // an error is returned.
  if (!text) return ERR_SYNTAX;
  const TokTextCopy copy(text);  // the bounds may make an item
  text = copy.text();
  uint32_t elements = 0;
  const uint8_t* p = text;
  if (const int r = graph_scan_func_expr(&elements, &p)) return r;
  // A text of these types may close a bracket before its domain.
  if (p > text && p[-1] == ')' && (flags & kClosingParenTypes) == kClosingParenTypes)
    if (const int r = graph_scan_func_expr(&elements, &p)) return r;
  // The scan must have stopped just behind a comma with '[' next; anything else is no domain.
  if (p == text || p[-1] != ',' || p[0] != '[') return ERR_SYNTAX;
  ++p;
  // For ",[,5]" the pointer stands on ',' here, so the low bound takes its default, and the 5 is
  // then read as the high bound.
  if (const int r = read_bound(&p, kGraphDomainLow, *p == ',', low)) return r;
  if (*p != ',') return ERR_SYNTAX;
  ++p;
  // The end of the text counts like ']', so an upper bound that is missing altogether also takes
  // its default.
  if (const int r = read_bound(&p, kGraphDomainHigh, *p == ']' || *p == 0, high)) return r;
  return 0;
}

bool sgraph_in_domain(const BcdReal& x, const BcdReal& low, const BcdReal& high) {
  // Both ends belong to the domain: with [1,5], 1 and 5 are accepted.
  return !reg::holds(x, reg::kRelLt, low) && !reg::holds(x, reg::kRelGt, high);
}

int sgraph_func_value_enter_x(int mode, BcdReal* x, GraphScreen* screen, int index, uint32_t first_key) {
  // This test comes before the box is opened, so a refused key leaves the screen alone.
  if (first_key != 0 && !sgraph_key_starts_input(first_key)) return kRefused;
  PopupSession box;
  popup_session_begin_size(&box, POPUP_SAVE_CURSOR, kPopupSize);
  msg_print_popup(kPopupSize, 1, 1, MSG_ENTER_X);
  msg_print_popup(kPopupSize, 1, 2, MSG_BLANK_445);
  uint32_t key = first_key;
  int answer = kLeft;
  for (;;) {
    BcdReal value{};
    const int r = sgraph_input_x(key, &value);
    if (r == kInputExit || r == kInputQuit || r == kInputRefused) break;
    // Other failures of the entry ask again in the same box.
    if (r != 0) continue;
    const GraphFuncTableEntry* t = graph_func_table(screen);
    const GraphFuncTableEntry* e = t && index >= 0 && index < kGraphTableMax ? &t[index] : nullptr;
    if (mode == kValueCalcMode && e && (e->type & GFT_DOMAIN)) {
      BcdReal low{}, high{};
      expr_arm_breaks();  // outside a drawing run: a bound that searches long stays breakable
      if (const int code = sgraph_func_domain(graph_entry_text(e), e->type, &low, &high)) {
        err_report(static_cast<uint32_t>(code));
        // The answer is still kLeft, so a faulty domain ends the entry like EXIT.
        break;
      }
      if (!sgraph_in_domain(value, low, high)) {
        err_show_box(ERR_OUT_OF_DOMAIN, 1);
        // The entry opens again (empty: the editor keeps no text of its own).
        key = 0;
        continue;
      }
    }
    *x = value;
    answer = kAccepted;
    break;
  }
  popup_session_end(&box);
  return answer;
}
