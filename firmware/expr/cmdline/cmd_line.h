#pragma once
// The command-line executor: one calculation line of the notebook (a
// statement, an expression with its tail, or Rnd) run, its result stored as
// Ans and its display form reported. Firmware thread only.
#include <cstdint>

#include "firmware/expr/token/token.h"
#include "firmware/format/conversions/fmt_outside.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// Display conversions a line asks for (the caller's word is left alone otherwise).
enum LineConversion : uint16_t { CONV_DMS = 5, CONV_RECTANGULAR = 6, CONV_POLAR = 7 };

// 1 when the line ran and its result was stored as Ans; 0 with the error in result.
int cmd_execute_line(TokCursor* cursor, CalcValue* result, uint16_t* conversion);
// The value as Ans (a list as list 0, a matrix as Mat Ans and, with one row
// or column, Vct Ans): 1, or 0 with value turned into error 4 and no half-made Ans left.
int cmd_store_ans(CalcValue* value);
// Rnd: Ans rounded as the display format shows it and stored back: 1 with the
// next token read, or 0 with error 2 when the format has no rounding.
int cmd_round_ans(TokCursor* cursor, Token* token, CalcValue* value);

// Statement classes of the tokens (TokenClassTable, generated from
// tools/expr/statement_classes.tsv): five pages of 256, single-byte, 0x7F, 0xF7, 0xF9, 0xE7.
enum StatementClass : uint8_t {
  CLASS_EXPRESSION = 0x02,
  CLASS_NEWLINE = 0x0B,
  CLASS_SEPARATOR = 0x0C,
  CLASS_STATEMENT = 0x10,
  CLASS_RND = 0x37,
  CLASS_END = 0x63,
};
extern const uint8_t TokenClassTable[5][256];
// The class byte of the token at the cursor (not consumed).
uint8_t tok_statement_class(const TokCursor* cursor);
// The class of a token record.
uint8_t tok_class_of(const Token* token);

// Line globals, reset at the start of every line (simp_factor, the Simp
// factor, lives with the number library).
extern uint32_t more_solutions_flag;  // Solve found that more solutions may exist
extern uint32_t dist_result_flag;     // a distribution drawing left a result to show

// Shows the notice a finished line leaves (code 47: more solutions may
// exist): the error box's notice; tools and tests put their own in place
// (a box waits for a key); null, none is shown.
extern int (*g_line_notice)(uint32_t code);
