#pragma once
// The pieces of the linear-to-2-D conversion (mathio_prepare.h is its entry).
#include <cstdint>

#include "firmware/expr/mathio/prepare/conversion_record.h"

// The box-content result of an empty operand: nothing, "()", the placeholder.
enum EmptyMode : int { EMPTY_NOTHING = 0, EMPTY_BRACKETS = 1, EMPTY_PLACEHOLDER = 2 };

// Converts from the token at hand to the end of an expression (nested: to
// the end of the box, element or argument it was called for) and appends
// the result, its outer brackets stripped with empty_mode, to out. The
// token record is left on the stopping token. False on failure.
bool expr_to_math_form(TokCursor* cursor, Token* token, uint8_t* out, ConversionRecord* record, bool nested,
                       int empty_mode);
// Removes brackets that enclose the whole text (repeatedly), closes a
// probability function's bracket left open at the end, and fills an
// emptied text as empty_mode says.
void expr_strip_outer_brackets(uint8_t* text, int empty_mode);
// Whether the text holds a structure byte 0x1A-0x1F, 0x84, 0x94, 0xA4, 0xB4.
bool mathio_has_markers(const uint8_t* text);
// A bracketed group whose content is one stacked template loses its
// brackets (a fraction only when no power follows: `next`).
void mathio_wrap_template_group(uint8_t* text, const Token* next);

// Reductions: a binary operator on two operand strings (result in right),
// a prefix or postfix operator on the current operand.
bool expr_math_reduce_binary(ConversionRecord* record, const Token* op, uint8_t* left, uint8_t* right);
bool expr_math_apply_unary(ConversionRecord* record, const Token* op, uint8_t* operand, bool at_end);

// Operands that are more than one token: the current token starts them;
// the result is appended to operand and the token read past them.
bool expr_math_number(TokCursor* cursor, Token* token, uint8_t* operand);
bool expr_math_template(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record);
bool expr_math_list(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record);
bool expr_math_bracket(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record);
bool expr_math_string(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record);
bool expr_math_call(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record);
// List, Mat and Vct with the number, letter or "name" that follows.
bool expr_math_reference(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record);
bool expr_math_letter_value(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record);
