#pragma once
// List operands of the evaluator: literals {a,b,c}, stored lists (List n,
// List1-List6, List n[k]), the Delta-list and the shared list-number parser
// and list-argument reader. Workers return 1 with the value, 0 with an
// error value {0xF0, code} in it; a list value owns its work block.
#include <cstdint>

#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/operand/operand_answer.h"
#include "firmware/number/value/calc_value.h"

constexpr uint16_t kMaxElements = 999;

// The list number after List (token on List; step_first reads the token
// after it first): 0-26, the parser stepped past it, or the negated error
// code. A non-null name buffer lets a new list be named (8 bytes and 0);
// allow_name lets a string name a list.
int expr_fetch_list_operand(TokCursor* cursor, Token* token, int step_first, char* new_name, int allow_name);
// Element n (from 1) of a list value into out: 1, or 0 when n is above the count.
int val_list_get_element(const CalcValue* list, uint32_t n, CalcValue* out);
// List number n of the current list file as a value pointing at the stored
// elements (list 0 is List Ans): 1, or 0 with error 77.
int expr_find_list(uint8_t n, CalcValue* out);
// The first argument of a list command (the token before it is current):
// the stored list's descriptor (not a copy) or an evaluated literal (a work
// block). A bare number names a list when allow_bare is set; else error 66.
int expr_list_argument(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state, int allow_bare);
// The differences of consecutive elements: a new list of count - 1, or
// error 9 for a list of one element. `list` stays the caller's.
int list_differences(CalcValue* value, const CalcValue* list);
// The largest (min 0) or smallest (min 1) element, complex lists compared
// by absolute value; ties keep the earlier element. 0 with an error in out.
int list_max_min(const CalcValue* list, CalcValue* out, int min);
// Element by element the larger or smaller of two lists of equal length
// (else error 9): a new list, or 0 with an error in out.
int list_max_min_pair(const CalcValue* first, const CalcValue* second, CalcValue* out, int min);
// List (0x7F51) and List1-List6 (0x7F6A-0x7F6F).
bool tok_is_list_ref(const Token* token);

// One element per graph: while SETUP byte 74 bit 4 is set, a list operand
// yields its element number list_selection_index() instead of the list.
bool list_selection_active();

// The operand workers (operand table rows).
int expr_list_literal(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int expr_list_operand(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int expr_delta_list(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int expr_list_stat(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);

// One element of a literal evaluated by the core as a real or complex
// number (complex false: real only), leaving the token that ended it.
int expr_eval_element(TokCursor* cursor, Token* token, ParserState* state, bool complex, CalcValue* out);
// A call's argument (kinds as expr_eval_core's flags, e.g. kExprAnyKind),
// up to the ',' or ')' outside brackets that ends it, left in token.
int expr_eval_call_arg(TokCursor* cursor, Token* token, ParserState* state, uint32_t kinds, CalcValue* out);
// Steps over one element of a literal without evaluating it: stops at the
// first token outside brackets that ends an expression or closes a bracket.
void expr_skip_element(TokCursor* cursor, Token* token);
