#pragma once
// What the function workers share: reading their bracketed arguments
// through the evaluator and handing back the result. Every reader leaves the
// token that ended the argument in `token`; on failure the error value is in
// `out`.
#include <cstdint>

#include "firmware/expr/core/expr_core.h"
#include "firmware/number/value/calc_value.h"

// Argument flags: the marker 0x8D plus the kinds each function accepts.
constexpr uint32_t kArgReal = 0x00810004;  // a real number, exact forms as decimals
constexpr uint32_t kArgScalarOrList = 0x00030004;
constexpr uint32_t kArgScalar = 0x00010004;
constexpr uint32_t kArgList = 0x00020004;
constexpr uint32_t kArgVector = 0x000C0004;  // matrix or vector, complex elements allowed
constexpr uint32_t kArgAnyKind = 0x000F0004;

// The first argument: reads the token after the function token, then evaluates.
int worker_first_arg(TokCursor* cursor, Token* token, ParserState* state, uint32_t flags, CalcValue* out);
// A further argument: a ',' is required (else error 2), then evaluates.
int worker_next_arg(TokCursor* cursor, Token* token, ParserState* state, uint32_t flags, CalcValue* out);
// After the last argument: a ')' is stepped over; an expression end without
// one is accepted. 0 for anything else.
int worker_close(TokCursor* cursor, Token* token);
// The result into the value (1), or its error (0).
int worker_result(TupleValue* value, const CalcValue* result);
// The error code into the value; returns 0.
int worker_error(TupleValue* value, uint8_t code);
// An integer argument of at most `maximum`, its sign kept: 1 with *n; else 0
// and error 67 (not real), 64 (not an integer) or 16 (too large) in value.
int worker_signed_int(CalcValue* value, uint16_t maximum, int32_t* n);
