#pragma once
// The string evaluator: string literals, Str 1-20 and the string functions
// joined with '+', into a 256-byte buffer (at most 255 bytes of token string
// and 0). A two-byte token is one character and is never split. Results: 1
// a string is complete and the token record holds the token after it, 2 it
// was a single literal followed by a statement end, 0 failure with the error
// value in `value`.
#include <cstdint>

#include "firmware/expr/mathio/prepare/conversion_record.h"
#include "firmware/number/value/calc_value.h"

constexpr int kStrMaxBytes = 255;

// The work record of one string evaluation. The string stack holds the left
// operands of pending joins and first arguments; the operator stack the
// pending '+' and the markers of the calls under way.
struct StringWork {
  ConversionRecord record;
  uint32_t str_depth;           // nested string functions; above 3 is error 7
  uint32_t str_lenient;         // a literal may end at the end of the line or a new line
  uint32_t str_close_optional;  // a string function may end without its ')'
};
// A fresh record with the hidden opener on its operator stack.
void str_work_init(StringWork* work);

int str_eval_expr(uint8_t* dest, StringWork* work, TokCursor* cursor, Token* token, CalcValue* value);
// Reads the next token, which must start a string (error 2), and evaluates
// it with the lenient literal end switched off.
int str_eval_arg(uint8_t* dest, StringWork* work, TokCursor* cursor, Token* token, CalcValue* value);
// A string that names something (a list): only a literal (which may end
// with the line) or Str n, token on its first token; anything else is
// error 2. 1 with the text in dest and the token after it read; else 0.
int expr_eval_string_source(uint8_t* dest, TokCursor* cursor, Token* token, CalcValue* value);

// ---- pieces (str_text.cpp) ------------------------------------------------
// The quote token 0x22 or a token that yields a string.
bool tok_starts_string(const Token* token);
// The literal after the opening quote (token on it) into dest; the token
// after the literal is read. Backslash takes the next character as it is.
int str_read_literal(uint8_t* dest, TokCursor* cursor, Token* token, CalcValue* value, bool lenient);
// After Str (token on it): the number 1-20 and the token after it.
int str_var_number(TokCursor* cursor, Token* token, CalcValue* value, int* n);
// The text of Str n; error 77 when it does not exist.
int str_fetch_var(uint8_t* dest, int n, CalcValue* value);
// The byte length of a string in its 256-byte buffer: two-byte characters
// whole (Xmin's second byte 0 included); a lead byte on the 255th byte, whose
// second byte would be the terminator's place, ends it.
int str_text_length(const uint8_t* s);
// The bytes of the character whose first byte is b.
int str_char_width(uint8_t b);
// Appends right to left: false (left unchanged) above 255 bytes.
bool str_concat(uint8_t* left, const uint8_t* right);
// Characters of a token string, and the byte offset of character k (0-based,
// the length when k is past the end).
int str_char_count(const uint8_t* s);
int str_char_offset(const uint8_t* s, int k);
// The byte length of a token string cut to at most `limit` bytes without
// splitting a two-byte character; s is read to byte `limit` at most.
int str_cut_length(const uint8_t* s, int limit);
// Whether the text holds 2-D structure bytes.
bool str_has_structure(const uint8_t* s);
// The error code into value; returns 0.
int str_error(CalcValue* value, uint8_t code);
// a(n) ... c(n+2): the sequence formula references.
bool tok_is_seq_ref(uint16_t code);

// ---- the string-producing functions (str_functions.cpp) ---------------------------
// The function at the token (StrJoin( ... StrRotate(, Exp>Str(), its
// result in dest, the token after its ')' read.
int str_function(uint8_t* dest, StringWork* work, TokCursor* cursor, Token* token, CalcValue* value);
