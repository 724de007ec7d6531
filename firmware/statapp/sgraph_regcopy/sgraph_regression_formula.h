#pragma once
// The formula of a computed regression as a token string of the graph
// functions, its coefficients written out as numbers.
#include <cstddef>
#include <cstdint>

// Coefficients a..e of the regression models.
constexpr int kRegressionCoefficients = 5;
// Bytes of the formula buffer; a formula must stay below it.
constexpr size_t kRegressionFormulaSize = 256;

// How many of a..e the kind uses (0 for a kind that is not a regression).
int sgraph_regression_coefficient_count(int kind);

// Writes the kind's formula with the coefficient texts (null reads as
// empty) into out (size bytes, 0-terminated): the length, or -1 when it
// does not fit (out then holds an empty text). A kind that is not a
// regression gives an empty text.
int sgraph_regression_formula(int kind, const char* const coefficients[kRegressionCoefficients], uint8_t* out,
                              size_t size);

// The same with the coefficients of the last computed regression as
// display text; a coefficient the results do not hold reads as empty. A
// line, polynomial or log fit whose text misses it at its data is written
// about its centre instead (sgraph_centred_formula.h).
int sgraph_regression_formula_from_results(int kind, uint8_t* out, size_t size);
