#pragma once
// The distribution functions NormPD( ... InvHypergeoCD( of the expression
// language: one command per family reads its own argument list, fills the
// family's block, runs the table entry once or per list element and hands
// back a real or a list. From a command line (SETUP byte 74's low five bits
// all zero) a command first deletes the statistics result lists ("STATV0",
// "STATV1", "APST0"-"APST4") and afterwards records its results. Commands
// return 1 with the result in the value, 0 with an error value there; the
// closing bracket is optional. Firmware thread only.
#include <cstdint>

#include "firmware/expr/core/expr_core.h"
#include "firmware/number/tuple/tuple_value.h"
#include "firmware/number/value/calc_value.h"

// The operand row of the tokens 0xF980-0xF997: one stub for all families.
int expr_distribution(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);

int cmd_dist_normal(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int cmd_dist_t(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int cmd_dist_chi2(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int cmd_dist_f(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int cmd_dist_binomial(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int cmd_dist_poisson(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int cmd_dist_geo(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int cmd_dist_hypergeo(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);

// ---- shared steps ------------------------------------------------------------------
// 1 when the calculation runs from a command line.
bool dist_from_command_line();
// Looks at the start of InvNormCD's argument list (cursor on its first
// byte): 0 no tail form, 1 an unquoted form ("0", "1", "-1" before a comma),
// 2 a quoted one ("0", "1", "-1", "L", "C", "R" between double quotes, then a
// comma). *tail receives -1, 0 or 1; *after the comma that ends the form.
int dist_parse_tail(const TokCursor* cursor, int* tail, const uint8_t** after);
// Two bounds: 0, 62 for one list and one non-list, 9 for lists of
// different lengths.
uint8_t dist_check_pair(const CalcValue* lower, const CalcValue* upper);
// The list {0, 1, ..., n} for the argument n (a whole number 1 to 998) in a
// work block: 0, or 64 not whole, 16 outside 1 to 998, 67 not real, 4 no memory.
uint8_t dist_make_count_list(CalcValue* n_value, CalcValue* out);
// A list of zeros as long as `like`: 0, or 4.
uint8_t dist_make_zero_list(const CalcValue* like, CalcValue* out);
// Runs DistFuncTable row k over one data value (dist_map_list) or two
// (dist_map_list2): the data goes to the block's field(s) at the byte
// offsets given, once or per element; the result field becomes the real or
// the new list in *result. From a command line the result lists are deleted
// first and the recorder runs after. 1, or 0 with the error in *result (a
// new list released).
int dist_map_list(CalcValue* result, int k, void* block, uint16_t data_field, const CalcValue* data,
                  uint16_t result_field);
int dist_map_list2(CalcValue* result, int k, void* block, uint16_t lower_field, uint16_t upper_field,
                   const CalcValue* lower, const CalcValue* upper, uint16_t result_field);
