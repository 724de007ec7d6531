// StrLen(, StrCmp(, StrSrc( and Exp(: the string functions with a numeric
// result, their string arguments through the string evaluator.
#include <cstring>
#include <memory>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/strings/str_eval.h"
#include "firmware/expr/workers/worker_args.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kLen = 0x31, kCmp = 0x32, kSrc = 0x33;
constexpr uint16_t kMaxPosition = 9999;

// The string argument at the token (the first token of it): into dest, the
// token that ended it left in token.
int string_arg(uint8_t* dest, TokCursor* cursor, Token* token, CalcValue* value) {
  if (!tok_starts_string(token)) return str_error(value, ERR_SYNTAX);
  auto work = std::make_unique<StringWork>();  // the string stack is 2.8 KB: kept off the stack
  str_work_init(work.get());
  return str_eval_expr(dest, work.get(), cursor, token, value) ? 1 : 0;
}
int next_string_arg(uint8_t* dest, TokCursor* cursor, Token* token, CalcValue* value) {
  if (token->lead != ',') return str_error(value, ERR_SYNTAX);
  tok_next(cursor, token);
  return string_arg(dest, cursor, token, value);
}

int real_result(TupleValue* value, int32_t n) {
  CalcValue out = {};
  num_from_int32(reinterpret_cast<BcdReal*>(out.b), n);
  return worker_result(value, &out);
}

// Bytes compared unsigned, the shorter text's end before any byte: Xmin's
// second byte 0 is compared as a byte, not taken for the end.
int compare(const uint8_t* s, const uint8_t* t) {
  const int m = str_text_length(s), n = str_text_length(t);
  const int c = std::memcmp(s, t, static_cast<size_t>(m < n ? m : n));
  if (c) return c < 0 ? -1 : 1;
  return m < n ? -1 : m > n ? 1 : 0;
}

// The 1-based character position of t in s at or after character `from`; 0 none.
int search(const uint8_t* s, const uint8_t* t, int from) {
  const int count = str_char_count(s);
  if (from > count) return 0;
  const int sn = str_text_length(s), tn = str_text_length(t);
  for (int k = from - 1; k < count; ++k) {
    const int at = str_char_offset(s, k);
    if (at + tn <= sn && std::memcmp(s + at, t, static_cast<size_t>(tn)) == 0) return k + 1;
  }
  return 0;
}

// The bytes in the line of the literal's next character at `at`, read as
// str_read_literal reads it (a backslash and the token it takes count as
// one), and in `text` the bytes it gives; 0 at the line's end.
int literal_step(const TokCursor& line, const uint8_t* at, int* text) {
  *text = tok_width_at(&line, at);
  if (*at != '\\' || *text == 0) return *text;
  const int next = tok_width_at(&line, at + 1);
  if (next == 0) return *text;
  *text = next;
  return 1 + next;
}

// The byte behind the closing quote of the literal whose text starts at `at`
// in `line`, or null when it is not closed.
const uint8_t* literal_end(const TokCursor& line, const uint8_t* at) {
  int text = 0;
  for (int w; (w = literal_step(line, at, &text)) != 0; at += w)
    if (*at == '"') return at + 1;
  return nullptr;
}

// The place in the literal's source that byte `offset` of its text came from.
const uint8_t* source_of(const TokCursor& line, const uint8_t* literal, long offset) {
  int text = 0;
  for (int w; offset > 0 && *literal != '"' && (w = literal_step(line, literal, &text)) != 0; offset -= text)
    literal += w;
  return literal;
}

// Exp(: the text as an expression on the caller's work record. A failure in
// the text of a single literal moves the caller's cursor to the place in the
// literal where the evaluation stopped, so that the error shows there.
// The text is read within its buffer: a string whose last byte is a lone
// lead byte would otherwise take the terminator into a token and read on.
int evaluate_text(TupleValue* value, const uint8_t* text, size_t size, ParserState* state, TokCursor* cursor,
                  const uint8_t* literal) {
  TokCursor c = tok_cursor_n(text, size);
  Token t = {1, 0, 0};
  tok_next(&c, &t);
  CalcValue r = {};
  const int ok = expr_eval_arg(&c, &t, state, kArgAnyKind, &r);
  if (ok && t.lead == 0) return worker_result(value, &r);
  if (ok) val_release(&r);
  if (literal) cursor->at = source_of(*cursor, literal, c.at - text);
  if (!ok && val_is_error(r.b)) return worker_result(value, &r);
  return worker_error(value, ERR_SYNTAX);
}
}  // namespace

int expr_string_function(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const uint8_t which = token->second;
  uint8_t s[kCalcStringSize] = {}, t[kCalcStringSize] = {};
  CalcValue err = {};
  tok_next(cursor, token);
  const uint8_t* literal = token->lead == '"' ? cursor->at : nullptr;
  if (!string_arg(s, cursor, token, &err)) return worker_result(value, &err);
  const long after = token->lead == 0 ? 0 : tok_is_lead_byte(token->lead) ? 2 : 1;
  if (literal && literal_end(*cursor, literal) != cursor->at - after) literal = nullptr;  // not a literal alone
  int32_t from = 1;
  if (which == kCmp || which == kSrc) {
    if (!next_string_arg(t, cursor, token, &err)) return worker_result(value, &err);
  }
  if (which == kSrc && token->lead == ',') {
    CalcValue n = {};
    if (!worker_next_arg(cursor, token, state, kArgReal, &n) || !worker_signed_int(&n, kMaxPosition, &from))
      return worker_result(value, &n);
    if (from < 0) return worker_error(value, ERR_OUT_OF_DOMAIN);
    if (from == 0) from = 1;
  }
  if (!worker_close(cursor, token)) return worker_error(value, ERR_SYNTAX);
  switch (which) {
    case kLen:
      if (str_has_structure(s)) return worker_error(value, ERR_SYNTAX);
      return real_result(value, str_char_count(s));
    case kCmp:
      return real_result(value, compare(s, t));
    case kSrc:
      if (str_has_structure(s) || str_has_structure(t)) return worker_error(value, ERR_SYNTAX);
      return real_result(value, search(s, t, from));
    default:
      return evaluate_text(value, s, sizeof s, state, cursor, literal);
  }
}
