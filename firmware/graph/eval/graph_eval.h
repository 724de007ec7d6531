#pragma once
// Evaluating graphs: the one evaluation step of the graph engine, which
// sets the evaluation context for the expression evaluator, keeps exact
// forms out and sorts errors into soft ones (the point is undefined: an
// error value in the result and 0 returned) and stopping ones (returned),
// and the point evaluators that the drawers, the trace and G-Solv call.
#include <cstdint>

#include "firmware/graph/eval/graph_builtin_eval.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// Context codes: the high byte says what is evaluated, the low byte adds
// "a list result is expected" (1) or "an element of a substitution list or
// of a bracket" (2, evaluated as a function of Y).
constexpr uint16_t kGraphCtxX = 0x000;       // a function of X
constexpr uint16_t kGraphCtxY = 0x100;       // a function of Y
constexpr uint16_t kGraphCtxPolar = 0x200;   // r of theta
constexpr uint16_t kGraphCtxParamX = 0x300;  // X part of a parametric pair (of T)
constexpr uint16_t kGraphCtxParamY = 0x400;  // its Y part
constexpr uint16_t kGraphCtxList = 1;
constexpr uint16_t kGraphCtxElement = 2;

// SETUP_EVAL_CONTEXT during a graph's evaluation: bits 0-4 the context,
// bit 5 set by a timed-out evaluation inside.
constexpr uint8_t kGraphContextBits = 0x1F;
constexpr uint8_t kGraphTimeoutBit = 0x20;

// The separator between the parts of a parametric function.
constexpr uint8_t kGraphParamSeparator = 0xF6;

// One evaluation of a token string: 0, or a stopping error code (the result
// then holds its error value). SETUP bytes 74 and 98 are as before on
// every path out.
int graph_eval_expr(CalcValue* result, const uint8_t* text, uint16_t context);

// The error codes that leave a point undefined instead of stopping.
bool graph_error_is_soft(uint16_t code);

// An entry of a function of X (type 0x100) or of Y at one value of its
// variable: the value is stored into X (Y), the expression evaluated, with
// list element `element` (1-based) or substitution value `element`, and
// the result stored into Y (X) unless undefined. 0 or a stopping code.
int graph_eval_func_at(const BcdReal* value, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry,
                       uint16_t element);
// The same without substitution lists (list-valued expressions only).
int graph_eval_func_at_plain(const BcdReal* value, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry,
                             uint16_t element);
// A parametric (T) or polar (theta) entry at one value: both parts, or r
// turned into X and Y in the screen's angle unit; T or theta, r, X and Y
// stored. List parts of different lengths give 9 in both results.
int graph_eval_param_at(const BcdReal* t, CalcValue* x, CalcValue* y, GraphScreen* screen, GraphFuncTableEntry* entry,
                        uint16_t element);
int graph_eval_param_at_plain(const BcdReal* t, CalcValue* x, CalcValue* y, GraphScreen* screen,
                              GraphFuncTableEntry* entry, uint16_t element);

// A point of entry k (0-based) drawn from the screen's table matrix: matrix
// row `row` (1-based) as X and Y (polar pairs converted), both stored.
// Columns: X in 1 and Y in k + 2 (2k + 2 with "Derivative" on); a
// parametric pair in 2k + 2, 2k + 3 (5k + 2, 5k + 3); a polar pair theta
// in 1 and r in k + 2 (3k + 2). 0, or 9 for an element beyond the matrix.
int graph_table_point(const GraphScreen* screen, int k, uint32_t row, CalcValue* x, CalcValue* y);

// Whether a T or theta value lies inside the range entry `index` of the
// screen's table is drawn over (its own domain, else Tmin..Tmax in the
// direction of the pitch): 0 inside, 0x3000 outside. The second form takes
// the entry itself, for the parametric drawers.
uint16_t graph_t_in_domain(const BcdReal* t, const GraphScreen* screen, int index);
uint16_t graph_param_in_domain(const BcdReal* t, const GraphScreen* screen, const GraphFuncTableEntry* entry);

// Built-in evaluators (entries with GFT_BUILTIN), by their index in the
// entry's expression field. An index without an evaluator gives error 2.
constexpr uint32_t kGraphBuiltinNormalDensity = 1;
constexpr uint32_t kGraphBuiltinSketch = 2;  // the sketch evaluator of the graph screen
// The Sketch circle (firmware/graph/cursor): a parametric evaluator that
// gives X in the result's first real and Y in its second.
constexpr uint32_t kGraphBuiltinCircle = 3;
GraphBuiltinEval graph_builtin_evaluator(uint32_t index);

// The normal distribution curve: e^(-x^2/2) / sqrt(2 pi).
void graph_normal_density(const BcdReal* x, CalcValue* result);

// 1 when the text holds only numbers ('0'-'9', '.', 0x0F) and the tokens
// 0x87, 0x89, 0x99, 0xA9, 0xB9, 0xBB up to its end; else 0.
int graph_is_constant_expr(const uint8_t* text);
// 1 when the token string holds any of three one- or two-byte tokens
// (0 stands for none), else 0.
int graph_text_has_token(const uint8_t* text, uint16_t t1, uint16_t t2, uint16_t t3);
