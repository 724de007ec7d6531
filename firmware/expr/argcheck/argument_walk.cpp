// The argument walk: brackets, list literals and indices followed without
// evaluating anything, with the functions each mode allows.
#include "firmware/expr/argcheck/argcheck.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "registry/error_codes.h"

namespace {
// Commas, not elements: 998 commas separate 999 elements, and the 999th comma is refused.
constexpr int kMaxListCommas = 998;

// The settings of one level of the walk, handed to the bracket helpers. done() takes back the
// level counted on entry; error returns leave it counted, since an error is passed straight up and
// ends the whole check.
struct Walk {
  int mode, lenient, in_call;
  int* depth;
  uint8_t done(uint8_t code) const {
    --*depth;
    return code;
  }
};

bool is_logab(const Token* t) { return tok_is(t, 0x7F85); }

// The bracketed functions a mode lets an argument call.
bool allowed(const Token* t, int mode) {
  // The sets grow by mode: general and index arguments get the common set, an integrand adds the
  // distribution functions, and an equation adds 0x8D, 0x7F26 and the finance functions to that.
  const bool common = tok_is_open_paren(t) || is_logab(t) || tok_is_list_stat_function(t);
  if (mode == ARGCHECK_GENERAL || mode == ARGCHECK_INDEX) return common;
  const bool integrand = common || tok_is_dist_function(t);
  if (mode == ARGCHECK_INTEGRAND) return integrand;
  return integrand || tok_is(t, 0x8D) || tok_is(t, 0x7F26) || tok_is_finance_function(t, 1);
}

// A list literal from '{': 0 with the walk behind '}' (1 in *ended when
// the lenient walk ends the argument there), else an error.
uint8_t list_literal(Token* t, TokCursor* c, const Walk& w, bool* ended) {
  tok_next(c, t);
  int commas = 0;
  for (;;) {
    // Passing in_call as 1 makes the inner walk stop at '}' and keeps functions other than plain
    // brackets out of the elements.
    if (const uint8_t e = expr_parse_call_args(t, c, w.mode, w.lenient, 1, w.depth)) return e;
    if (t->lead != ',') break;
    if (++commas > kMaxListCommas) return ERR_SYNTAX;
    tok_next(c, t);
  }
  if (t->lead == '}') {
    tok_next(c, t);
    return 0;
  }
  if (!w.lenient) return ERR_SYNTAX;
  *ended = true;
  return 0;
}

// An index from '[': at most two components, each checked as an index.
uint8_t index(Token* t, TokCursor* c, const Walk& w, bool* ended) {
  tok_next(c, t);
  // A second '[' right behind the first starts a matrix literal, which no mode accepts; only the
  // error code depends on whether an index is already being read.
  if (t->lead == '[') return w.mode == ARGCHECK_INDEX ? ERR_INVALID_LIST_MATRIX_VECTOR : ERR_INVALID_TYPE;
  int commas = 0;
  for (;;) {
    // Switches to index mode whatever the outer mode is, which makes the inner walk return at ']'
    // and refuse lists and matrices.
    if (const uint8_t e = expr_parse_call_args(t, c, ARGCHECK_INDEX, w.lenient, 1, w.depth)) return e;
    if (t->lead != ',') break;
    // "[1,2]" passes with one comma; "[1,2,3]" fails at the second.
    if (++commas > 1) return ERR_SYNTAX;
    tok_next(c, t);
  }
  if (t->lead == ']') {
    tok_next(c, t);
    return 0;
  }
  // A strict walk also accepts an index left open, but only at an expression end; a lenient one
  // accepts it at whatever token stopped the component.
  if (tok_is_expr_end(t) || w.lenient) {
    *ended = true;
    return 0;
  }
  return ERR_SYNTAX;
}

// A call from its opening token: its arguments, counted against its bounds.
uint8_t call(Token* t, TokCursor* c, const Walk& w, int min, int max, bool* ended) {
  // Plain brackets may stand inside another call, and they reset in_call to 0 for their contents.
  // A list statistic directly inside another call is thus refused, but accepted once it is wrapped
  // in parentheses.
  const bool plain = t->lead == '(' || is_logab(t);
  if (!allowed(t, w.mode) || (w.in_call && !plain)) return ERR_SYNTAX;
  tok_next(c, t);
  int commas = 0;
  for (;;) {
    if (const uint8_t e = expr_parse_call_args(t, c, w.mode, w.lenient, plain ? 0 : 1, w.depth)) return e;
    if (t->lead != ',') break;
    // With max 3 the third comma is one too many. A lenient walk takes that comma as the end of
    // the whole argument and leaves the record on it.
    if (++commas > max - 1) {
      if (!w.lenient) return ERR_SYNTAX;
      *ended = true;
      return 0;
    }
    tok_next(c, t);
  }
  if (t->lead != ')') {
    if (!w.lenient) return ERR_SYNTAX;
    *ended = true;
    return 0;
  }
  // Only a closed call is held to its minimum: min 3 needs at least two commas. A call that a
  // lenient walk left open has already returned.
  if (min >= 2 && commas < min - 1) return ERR_SYNTAX;
  tok_next(c, t);
  return 0;
}

// The template at the token: refused by mode and kind, else walked.
uint8_t template_at(Token* t, TokCursor* c, int mode) {
  // The mode tests come before the type test, so a template refused by both reports a syntax
  // error. A template that passes is walked by mathio_check_template, which moves the record
  // behind it.
  if (mode == ARGCHECK_EQUATION && (tok_is(t, 0x7F27) || tok_is(t, 0x7F29))) return ERR_SYNTAX;
  if (mode != ARGCHECK_EQUATION && tok_is_paren_function(t)) return ERR_SYNTAX;
  if (tok_is(t, 0x7F5C) || tok_is(t, 0x7F5D)) return ERR_INVALID_TYPE;
  return mathio_check_template(c, t) ? 0 : ERR_SYNTAX;
}
}  // namespace

// Steps through the tokens of one level and recurses through the helpers for each element, index
// component or call argument. The argument itself counts as level 1, so level 26 still passes and
// level 27 gives ERR_STACK. The ending token is left unread, because the caller decides whether it
// fits.
uint8_t expr_parse_call_args(Token* t, TokCursor* c, int mode, int lenient, int in_call, int* depth) {
  if (++*depth > kArgCheckMaxDepth) return ERR_STACK;
  const Walk w{mode, lenient, in_call, depth};
  if (tok_is_expr_end(t)) return ERR_SYNTAX;  // an empty argument
  for (;;) {
    bool ended = false;
    uint8_t e = 0;
    int min, max;
    // Must come before the call test: codes such as 0x7F26, 0x8D and 0x7F85 serve both as
    // templates and as bracketed functions, and only the byte behind them tells which.
    if (mathio_is_template_at(t, c)) {
      e = template_at(t, c, mode);
    } else if (tok_arg_count(t, &min, &max)) {
      e = call(t, c, w, min, max, &ended);
    } else {
      const uint8_t lead = t->lead;
      if ((!lenient && lead == ',') || (lenient && tok_is_expr_end(t)) || lead == ')') return w.done(0);
      if (lead == '{') {
        if (mode == ARGCHECK_INDEX) return ERR_INVALID_LIST_MATRIX_VECTOR;
        e = list_literal(t, c, w, &ended);
      } else if (lead == '}' && in_call && mode != ARGCHECK_INDEX) {
        return w.done(0);  // mode 0 too, so list literals pass in any checked argument
      } else if (lead == '[') {
        e = index(t, c, w, &ended);
      } else if (mode == ARGCHECK_INDEX && (lead == '}' || lead == ']' || lead == 0xB4)) {
        return w.done(0);
      } else if (mode == ARGCHECK_INDEX && (tok_is(t, 0x7F40) || tok_is(t, 0x7F84) || tok_is(t, 0x7F51))) {
        return ERR_INVALID_LIST_MATRIX_VECTOR;
      } else if (tok_is_expr_end(t)) {
        return w.done(0);
      } else {
        // Other tokens are stepped over as they come; the order of operands and operators is not
        // examined here.
        tok_next(c, t);
      }
    }
    if (e) return e;
    // A bracket left open ends this level too. The record still holds the stopping token, which
    // the enclosing level then judges for itself.
    if (ended) return w.done(0);
  }
}

uint8_t expr_check_expr_arg(Token* token, TokCursor* cursor) {
  // Mode and leniency are read from the function token, so both must be settled before tok_next
  // replaces it in the record.
  const int mode = tok_is(token, 0x7F28) ? ARGCHECK_EQUATION
                   : tok_is(token, 0x8D) ? ARGCHECK_INTEGRAND
                                         : ARGCHECK_GENERAL;
  const int lenient = tok_is(token, 0x7F26) || tok_is(token, 0x7F27);
  tok_next(cursor, token);
  int depth = 0;
  if (const uint8_t e = expr_parse_call_args(token, cursor, mode, lenient, 0, &depth)) return e;
  // A strict argument must be followed by another one, so a ')' here is a syntax error even though
  // the walk itself accepted it.
  if (token->lead == ',') return 0;
  if (!lenient) return ERR_SYNTAX;
  return token->lead == ')' || tok_is_expr_end(token) ? 0 : ERR_SYNTAX;
}
