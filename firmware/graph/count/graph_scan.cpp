// The scan of an expression for its list-valued parts: a small state
// machine over the token string that never evaluates anything and never
// reads past the terminator.
#include "firmware/expr/argcheck/argcheck.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/lists/list_operands.h"
#include "firmware/expr/token/tok_cursor_stored.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/count/graph_scan_internal.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kMaxListElements = 255;

bool in_range(uint16_t code, uint16_t lo, uint16_t hi) { return code >= lo && code <= hi; }
bool is_distribution(uint16_t code) { return in_range(code, 0xF980, 0xF997); }
bool is_cash_flow(uint16_t code) { return in_range(code, 0xF9A7, 0xF9AA); }

// The argument positions (bit i: argument i + 1) at which a distribution
// or cash-flow function takes a whole list.
struct ListArgs {
  uint16_t code;
  uint8_t mask;
};
constexpr ListArgs kListArgs[] = {
    {0xF981, 0x03},  // NormCD(
    {0xF982, 0x03},  // InvNormCD(
    {0xF984, 0x03},  // tCD(
    {0xF987, 0x03},  // ChiCD(
    {0xF98A, 0x03},  // FCD(
    {0xF9A7, 0x02},  // Cash_NPV(
    {0xF9A9, 0x02},  // Cash_PBP(
    {0xF9AA, 0x02},  // Cash_NFV(
};
uint8_t list_arg_mask(uint16_t code) {
  for (const ListArgs& a : kListArgs)
    if (a.code == code) return a.mask;
  return 0x01;
}

// Functions whose argument lists the scan follows.
bool opens_arguments(uint16_t code) {
  return code == 0x80 || code == 0x8D || code == 0xA0 || code == 0x7F26 || code == 0x7F27 || code == 0x7F85 ||
         code == 0x7F86 || in_range(code, 0xF980, 0xF997) || in_range(code, 0xF9A0, 0xF9B4) || code == 0xF9BD;
}
// Functions that evaluate an expression of their own: never in a graph.
bool refused(uint16_t code) {
  return in_range(code, 0x7F28, 0x7F2C) || code == 0x7F30 || in_range(code, 0x7F3C, 0x7F3F) || code == 0x7F1B ||
         code == 0x7F1C;
}

enum class Mode { plain, brace, args, args_brace };

struct Scan {
  Mode mode = Mode::plain;
  int depth = 0;
  uint32_t shared = 0;  // the element count every list part must have (0: none yet)
  // The open brace list.
  uint32_t brace_count = 0;
  int brace_depth = 0;
  // The open function with an argument list; its depth is kept apart from
  // the brace list's so that a list among its arguments does not hide its
  // closing parenthesis.
  uint16_t func = 0;
  int func_min = 0, func_max = 0, func_arg = 0, func_depth = 0;

  bool in_args() const { return mode == Mode::args || mode == Mode::args_brace; }
  bool in_brace() const { return mode == Mode::brace || mode == Mode::args_brace; }
  bool in_cash() const { return in_args() && is_cash_flow(func); }
  // A whole list at this point of the function's arguments.
  bool list_allowed_in_args() const {
    return (is_distribution(func) || is_cash_flow(func)) && func_arg < 8 && (list_arg_mask(func) >> func_arg & 1);
  }
  // A list part's count against the shared one.
  int agree(uint32_t n) {
    if (in_cash()) return 0;
    if (shared && shared != n) return ERR_DIMENSION;
    shared = n;
    return 0;
  }
  int open(int steps = 1) {
    depth += steps;
    return depth > kGraphScanMaxDepth ? ERR_STACK : 0;
  }
  // ')': 1 when the scan ends at it, 0 to go on, or -code.
  int close() {
    --depth;
    if (depth < 0) return 1;
    if (in_brace() && depth < brace_depth) return -ERR_SYNTAX;
    if (mode == Mode::args && depth == func_depth) {
      if (func_arg + 1 < func_min) return -ERR_SYNTAX;
      if (func == 0x80 || func == 0xA0) {
        if (shared != 0 && shared != 2) return -ERR_DIMENSION;
        shared = 2;
      }
      mode = Mode::plain;
    }
    return 0;
  }
};

const uint8_t* token_start(const TokCursor& c, const Token& t) {
  if (t.lead == 0) return c.at;
  return c.at - (tok_is_lead_byte(t.lead) ? 2 : 1);
}

// Whether the bytes from..to hold a function that the scan refuses or a
// matrix template.
bool form_refused(const uint8_t* from, const uint8_t* to) {
  TokCursor c = tok_cursor_stored(from);
  Token t = {1, 0, 0};  // any lead but 0: the reader stops at 0
  for (tok_next(&c, &t); t.lead != 0 && token_start(c, t) < to; tok_next(&c, &t))
    if (refused(tok_code(&t)) || tok_is(&t, 0x7F5D)) return true;
  return false;
}

bool program_text_app() { return kern_is_current_app("@ROVUV") || kern_is_current_app("@PROG"); }

// A stored list at the token (List n, List1-List6): its element count into
// *n, or -1 when an index follows; the token record is left on the token
// after the list (or on '[').
int list_reference(TokCursor* c, Token* t, int32_t* n) {
  int number;
  if (tok_is(t, 0x7F51)) {
    number = expr_fetch_list_operand(c, t, 1, nullptr, 0);
    if (number < 0) return -number;
  } else {
    number = t->second - 0x69;
    tok_next(c, t);
  }
  if (t->lead == '[') {
    *n = -1;
    return 0;
  }
  *n = static_cast<int32_t>(var_list_dim(0, static_cast<uint8_t>(number)));
  return 0;
}
}  // namespace

int graph_scan_expr_stop(uint32_t* elements, const uint8_t** text, uint16_t* stop) {
  *elements = 0;
  *stop = 0;
  Scan s;
  TokCursor c = tok_cursor_stored(*text);
  Token t = {1, 0, 0};  // any lead but 0: the reader stops at 0
  tok_next(&c, &t);
  auto finish = [&](uint16_t code) {
    *elements = s.shared;
    *stop = code;
    *text = c.at;
    return 0;
  };
  while (t.lead != 0) {
    const uint16_t code = tok_code(&t);
    // A two-dimensional form: read whole.
    if (mathio_is_template_at(&t, &c)) {
      if (s.mode != Mode::plain && (tok_is_paren_function(&t) || code == 0x7F85)) return ERR_SYNTAX;
      const uint8_t* from = token_start(c, t);
      int32_t n = 0;
      if (!expr_scan_2d_form(&c, &t, &n)) return ERR_SYNTAX;
      if (n < 0) return ERR_DIMENSION;
      if (form_refused(from, token_start(c, t))) return ERR_SYNTAX;
      if (n > 0)
        if (const int e = s.agree(static_cast<uint32_t>(n))) return e;
      continue;
    }
    if (tok_is_list_ref(&t)) {
      int32_t n = 0;
      if (const int e = list_reference(&c, &t, &n)) return e;
      if (n < 0) {
        // One element: its index is skipped up to ']'.
        for (tok_next(&c, &t); t.lead != 0 && t.lead != ']'; tok_next(&c, &t))
          if (t.lead == ',') return ERR_SYNTAX;
        if (t.lead == ']') tok_next(&c, &t);
        continue;
      }
      if (!(s.mode == Mode::plain || (s.mode == Mode::args && s.list_allowed_in_args()))) return ERR_SYNTAX;
      if (n == 0) return ERR_NO_DATA;
      if (static_cast<uint32_t>(n) > kMaxListElements) return ERR_IMPROPER_NUMBER_OF_ELEMENTS;
      if (const int e = s.agree(static_cast<uint32_t>(n))) return e;
      continue;
    }
    switch (t.lead) {
      case ':':
      case 0x0D:
      case 0x0C:
        if (program_text_app()) return finish(code);
        return ERR_SYNTAX;
      case '"':
      case '[':
        return ERR_SYNTAX;
      case '(':
      case 0xFB:
      case 0xFC:
      case 0xFD:
      case 0xFE:
        if (const int e = s.open()) return e;
        break;
      case ')': {
        const int r = s.close();
        if (r < 0) return -r;
        if (r > 0) return finish(code);
        break;
      }
      case ',':
        if (s.in_brace()) {
          if (s.depth != s.brace_depth || ++s.brace_count > kMaxListElements) return ERR_SYNTAX;
        } else if (s.in_args()) {
          if (++s.func_arg > s.func_max - 1) return ERR_SYNTAX;
        } else {
          return finish(code);
        }
        break;
      case '{':
        if (s.mode == Mode::plain) {
          s.mode = Mode::brace;
        } else if (s.mode == Mode::args && s.list_allowed_in_args()) {
          s.mode = Mode::args_brace;
        } else {
          return ERR_SYNTAX;
        }
        s.brace_count = 1;
        s.brace_depth = s.depth;
        break;
      case '}':
        if (!s.in_brace() || s.depth != s.brace_depth) return ERR_SYNTAX;
        s.mode = s.mode == Mode::brace ? Mode::plain : Mode::args;
        if (const int e = s.agree(s.brace_count)) return e;
        break;
      default:
        if (refused(code)) return ERR_SYNTAX;
        if (opens_arguments(code)) {
          if (s.mode != Mode::plain) return ERR_SYNTAX;
          s.mode = Mode::args;
          s.func = code;
          s.func_arg = 0;
          s.func_depth = s.depth;
          if (!tok_arg_count(&t, &s.func_min, &s.func_max)) s.func_min = 0, s.func_max = 999;
          if (const int e = s.open()) return e;
        }
        break;
    }
    tok_next(&c, &t);
  }
  // Open parentheses are closed as if they were written.
  while (s.depth > 0) {
    const int r = s.close();
    if (r < 0) return -r;
  }
  if (s.in_brace() && !s.in_cash()) {
    if (s.shared && s.shared != s.brace_count) return ERR_DIMENSION;
    *elements = s.brace_count;
  } else {
    *elements = s.shared;
  }
  *text = c.at;
  return 0;
}

int graph_scan_func_expr(uint32_t* elements, const uint8_t** text) {
  uint16_t stop = 0;
  return graph_scan_expr_stop(elements, text, &stop);
}
